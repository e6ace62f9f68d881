#pragma once

#include <QString>

// What a remote file is for, told by its extension alone: the text after the
// last "." of the name, compared exactly (case matters).
enum class RemoteFileKind { Other, Settings, Firmware };

RemoteFileKind remoteFileKind(const QString& name);

// Settings and firmware files can be fetched for the device.
inline bool isDeviceFile(const QString& name) {
    return remoteFileKind(name) != RemoteFileKind::Other;
}
