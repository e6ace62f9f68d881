#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// One serial port as the program sees it: a system port from the operating
// system's enumeration, or a simulated port announced by a running simulator.
struct SerialPortEntry {
    QString portName;       // what the user sees and what the port is opened by
    QString systemLocation; // device path
    QString description;
    bool hasVendorId = false;
    bool hasProductId = false;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    bool simulated = false;
};

// Simulated ports are announced by JSON files in the folder "orvo-devsim"
// under the runtime location, one file per port, with the members "port",
// "vendorId", "productId", "description" and "process". Announcements whose
// process is gone are ignored.
namespace SerialPortEnumerator {

// The announced ports first, then the system's, each in its own order.
QList<SerialPortEntry> availablePorts();
QList<SerialPortEntry> simulatedPorts();
QList<SerialPortEntry> systemPorts();

// Where systemPorts() comes from: the operating system's enumeration unless a
// test puts a stand-in here (an empty function restores the system's).
using SystemPortSource = std::function<QList<SerialPortEntry>()>;
void setSystemPortSource(SystemPortSource source);

QString announcementDir();
// Writes an announcement for a port of this process; returns the file path or
// an empty string on failure.
QString announce(const QString& devicePath, uint16_t vendorId, uint16_t productId,
                 const QString& description);

} // namespace SerialPortEnumerator
