#pragma once

#include "ftpfile.h"

#include <QList>
#include <QModelIndex>
#include <QQueue>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class DownloadButtonsDelegate;
class FileBrowserProxyModel;
class QErrorMessage;
class QProgressBar;
class SftpFilesModel;
class SftpWorker;
namespace Ui {
class SftpDialog;
}

// The file-server window: logs in with the account it is given, lists the
// remote folders, saves a remote file on this computer, and fetches a
// firmware or settings file for the device. The SFTP work runs on a thread
// the window owns; every request to it is queued, and the window never waits
// for it, not even when it closes or is deleted.
class SftpDialog : public QWidget {
    Q_OBJECT
public:
    explicit SftpDialog(QWidget* parent = nullptr);
    ~SftpDialog() override;

    // "user@host:port" and its password, used by every login.
    void setAccount(const QString& login, const QString& password);
    // The known-hosts file the server's key is checked against; by default
    // the program's own (created empty on first use).
    void setKnownHostsFile(const QString& path);
    QString knownHostsFile() const { return m_knownHostsFile; }

    // Where files fetched for the device are written until they are handed on.
    QString tempFolder() const { return m_tempDir.path(); }
    SftpFilesModel* filesModel() const { return m_model; }
    FileBrowserProxyModel* proxyModel() const { return m_proxy; }
    SftpWorker* worker() const { return m_worker; }

signals:
    void openDir(QString path);
    void startAuth(QString addr, QString pass);
    // A file fetched for the device. The file at `path` is the receiver's to
    // read, move or copy while the signal is delivered; whatever is left of
    // it afterwards is deleted.
    void needUploadFirmware(QString path);
    void needUploadSettings(QString path);

public slots:
    void autorization();
    void printError(QString text);
    void updateTable(QList<FtpFile> files);
    // Asks where to save the remote entry `file` and downloads it there.
    void downloadFileRequest(QString file);
    void onTableSelectionChanged();
    void clickOnRow(QModelIndex index);
    void tempFileDownloaded(bool temp);
    // Removes every file fetched for the device that is still here.
    void deleteTempFile();
    void translate();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Request {
        QString remoteName;
        QString localPath;
        bool forDevice = false;
    };

    void makeConnections();
    QModelIndex selectedRow() const;
    void saveSelected();
    void fetchSelectedForDevice();
    void download(const Request& request);
    void requestEnded();
    void updateUploadText(const QString& name);
    // Between a close and the worker's word that it has closed the session:
    // what the worker sends belongs to the closed session and is dropped.
    bool closing() const { return m_closesPending > 0; }

    std::unique_ptr<Ui::SftpDialog> m_form;
    SftpWorker* m_worker = nullptr; // in a thread of its own
    SftpFilesModel* m_model = nullptr;
    FileBrowserProxyModel* m_proxy = nullptr;
    DownloadButtonsDelegate* m_delegate = nullptr;
    QProgressBar* m_progress = nullptr;
    QErrorMessage* m_errorBox = nullptr;

    QString m_login;
    QString m_password;
    QString m_knownHostsFile;
    QTemporaryDir m_tempDir;
    // The temporary file of the last fetch for the device, and the last save.
    QString m_tempName;
    QString m_saveDestination;
    QString m_saveFolder;
    QString m_uploadBaseText;
    // Downloads sent to the worker and not yet ended, oldest first.
    QQueue<Request> m_requests;
    int m_closesPending = 0;
};
