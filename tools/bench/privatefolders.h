#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the runtime, configuration and data folders into `home`, so that a
// benchmark's simulated ports, snapshots and settings file stay its own and
// never meet a running configurator's. Call before QApplication.
inline void usePrivateFolders(const QTemporaryDir& home) {
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
}
