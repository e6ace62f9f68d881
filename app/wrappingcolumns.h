#pragma once

#include <QObject>

class QBoxLayout;
class QScrollArea;

// Lays the columns of a scroll area's page side by side while they fit its
// width, and one under the other when they do not, so the page never scrolls
// sideways on a laptop screen.
class WrappingColumns : public QObject {
    Q_OBJECT
public:
    WrappingColumns(QScrollArea* area, QBoxLayout* columns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The width the columns need side by side.
    int sideBySideWidth() const;
    void arrange();

    QScrollArea* m_area;
    QBoxLayout* m_columns;
};
