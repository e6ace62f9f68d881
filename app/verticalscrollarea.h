#pragma once

#include <QScrollArea>

// A scroll area that only scrolls up and down. It asks for the width its
// widget needs plus room for the scroll bar, so a short screen adds a scroll
// bar instead of cutting the widget, and a narrow one never scrolls sideways.
class VerticalScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit VerticalScrollArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int widthFor(const QSize& contents) const;
};
