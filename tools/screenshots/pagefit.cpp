/*
 * Checks whether pages fit their window for the screenshot tool. forceSize pins a main window to
 * an exact size even below its layout's minimum. overflow then lists, as text, each widget given
 * less room than it asks for and each visible scroll area that would have to scroll sideways.
 */
#include "pagefit.h"

#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QStringList>

namespace PageFit {

namespace {

QString sizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

// SetNoConstraint stops the layout from enforcing its minimum, and the zero minimum lets resize go
// below it.
void forceSize(QMainWindow& window, const QSize& size) {
    window.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window.setMinimumSize(0, 0);
    window.resize(size);
}

QString overflow(QWidget* leftPanel, QWidget* page) {
    QStringList problems;
    for (QWidget* w : {leftPanel, page}) {
        // Takes the larger value per dimension; e.g. a hint of 300x200 and a minimum of 350x100
        // give 350x200.
        const QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (need.width() > w->width() || need.height() > w->height())
            problems << QStringLiteral("%1 needs %2, has %3")
                            .arg(w->objectName(), sizeText(need), sizeText(w->size()));
    }
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        if (!area->isVisible() || !area->widget())
            continue;
        // Only width is compared, since scrolling up and down is allowed.
        const int over = area->widget()->minimumSizeHint().width() - area->viewport()->width();
        if (over > 0)
            problems
                << QStringLiteral("%1 scrolls sideways by %2 px").arg(area->objectName()).arg(over);
    }
    return problems.join(QStringLiteral("; "));
}

} // namespace PageFit
