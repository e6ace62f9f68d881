/*
 * A Designer form driven through slots. SetPercentage shows the window and decides whether OK is
 * enabled. showPendingUpdate reveals the pending note and its cancel button. changeEvent keeps the
 * texts in step with language changes.
 */
#include "firmwareupdwindow.h"

#include "ui_firmwareupdwindow.h"

#include <QEvent>
#include <QFileInfo>

namespace {

const QColor kBarColour(0, 120, 215);

} // namespace

FirmwareUpdWindow::FirmwareUpdWindow(QWidget* parent)
    : QWidget(parent), m_form(std::make_unique<Ui::FirmwareUpdWindow>()) {
    m_form->setupUi(this);
    // A title bar without a close button: the window goes with OK.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QPalette palette = m_form->progressBar->palette();
    // Only the inactive highlight is set, so the bar keeps this colour while the window lacks
    // focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, kBarColour);
    m_form->progressBar->setPalette(palette);
    connect(m_form->OkButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_form->cancelUpdateButton, &QPushButton::clicked, this,
            &FirmwareUpdWindow::cancelUpdateRequested);
    // The note and cancel button start hidden until showPendingUpdate.
    hidePendingUpdate();
}

FirmwareUpdWindow::~FirmwareUpdWindow() = default;

void FirmwareUpdWindow::SetText(QString text) {
    m_form->TextInfo->setText(text);
}

void FirmwareUpdWindow::SetPercentage(int percent) {
    show();
    if (percent >= 0 && percent <= 100)
        m_form->progressBar->setValue(percent);
    // Example: 45 leaves OK disabled and -1 or 100 enables it; 150 leaves the bar where it is and
    // disables OK.
    m_form->OkButton->setEnabled(percent < 0 || percent == 100);
}

void FirmwareUpdWindow::showPendingUpdate(const QString& fileName) {
    m_pendingFile = fileName;
    showPendingNote();
    m_form->pendingNote->show();
    m_form->cancelUpdateButton->show();
}

void FirmwareUpdWindow::showPendingNote() {
    m_form->pendingNote->setText(
        tr("The update has not finished and stays pending: the next connection to the device "
           "resumes it with %1. Until then settings written one by one are not sent.")
            .arg(QFileInfo(m_pendingFile).fileName()));
}

// The window lives as long as the main window and follows its language.
void FirmwareUpdWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi resets the status line to the form's text, so the current text is saved
        // and restored. The note is rebuilt from m_pendingFile in the new language.
        const QString text = m_form->TextInfo->text();
        m_form->retranslateUi(this);
        m_form->TextInfo->setText(text);
        showPendingNote();
    }
    QWidget::changeEvent(event);
}

void FirmwareUpdWindow::hidePendingUpdate() {
    m_form->pendingNote->hide();
    m_form->cancelUpdateButton->hide();
}
