#include "fileserverlauncher.h"

#include "defaultaccount.h"
#include "messagepresenter.h"
#include "sftpdialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_DECLARE_LOGGING_CATEGORY(lcSftp)

namespace {

// tempDownloadPath() puts this in front of the server's name.
const QLatin1String kTempPrefix("temp_");

QString serverName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(kTempPrefix) ? name.mid(kTempPrefix.size()) : name;
}

} // namespace

FileServerLauncher::Account FileServerLauncher::defaultAccount() {
    return {QString::fromUtf8(DefaultAccount::kLogin),
            QString::fromUtf8(DefaultAccount::kPassword)};
}

FileServerLauncher::FileServerLauncher(QWidget* window, const Account& account)
    : QObject(window), m_window(window), m_account(account),
      m_kept(QDir(QDir::tempPath()).filePath(QStringLiteral("orvo-fetched-XXXXXX"))),
      m_saveFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {
    if (m_saveFolder.isEmpty())
        m_saveFolder = QDir::homePath();
}

FileServerLauncher::~FileServerLauncher() {
    // The window may hand over files while it closes; not to a half-gone self.
    if (m_dialog)
        m_dialog->disconnect(this);
}

SftpDialog* FileServerLauncher::dialog() {
    if (!m_dialog) {
        m_dialog = new SftpDialog(m_window);
        m_dialog->setAccount(m_account.login, m_account.password);
        connect(m_dialog, &SftpDialog::needUploadFirmware, this, &FileServerLauncher::onFirmware);
        connect(m_dialog, &SftpDialog::needUploadSettings, this, &FileServerLauncher::onSettings);
    }
    return m_dialog;
}

void FileServerLauncher::open() {
    SftpDialog* window = dialog();
    window->show();
    window->raise();
    window->activateWindow();
}

void FileServerLauncher::setFirmwareUpdate(std::function<void(const QString&)> start) {
    m_startFirmwareUpdate = std::move(start);
}

void FileServerLauncher::setSettingsLoad(std::function<void(const QString&)> load) {
    m_loadSettings = std::move(load);
}

QString FileServerLauncher::take(const QString& fetched) {
    // Moved out of the window's folder first: the questions below run event
    // loops, and the window deletes what it still holds. Each file gets a
    // folder of its own, so that a new fetch never replaces the firmware an
    // update is still waiting to send.
    const QString folder = QDir(m_kept.path()).filePath(QString::number(++m_takes));
    const QString kept = QDir(folder).filePath(serverName(fetched));
    if (!m_kept.isValid() || !QDir().mkpath(folder) ||
        !(QFile::rename(fetched, kept) || QFile::copy(fetched, kept))) {
        qCWarning(lcSftp) << "cannot keep the fetched file" << fetched << "in" << m_kept.path();
        MessagePresenter::critical(m_dialog, tr("Error"),
                                   tr("Cannot keep the fetched file %1.").arg(serverName(fetched)));
        return QString();
    }
    return kept;
}

void FileServerLauncher::discard(const QString& kept) {
    QDir(QFileInfo(kept).absolutePath()).removeRecursively();
}

void FileServerLauncher::onFirmware(const QString& fetched) {
    const QString kept = take(fetched);
    if (kept.isEmpty())
        return;
    if (!m_startFirmwareUpdate) {
        offerSaving(kept);
        return;
    }
    const QMessageBox::StandardButton answer =
        MessagePresenter::question(m_dialog, tr("Firmware update"),
                                   tr("Update the device's firmware with %1 from the file server?")
                                       .arg(QFileInfo(kept).fileName()));
    if (answer != QMessageBox::Yes) {
        discard(kept);
        return;
    }
    // The update reads the file when the boot loader is ready, and again
    // after a failed attempt: the one it has now replaces the one before.
    if (!m_firmware.isEmpty())
        discard(m_firmware);
    m_firmware = kept;
    m_startFirmwareUpdate(kept);
}

void FileServerLauncher::onSettings(const QString& fetched) {
    const QString kept = take(fetched);
    if (kept.isEmpty())
        return;
    if (!m_loadSettings) {
        offerSaving(kept);
        return;
    }
    m_loadSettings(kept);
    discard(kept);
}

void FileServerLauncher::offerSaving(const QString& kept) {
    const QString name = QFileInfo(kept).fileName();
    const QString destination = MessagePresenter::saveFileName(
        m_dialog, tr("Save fetched file"), QDir(m_saveFolder).filePath(name), QString());
    if (!destination.isEmpty()) {
        m_saveFolder = QFileInfo(destination).absolutePath();
        // The save dialog has asked about replacing an existing file.
        QFile::remove(destination);
        if (!QFile::copy(kept, destination))
            MessagePresenter::critical(m_dialog, tr("Error"),
                                       tr("Cannot save the file %1.").arg(destination));
    }
    discard(kept);
}
