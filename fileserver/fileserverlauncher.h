#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QWidget;
class SftpDialog;

// The main window's side of the file server: opens the window (made once,
// kept, shown and raised on every request) and passes on what is fetched from
// it. A firmware file goes to the firmware update once the user agrees; a
// settings file goes to the settings load. Where nothing takes a file, the
// user is offered to save it.
class FileServerLauncher : public QObject {
    Q_OBJECT
public:
    struct Account {
        QString login; // user@host:port
        QString password;
    };
    static Account defaultAccount();

    // `window` becomes the file-server window's parent.
    explicit FileServerLauncher(QWidget* window, const Account& account = defaultAccount());
    ~FileServerLauncher() override;

    // Shows and raises the file-server window, making it on first use.
    void open();
    // The window, made if need be but not shown.
    SftpDialog* dialog();

    // Starts the firmware update with a file that stays in place until the
    // next accepted firmware or the end of the program.
    void setFirmwareUpdate(std::function<void(const QString& path)> start);
    // Loads a settings file, with the load's own checks; the file is removed
    // when it returns.
    void setSettingsLoad(std::function<void(const QString& path)> load);

private:
    void onFirmware(const QString& fetched);
    void onSettings(const QString& fetched);
    QString take(const QString& fetched);
    void discard(const QString& kept);
    void offerSaving(const QString& kept);

    QPointer<QWidget> m_window;
    Account m_account;
    QPointer<SftpDialog> m_dialog;
    std::function<void(const QString&)> m_startFirmwareUpdate;
    std::function<void(const QString&)> m_loadSettings;
    // Fetched files taken from the window; removed with this object.
    QTemporaryDir m_kept;
    QString m_firmware; // the firmware handed to the update last
    QString m_saveFolder;
    int m_takes = 0;
};
