#pragma once

#include <QObject>
#include <QString>
#include <functional>

class DeviceExchanger;
class FirmwareUpdWindow;
class QMimeData;
class QWidget;

// Starting a firmware update from the window: the update button with its
// questions and file dialog, a firmware file dropped on the window, and what
// the firmware window says about an update that did not finish.
class FirmwareUpdateFlow : public QObject {
    Q_OBJECT
public:
    FirmwareUpdateFlow(QWidget* window, DeviceExchanger& link, FirmwareUpdWindow& progress,
                       std::function<bool()> connected, QString& firmwareDir,
                       QObject* parent = nullptr);

    // The first dropped file counts; its path need only contain ".obf".
    static bool acceptsDrop(const QMimeData* data);

    void chooseAndStart();
    void dropped(const QMimeData* data);
    // Arms the link with the file and asks the device to restart into its boot
    // loader; false (with the user told) when the file cannot be read.
    bool start(const QString& path);
    void cancelPending();
    // Runs before an update is armed; false stops it (the check tells the user).
    void setBeforeStart(std::function<bool()> check) { m_beforeStart = std::move(check); }
    // The user connects: a pending update is what the connection will do.
    void connecting();

private:
    bool confirmUploadAfterConnection();

    QWidget* m_window;
    DeviceExchanger& m_link;
    FirmwareUpdWindow& m_progress;
    std::function<bool()> m_connected;
    QString& m_firmwareDir;
    std::function<bool()> m_beforeStart;
};
