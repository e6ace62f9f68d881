/*
 * Builds the port list from two sources: JSON announcements written by running simulators, and the
 * system enumeration or a source installed by a test. simulatedPorts keeps an announcement only
 * when its port is non-empty, its process still exists and the device path exists. announce writes
 * such a file atomically. The system source is a function-local static shared by every caller.
 */
#include "serialportenumerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace SerialPortEnumerator {
namespace {

// Signal 0 sends nothing and only checks the pid. EPERM means the process exists under another
// user, so it still counts as alive. Zero and negative pids are rejected first because kill treats
// them as process groups.
bool processAlive(qint64 pid) {
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

SystemPortSource& systemPortSource() {
    static SystemPortSource source;
    return source;
}

} // namespace

QString announcementDir() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/orvo-devsim");
}

QList<SerialPortEntry> simulatedPorts() {
    QList<SerialPortEntry> ports;
    QDir dir(announcementDir());
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // A file that is not valid JSON, or not an object, yields an empty object. Its port is
        // then empty and it is skipped below.
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        const QString path = o.value(QStringLiteral("port")).toString();
        if (path.isEmpty() || !processAlive(o.value(QStringLiteral("process")).toInteger()) ||
            !QFileInfo::exists(path))
            continue;
        SerialPortEntry e;
        e.portName = path;
        e.systemLocation = path;
        e.description = o.value(QStringLiteral("description")).toString();
        // An entry claims an identifier only when the file has that member; the cast keeps the low
        // 16 bits of the number.
        if (o.contains(QStringLiteral("vendorId"))) {
            e.hasVendorId = true;
            e.vendorId = static_cast<uint16_t>(o.value(QStringLiteral("vendorId")).toInt());
        }
        if (o.contains(QStringLiteral("productId"))) {
            e.hasProductId = true;
            e.productId = static_cast<uint16_t>(o.value(QStringLiteral("productId")).toInt());
        }
        e.simulated = true;
        ports.append(e);
    }
    return ports;
}

void setSystemPortSource(SystemPortSource source) {
    systemPortSource() = std::move(source);
}

QList<SerialPortEntry> systemPorts() {
    // A non-empty installed function replaces the enumeration entirely; an empty std::function
    // tests false and falls through.
    if (systemPortSource())
        return systemPortSource()();
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortEntry e;
        e.portName = info.portName();
        e.systemLocation = info.systemLocation();
        e.description = info.description();
        e.hasVendorId = info.hasVendorIdentifier();
        e.hasProductId = info.hasProductIdentifier();
        e.vendorId = info.vendorIdentifier();
        e.productId = info.productIdentifier();
        ports.append(e);
    }
    return ports;
}

// Announced ports come first: the device search takes the last qualifying
// port, and a simulator left running must never win over a plugged-in device.
QList<SerialPortEntry> availablePorts() {
    return simulatedPorts() + systemPorts();
}

QString announce(const QString& devicePath, uint16_t vendorId, uint16_t productId,
                 const QString& description) {
    const QString dirPath = announcementDir();
    if (!QDir().mkpath(dirPath))
        return {};
    QJsonObject o;
    o.insert(QStringLiteral("port"), devicePath);
    o.insert(QStringLiteral("vendorId"), vendorId);
    o.insert(QStringLiteral("productId"), productId);
    o.insert(QStringLiteral("description"), description);
    o.insert(QStringLiteral("process"), QCoreApplication::applicationPid());
    // Announcing /dev/pts/3 writes pts-3.json, so a later announcement of the same port replaces
    // the earlier file.
    const QString file = dirPath + QLatin1Char('/') +
                         QFileInfo(devicePath).fileName().prepend(QStringLiteral("pts-")) +
                         QStringLiteral(".json");
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QJsonDocument(o).toJson());
    // QSaveFile replaces the target only on commit, so a reader never sees a half-written
    // announcement.
    return out.commit() ? file : QString();
}

} // namespace SerialPortEnumerator
