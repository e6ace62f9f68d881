#include "wrappingcolumns.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QWidget>

WrappingColumns::WrappingColumns(QScrollArea* area, QBoxLayout* columns)
    : QObject(area), m_area(area), m_columns(columns) {
    m_area->viewport()->installEventFilter(this);
    m_area->widget()->installEventFilter(this);
    arrange();
}

int WrappingColumns::sideBySideWidth() const {
    int width = 0;
    int shown = 0;
    for (int i = 0; i < m_columns->count(); ++i) {
        QLayoutItem* item = m_columns->itemAt(i);
        if (item->isEmpty())
            continue;
        width += item->minimumSize().width();
        ++shown;
    }
    if (shown > 1)
        width += (shown - 1) * m_columns->spacing();
    // The margins around the columns inside the scroll area's page.
    const QMargins own = m_columns->contentsMargins();
    width += own.left() + own.right();
    const QLayout* outer = m_area->widget()->layout();
    if (outer && outer != m_columns) {
        const QMargins m = outer->contentsMargins();
        width += m.left() + m.right();
    }
    return width;
}

bool WrappingColumns::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_area->viewport() && event->type() == QEvent::Resize) ||
        (watched == m_area->widget() && event->type() == QEvent::LayoutRequest))
        arrange();
    return QObject::eventFilter(watched, event);
}

void WrappingColumns::arrange() {
    // The columns' minimum widths do not depend on the direction, so this
    // settles at once: a scroll bar that comes or goes cannot flip it back.
    const auto direction = sideBySideWidth() <= m_area->viewport()->width()
                               ? QBoxLayout::LeftToRight
                               : QBoxLayout::TopToBottom;
    if (m_columns->direction() != direction)
        m_columns->setDirection(direction);
}
