#include "verticalscrollarea.h"

#include <QEvent>
#include <QScrollBar>

VerticalScrollArea::VerticalScrollArea(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as its widget asks, not as wide as the window allows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Not a stop of its own for Tab: it scrolls to the control that takes the focus.
    setFocusPolicy(Qt::NoFocus);
}

int VerticalScrollArea::widthFor(const QSize& contents) const {
    // The scroll bar's room is always kept: taking it only when the bar shows
    // would change the width with the height and make the layout swing.
    return contents.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize VerticalScrollArea::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize contents = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    return {widthFor(contents), contents.height() + 2 * frameWidth()};
}

QSize VerticalScrollArea::minimumSizeHint() const {
    if (!widget())
        return QScrollArea::minimumSizeHint();
    const QSize contents = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
    return {widthFor(contents), QScrollArea::minimumSizeHint().height()};
}

bool VerticalScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The widget's needs changed (a model shows other groups, the language
    // changed the texts): the window's layout asks again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
