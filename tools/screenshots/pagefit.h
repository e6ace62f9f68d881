#pragma once

#include <QSize>
#include <QString>

class QMainWindow;
class QWidget;

namespace PageFit {

// Gives the window exactly this size, whatever the minimum its layout asks
// for, so that what does not fit shows as cut rather than as a bigger window.
void forceSize(QMainWindow& window, const QSize& size);

// Why the page or the panel beside it does not fit the room they were given,
// or an empty string: a widget that needs more room than it has is cut, and a
// scroll area may only scroll up and down.
QString overflow(QWidget* leftPanel, QWidget* page);

} // namespace PageFit
