/*
 * Starts a firmware update from the update button or from a file dropped on the window. Both paths
 * end in start, which checks that the file can be read, runs the optional before-start check, then
 * gives the link the file name and asks the device to enter its boot loader. A non-empty file name
 * on the link marks a pending update. The link's signals show or hide that update in the progress
 * window, and its cancel request reaches cancelPending. m_firmwareDir refers to the caller's
 * string, which is updated with each chosen path.
 */
#include "firmwareupdateflow.h"

#include "deviceexchanger.h"
#include "firmwareupdwindow.h"
#include "messagepresenter.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeData>
#include <QUrl>

// Uses the lcFrame category from the connection panel, so these messages log under "orvo.frame".
Q_DECLARE_LOGGING_CATEGORY(lcFrame)

FirmwareUpdateFlow::FirmwareUpdateFlow(QWidget* window, DeviceExchanger& link,
                                       FirmwareUpdWindow& progress, std::function<bool()> connected,
                                       QString& firmwareDir, QObject* parent)
    : QObject(parent), m_window(window), m_link(link), m_progress(progress),
      m_connected(std::move(connected)), m_firmwareDir(firmwareDir) {
    // The update is shown as pending when interrupted and hidden once its transfer starts again.
    connect(&m_link, &DeviceExchanger::firmwareUpdateInterrupted, this,
            [this] { m_progress.showPendingUpdate(m_link.firmwareFileName()); });
    connect(&m_link, &DeviceExchanger::firmwareTransferStarted, &m_progress,
            &FirmwareUpdWindow::hidePendingUpdate);
    connect(&m_progress, &FirmwareUpdWindow::cancelUpdateRequested, this,
            &FirmwareUpdateFlow::cancelPending);
}

bool FirmwareUpdateFlow::acceptsDrop(const QMimeData* data) {
    // Only the first URL is looked at, and it must map to a local path.
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return false;
    return data->urls().first().toLocalFile().contains(QLatin1String(".obf"));
}

bool FirmwareUpdateFlow::confirmUploadAfterConnection() {
    return MessagePresenter::question(
               m_window, tr("Device not connected"),
               tr("Device is not connected yet. Upload firmware to device after connection?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void FirmwareUpdateFlow::chooseAndStart() {
    // An update that did not finish resumes with the next connection; the
    // button is where the user can drop it instead.
    if (!m_link.firmwareFileName().isEmpty() &&
        MessagePresenter::question(
            m_window, tr("Firmware update pending"),
            tr("The update with %1 has not finished: the next connection to the device resumes "
               "it. Cancel that update?")
                .arg(QFileInfo(m_link.firmwareFileName()).fileName()),
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        cancelPending();
        return;
    }
    // Without a connection the user must agree to an upload after connecting, or nothing is
    // started.
    if (!m_connected() && !confirmUploadAfterConnection())
        return;
    const QString path = MessagePresenter::openFileName(m_window, tr("Choose firmware file"),
                                                        m_firmwareDir, tr("Orvo firmware (*.obf)"));
    if (path.isEmpty())
        return;
    // The full file path is stored through the reference, and the next file dialog opens from it.
    m_firmwareDir = path;
    start(path);
}

void FirmwareUpdateFlow::dropped(const QMimeData* data) {
    if (!acceptsDrop(data))
        return;
    const QString path = data->urls().first().toLocalFile();
    const bool yes =
        m_connected()
            ? MessagePresenter::question(m_window, tr("Updating firmware"),
                                         tr("Do you really want to start a firmware upgrade?"),
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
            : confirmUploadAfterConnection();
    if (!yes)
        return;
    qCDebug(lcFrame) << "firmware file dropped" << path;
    start(path);
}

bool FirmwareUpdateFlow::start(const QString& path) {
    // The update only reads the file: opening it for writing as well would
    // refuse a read-only file and create one that is not there.
    QFile file(path);
    // A directory is refused as well.
    if (!file.open(QIODevice::ReadOnly) || QFileInfo(path).isDir()) {
        qCDebug(lcFrame) << "Error file opening";
        MessagePresenter::critical(m_window, tr("Error"), tr("Can't open file"));
        return false;
    }
    // The file is only tested for reading here; the link is given just its path.
    file.close();
    // Runs after the file check, so the before-start check is reached only for a file that could
    // be read.
    if (m_beforeStart && !m_beforeStart())
        return false;
    m_progress.hidePendingUpdate();
    m_link.SetFirmwareFilename(path);
    m_link.SendCommand(CmdGoToBootloader);
    return true;
}

void FirmwareUpdateFlow::cancelPending() {
    // The link drops the file, so neither the next connection nor chooseAndStart sees a pending
    // update.
    m_link.cancelFirmwareUpdate();
    m_progress.hidePendingUpdate();
    m_progress.SetText(tr("The firmware update has been cancelled"));
}

void FirmwareUpdateFlow::connecting() {
    // Without a pending update the progress window is left as it is.
    if (m_link.firmwareFileName().isEmpty())
        return;
    m_progress.SetText(tr("Connecting to resume the firmware update with %1...")
                           .arg(QFileInfo(m_link.firmwareFileName()).fileName()));
    m_progress.SetPercentage(-1);
}
