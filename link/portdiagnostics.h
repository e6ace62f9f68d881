#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <cstdint>

// Who the program runs as, for deciding whether a port's mode lets it in.
struct UserIdentity {
    uint32_t uid = 0;
    QList<uint32_t> groupIds; // the primary group and the supplementary ones
    QString userName;

    // The identity of this process.
    static UserIdentity current();
};

// A process that has the port open.
struct PortHolder {
    qint64 pid = 0;
    QString name; // the process's command name
};

// A plugged-in USB device as the system lists it.
struct UsbDeviceInfo {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    QString manufacturer;
    QString product;

    // "1a86:7523 QinHeng USB Serial"
    QString text() const;
};

// Why a port could not be opened, or why no device was found.
struct PortDiagnosis {
    enum class Cause {
        Unknown,        // nothing found that explains it
        PortMissing,    // the device node is not there (unplugged or restarting)
        HeldByProcess,  // another process has the port open
        StaleLock,      // a lock file left by a process that ended keeps the port locked
        NoPermission,   // the node's owner, group and mode keep the user out
        ModemManager,   // a modem manager runs and may be probing the port
        NoKnownDevice,  // no USB device with the device's identifiers is plugged in
        KnownDeviceOnly // the device is plugged in but the system lists no port for it
    };

    Cause cause = Cause::Unknown;
    QString devicePath;
    QList<PortHolder> holders;
    // NoPermission: the node's group and mode, and where the user stands.
    QString groupName;
    uint32_t groupId = 0;
    uint32_t mode = 0;
    bool listedInGroup = false;  // the group file names the user as a member
    bool groupInSession = false; // this process already has the group
    QString userName;
    QString lockPath; // StaleLock: the lock file, and the process that made it
    qint64 lockPid = 0;
    qint64 modemManagerPid = 0;      // ModemManager
    QList<UsbDeviceInfo> usbDevices; // NoKnownDevice, KnownDeviceOnly
};

// Looks into the system for the reason a serial port cannot be opened or no
// device is found, and says it in the user's terms. Everything is read under
// a root folder ("/" for the real system: proc/, sys/, etc/group, dev/), and
// the permission check decides from the node's mode and the given identity,
// so that a made-up tree gives the same answers as a real one.
class PortDiagnostics {
    Q_DECLARE_TR_FUNCTIONS(PortDiagnostics)
public:
    explicit PortDiagnostics(QString root = QStringLiteral("/"),
                             UserIdentity identity = UserIdentity::current());

    // devicePath as the system names it ("/dev/ttyACM0").
    PortDiagnosis diagnoseOpenFailure(const QString& devicePath) const;
    PortDiagnosis diagnoseNotFound() const;

    QString explainOpenFailure(const QString& devicePath) const {
        return userText(diagnoseOpenFailure(devicePath));
    }
    QString explainNotFound() const { return userText(diagnoseNotFound()); }

    // The diagnosis as one paragraph for the user, in the current language.
    static QString userText(const PortDiagnosis& diagnosis);
    // The device path of a serial port name as the port classes take it
    // ("ttyACM0" or "/dev/pts/3").
    static QString devicePathOf(const QString& portName);

    QList<PortHolder> holdersOf(const QString& devicePath) const;
    qint64 modemManagerPid() const;
    QList<UsbDeviceInfo> usbDevices() const;

private:
    QString underRoot(const QString& path) const;
    bool checkPermission(const QString& devicePath, PortDiagnosis& diagnosis) const;
    bool checkLockFile(const QString& devicePath, PortDiagnosis& diagnosis) const;

    QString m_root;
    UserIdentity m_identity;
};
