#pragma once

#include "fieldchanges.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QStatusBar;
class QWidget;

// "Apply settings" with its safeguards: what Apply would change is shown
// against the settings read from the device in this connection and confirmed;
// the device's settings are kept as a snapshot before they are overwritten;
// after the device takes the write, the settings are read back and compared
// byte for byte. The window's status bar says where the settings stand.
class ApplyFlow : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Sends the write-all packed from the store.
        std::function<void()> write;
        // Reads the connected model's settings into the store.
        std::function<void()> readBack;
        // Keeps `block` (the device's settings of `model`) as a snapshot;
        // false with a reason for the user in *error.
        std::function<bool(uint8_t model, const QString& imei, const QByteArray& block,
                           QString* error)>
            saveSnapshot;
        // Settings the last read did not bring (their store rows unchanged).
        std::function<QList<uint16_t>()> unread;
    };

    enum class Status { None, Read, Sent, Unconfirmed, Written, Verified, Mismatch, Refused };

    ApplyFlow(QWidget* form, QStatusBar* statusBar, Hooks hooks, QObject* parent = nullptr);

    // Settings as the device holds them, read in full just now.
    void deviceSettingsRead();
    // The device is gone: nothing read from it counts any more. (Not on
    // DeviceConnected, which every state read of the model code repeats.)
    void connectionChanged();
    // The device took the write-all, or refused it.
    void settingsWritten();
    void settingsRefused();

    // After the form's own checks: confirm, keep a snapshot, write.
    void apply();
    // Shows what Apply would change.
    void showChanges();
    // Shows how a settings file differs from the device, before it is loaded.
    void compareFile(const QString& path);

    // What Apply would change on the device, in the form's words; empty
    // without a read in this connection.
    QList<FieldChange> pendingChanges() const;
    bool hasDeviceSettings() const { return !m_device.isEmpty(); }
    // Keeps the device's settings before a firmware update; true when there
    // is nothing to keep or it was kept, false after telling the user why not.
    bool snapshotBeforeFirmwareUpdate();
    Status status() const { return m_status; }

private:
    void setStatus(Status status, int differing = 0);
    void verify();
    bool keepSnapshot(QString* error);
    bool readInThisConnection() const;

    QWidget* m_form;
    QLabel* m_statusLabel;
    Hooks m_hooks;
    FieldChanges m_fields;
    uint8_t m_model = 0;
    QByteArray m_device;  // the settings last read from the device in this connection
    QByteArray m_written; // what the last write-all sent, until it is read back
    bool m_verifying = false;
    Status m_status = Status::None;
};
