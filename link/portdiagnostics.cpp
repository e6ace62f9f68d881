/*
 * Works out, from the files the system exposes under a root folder, why a serial port could not be
 * opened or why no port was found, and turns the result into a message for the user.
 * diagnoseOpenFailure tries the causes in a fixed order: the node is missing, a process holds it
 * (one named kModemManagerName first), the user's ids lack read and write rights, a lock file
 * blocks it, and last a running process with that name. diagnoseNotFound lists the USB devices
 * instead. Every path goes through underRoot, so another root makes the checks read a copy of the
 * system's files; UserIdentity supplies the ids the permission and lock checks compare with.
 */
#include "portdiagnostics.h"

#include "exchangertimings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const QString kModemManagerName = QStringLiteral("ModemManager");
constexpr uint32_t kReadWrite = 06; // read and write bits of one permission class

// A file that cannot be opened gives an empty string, the same as an empty file; in usbDevices a
// missing idVendor file then fails the number parse.
QString readTrimmed(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The link target comes back without a terminator, so only the n bytes read are taken; a failed
// call (-1) or an empty target gives an empty string.
QString symLinkTarget(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    char buffer[4096];
    const ssize_t n = ::readlink(encoded.constData(), buffer, sizeof buffer);
    return n > 0 ? QFile::decodeName(QByteArray(buffer, n)) : QString();
}

// The numbers of the processes listed under a proc folder.
QList<qint64> processIds(const QString& procDir) {
    QList<qint64> pids;
    // Names that are not positive numbers, such as "self", are skipped; the sort makes every scan
    // go in ascending process number.
    for (const QString& name : QDir(procDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (ok && pid > 0)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

// Four lowercase hex digits, zero-padded: 0x483 gives "0483".
QString hexId(uint16_t value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

// Both identifiers must match the same entry of kDeviceUsbIds.
bool isKnownDevice(const UsbDeviceInfo& device) {
    for (const DeviceUsbId& id : kDeviceUsbIds)
        if (device.vendorId == id.vendorId && device.productId == id.productId)
            return true;
    return false;
}

QString knownIdsText() {
    QStringList ids;
    for (const DeviceUsbId& id : kDeviceUsbIds)
        ids.append(hexId(id.vendorId) + QLatin1Char(':') + hexId(id.productId));
    return ids.join(QStringLiteral(", "));
}

QString devicesText(const QList<UsbDeviceInfo>& devices) {
    QStringList texts;
    for (const UsbDeviceInfo& d : devices)
        texts.append(d.text());
    return texts.join(QStringLiteral("; "));
}

} // namespace

UserIdentity UserIdentity::current() {
    UserIdentity id;
    // The kernel checks the effective ids when a port is opened.
    id.uid = ::geteuid();
    id.groupIds.append(::getegid());
    // getgroups with size 0 only counts; the second call may return fewer, so got bounds the loop,
    // and a group already listed (the effective one) is not added twice.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<size_t>(count));
        const int got = ::getgroups(count, groups.data());
        for (int i = 0; i < got; ++i)
            if (!id.groupIds.contains(groups[static_cast<size_t>(i)]))
                id.groupIds.append(groups[static_cast<size_t>(i)]);
    }
    // Without a password entry the name falls back to the USER variable, which may be empty;
    // userText then prints "$USER" in its place.
    if (const passwd* pw = ::getpwuid(id.uid))
        id.userName = QString::fromLocal8Bit(pw->pw_name);
    else
        id.userName = qEnvironmentVariable("USER");
    return id;
}

// "vvvv:pppp" followed by manufacturer and product where the device reports them, separated by
// spaces.
QString UsbDeviceInfo::text() const {
    QStringList parts{hexId(vendorId) + QLatin1Char(':') + hexId(productId)};
    if (!manufacturer.isEmpty())
        parts.append(manufacturer);
    if (!product.isEmpty())
        parts.append(product);
    return parts.join(QLatin1Char(' '));
}

PortDiagnostics::PortDiagnostics(QString root, UserIdentity identity)
    : m_root(std::move(root)), m_identity(std::move(identity)) {
    // Trailing slashes go but "/" itself stays: "/tmp/r//" becomes "/tmp/r".
    while (m_root.size() > 1 && m_root.endsWith(QLatin1Char('/')))
        m_root.chop(1);
}

QString PortDiagnostics::underRoot(const QString& path) const {
    // Under the real root paths pass unchanged; otherwise the root is put in front with one slash:
    // "/tmp/r" and "dev/x" give "/tmp/r/dev/x".
    if (m_root == QLatin1String("/"))
        return path;
    return m_root + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

// A bare name such as "ttyACM0" becomes "/dev/ttyACM0"; an absolute path stays as it is.
QString PortDiagnostics::devicePathOf(const QString& portName) {
    return portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
}

QList<PortHolder> PortDiagnostics::holdersOf(const QString& devicePath) const {
    // A port opened by one of its links (/dev/serial/by-id/...) shows in the
    // descriptor table under the node's own name.
    QStringList names{devicePath};
    // The canonical path is found under the root and then stripped of it, so it is compared in the
    // form the descriptor links show: root "/tmp/r" and "/tmp/r/dev/ttyACM0" give "/dev/ttyACM0".
    // A node that does not resolve adds nothing.
    const QString canonical = QFileInfo(underRoot(devicePath)).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    if (!canonical.isEmpty() && canonicalRoot == QLatin1String("/"))
        names.append(canonical);
    else if (!canonical.isEmpty() && canonical.startsWith(canonicalRoot + QLatin1Char('/')))
        names.append(canonical.mid(canonicalRoot.size()));

    QList<PortHolder> holders;
    const QString proc = underRoot(QStringLiteral("/proc"));
    // Each process is listed once, at its first descriptor that points at one of the names, with
    // its comm file as the name.
    for (qint64 pid : processIds(proc)) {
        const QString processDir = proc + QLatin1Char('/') + QString::number(pid);
        // Descriptors of other users' processes cannot be read without privileges.
        QDirIterator fds(processDir + QStringLiteral("/fd"),
                         QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        while (fds.hasNext()) {
            if (names.contains(symLinkTarget(fds.next()))) {
                holders.append({pid, readTrimmed(processDir + QStringLiteral("/comm"))});
                break;
            }
        }
    }
    return holders;
}

// Returns the lowest matching process number, since processIds sorts them, or 0 when no process
// has that name.
qint64 PortDiagnostics::modemManagerPid() const {
    const QString proc = underRoot(QStringLiteral("/proc"));
    for (qint64 pid : processIds(proc))
        if (readTrimmed(proc + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/comm")) ==
            kModemManagerName)
            return pid;
    return 0;
}

QList<UsbDeviceInfo> PortDiagnostics::usbDevices() const {
    QList<UsbDeviceInfo> devices;
    const QDir dir(underRoot(QStringLiteral("/sys/bus/usb/devices")));
    // Entries come in name order, so the list and the messages built from it keep that order.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The controllers' root hubs ("usb1") are nothing the user plugged in;
        // interfaces ("1-2:1.0") carry no identifiers.
        if (name.startsWith(QLatin1String("usb")))
            continue;
        const QString base = dir.filePath(name) + QLatin1Char('/');
        bool vendorOk = false;
        bool productOk = false;
        UsbDeviceInfo d;
        d.vendorId = static_cast<uint16_t>(
            readTrimmed(base + QStringLiteral("idVendor")).toUInt(&vendorOk, 16));
        d.productId = static_cast<uint16_t>(
            readTrimmed(base + QStringLiteral("idProduct")).toUInt(&productOk, 16));
        // Entries without both identifier files readable as hex numbers are skipped.
        if (!vendorOk || !productOk)
            continue;
        d.manufacturer = readTrimmed(base + QStringLiteral("manufacturer"));
        d.product = readTrimmed(base + QStringLiteral("product"));
        devices.append(d);
    }
    return devices;
}

// Decides as the kernel does: the owner's bits for the owner, the group's for
// a member, the others' for the rest; the superuser is always let in.
bool PortDiagnostics::checkPermission(const QString& devicePath, PortDiagnosis& diagnosis) const {
    // A node that cannot be examined is not reported as a permission problem: true lets the later
    // checks run.
    struct stat st {};
    if (::stat(QFile::encodeName(underRoot(devicePath)).constData(), &st) != 0)
        return true;
    if (m_identity.uid == 0)
        return true;
    // Keeps the permission and special bits and drops the file type.
    const uint32_t mode = st.st_mode & 07777;
    const bool inGroup = m_identity.groupIds.contains(st.st_gid);
    uint32_t bits = mode;
    // The owner's match is tried before the group's, so an owner in the group still gets the
    // owner's bits. Mode 0660 for a group member gives 066, whose low bits 06 pass; for anyone
    // else it stays 0660, whose low bits are 0.
    if (st.st_uid == m_identity.uid)
        bits = mode >> 6;
    else if (inGroup)
        bits = mode >> 3;
    if ((bits & kReadWrite) == kReadWrite)
        return true;

    // groupName starts as the number and is replaced below if /etc/group names the group.
    diagnosis.cause = PortDiagnosis::Cause::NoPermission;
    diagnosis.groupId = st.st_gid;
    diagnosis.mode = mode;
    diagnosis.groupInSession = inGroup;
    diagnosis.userName = m_identity.userName;
    diagnosis.groupName = QString::number(st.st_gid);
    // name:password:gid:member,member
    QFile groups(underRoot(QStringLiteral("/etc/group")));
    if (groups.open(QIODevice::ReadOnly)) {
        while (!groups.atEnd()) {
            const QStringList fields =
                QString::fromUtf8(groups.readLine()).trimmed().split(QLatin1Char(':'));
            // The first line whose third field is the gid decides; listedInGroup can be true while
            // groupInSession is false, which userText reads as a session started before the user
            // joined.
            if (fields.size() < 4 || fields.at(2) != QString::number(st.st_gid))
                continue;
            diagnosis.groupName = fields.at(0);
            diagnosis.listedInGroup = fields.at(3)
                                          .split(QLatin1Char(','), Qt::SkipEmptyParts)
                                          .contains(m_identity.userName);
            break;
        }
    }
    return false;
}

// The serial port classes lock a port with a file in the system's lock folder
// ("LCK..ttyACM0", its first line the locking process's number). A lock whose
// process ended is taken over by its own user only: one left by a program run
// as root, or by another user, keeps everybody else out.
bool PortDiagnostics::checkLockFile(const QString& devicePath, PortDiagnosis& diagnosis) const {
    // "/dev/ttyACM0" gives "ttyACM0" and "/dev/serial/by-id/x" gives "serial_by-id_x", the name
    // after "LCK..".
    QString name = devicePath;
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Both folders are tried in order; the first lock that blocks ends the search.
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/run/lock")}) {
        const QString path = folder + QStringLiteral("/LCK..") + name;
        QFile lock(underRoot(path));
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const qint64 pid = QString::fromUtf8(lock.readLine()).trimmed().toLongLong(&ok);
        // A lock without a readable positive process number in its first line is passed over.
        if (!ok || pid <= 0)
            continue;
        const QString processDir = underRoot(QStringLiteral("/proc/")) + QString::number(pid);
        // The locking process still exists under /proc, so it is reported as the holder although
        // holdersOf could not see its descriptors.
        if (QFileInfo::exists(processDir)) {
            // Running, with descriptors this user cannot see.
            diagnosis.cause = PortDiagnosis::Cause::HeldByProcess;
            diagnosis.holders = {{pid, readTrimmed(processDir + QStringLiteral("/comm"))}};
        } else {
            struct stat st {};
            // The user's own stale lock, or any for the superuser, is simply taken over.
            if (m_identity.uid == 0 ||
                (::stat(QFile::encodeName(underRoot(path)).constData(), &st) == 0 &&
                 st.st_uid == m_identity.uid))
                continue;
            diagnosis.cause = PortDiagnosis::Cause::StaleLock;
            diagnosis.lockPath = path;
            diagnosis.lockPid = pid;
        }
        return false;
    }
    // No lock was found, or each one found was taken over by this user or the superuser.
    return true;
}

PortDiagnosis PortDiagnostics::diagnoseOpenFailure(const QString& devicePath) const {
    PortDiagnosis d;
    d.devicePath = devicePath;
    if (!QFileInfo::exists(underRoot(devicePath))) {
        d.cause = PortDiagnosis::Cause::PortMissing;
        return d;
    }
    d.holders = holdersOf(devicePath);
    // A holder named kModemManagerName wins over any other holder, wherever it stands in the list.
    for (const PortHolder& h : std::as_const(d.holders)) {
        if (h.name == kModemManagerName) {
            d.cause = PortDiagnosis::Cause::ModemManager;
            d.modemManagerPid = h.pid;
            return d;
        }
    }
    if (!d.holders.isEmpty()) {
        d.cause = PortDiagnosis::Cause::HeldByProcess;
        return d;
    }
    // Permission is checked before the lock file; each fills d and returns false when it finds the
    // cause, which ends the diagnosis with that cause.
    if (!checkPermission(devicePath, d) || !checkLockFile(devicePath, d))
        return d;
    // It may have had the port for a moment, or hold it where this user
    // cannot see its descriptors.
    d.modemManagerPid = modemManagerPid();
    if (d.modemManagerPid > 0)
        d.cause = PortDiagnosis::Cause::ModemManager;
    return d;
}

PortDiagnosis PortDiagnostics::diagnoseNotFound() const {
    PortDiagnosis d;
    d.usbDevices = usbDevices();
    // KnownDeviceOnly when at least one listed device matches kDeviceUsbIds, NoKnownDevice
    // otherwise, an empty list included.
    const bool known = std::any_of(d.usbDevices.cbegin(), d.usbDevices.cend(), isKnownDevice);
    d.cause = known ? PortDiagnosis::Cause::KnownDeviceOnly : PortDiagnosis::Cause::NoKnownDevice;
    return d;
}

// One message per cause, filled with the details its check stored; Unknown falls through to the
// closing text.
QString PortDiagnostics::userText(const PortDiagnosis& d) {
    using Cause = PortDiagnosis::Cause;
    switch (d.cause) {
    case Cause::PortMissing:
        return tr("The port %1 is not there any more: the device was unplugged or is restarting. "
                  "Plug it in, wait a few seconds and press Connect again.")
            .arg(d.devicePath);
    case Cause::HeldByProcess: {
        QStringList who;
        for (const PortHolder& h : d.holders)
            who.append(tr("%1 (PID %2)").arg(h.name).arg(h.pid));
        return tr("The port %1 is in use by another program: %2. Close it and press Connect "
                  "again.")
            .arg(d.devicePath, who.join(QStringLiteral(", ")));
    }
    case Cause::StaleLock:
        return tr("The port %1 is locked by the file %2, which a program (PID %3) left behind "
                  "when it ended, and you may not remove it. Remove the file (sudo rm %2) and "
                  "press Connect again.")
            .arg(d.devicePath, d.lockPath)
            .arg(d.lockPid);
    // Three messages: mode 0640 lacks group write (0640 & 060 = 040), so the administrator is
    // asked; with the group's bits present, a user listed in /etc/group but without the group in
    // this session is told to log in again; anyone else is told to join. The mode prints as four
    // octal digits, "0640".
    case Cause::NoPermission: {
        // Joining the group helps only where the group may read and write.
        if (d.groupInSession || (d.mode & (kReadWrite << 3)) != (kReadWrite << 3))
            return tr("You may not open the port %1: its access rights (group %2, mode %3) do "
                      "not let you read and write it. Ask the administrator to give the group "
                      "%2 read and write access to the port.")
                .arg(d.devicePath, d.groupName,
                     QStringLiteral("%1").arg(d.mode, 4, 8, QLatin1Char('0')));
        if (d.listedInGroup)
            return tr("You may not open the port %1 yet: you are a member of its group %2, but "
                      "this session started before you were added. Log out and in again (or "
                      "restart the computer).")
                .arg(d.devicePath, d.groupName);
        return tr("You may not open the port %1: it belongs to the group %2, and you are not a "
                  "member. Add yourself to the group %2 (sudo usermod -aG %2 %3) and log in "
                  "again.")
            .arg(d.devicePath, d.groupName,
                 d.userName.isEmpty() ? QStringLiteral("$USER") : d.userName);
    }
    case Cause::ModemManager:
        return tr("ModemManager (PID %1) is running: for a while after a USB serial port "
                  "appears it may take the port to probe it for a modem. Wait half a minute "
                  "and press Connect again; to keep it off the device for good, add a udev "
                  "rule that sets ID_MM_DEVICE_IGNORE=1 for it.")
            .arg(d.modemManagerPid);
    case Cause::NoKnownDevice:
        // An empty list gets its own wording rather than an empty "Plugged in now".
        if (d.usbDevices.isEmpty())
            return tr("No device with the USB identifiers %1 is plugged in, nor any other USB "
                      "device.")
                .arg(knownIdsText());
        return tr("No device with the USB identifiers %1 is plugged in. Plugged in now: %2.")
            .arg(knownIdsText(), devicesText(d.usbDevices));
    case Cause::KnownDeviceOnly: {
        // Only the devices matching kDeviceUsbIds are named, in usbDevices' order.
        QList<UsbDeviceInfo> known;
        std::copy_if(d.usbDevices.cbegin(), d.usbDevices.cend(), std::back_inserter(known),
                     isKnownDevice);
        return tr("The device %1 is plugged in, but the system lists no serial port for it. "
                  "Unplug it, wait a few seconds, plug it in again and press Connect.")
            .arg(devicesText(known));
    }
    case Cause::Unknown:
        break;
    }
    // Reached for Unknown and for any cause not returned above.
    return tr("No program that could be seen has the port %1 open, and its access rights let "
              "you in. Unplug the device, plug it in again and press Connect.")
        .arg(d.devicePath);
}
