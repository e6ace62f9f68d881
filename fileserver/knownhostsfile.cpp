/*
 * Finds the program's own known-hosts file, and creates it empty, readable and writable by its
 * owner only, together with its folder when they are missing.
 */
#include "knownhostsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString defaultKnownHostsFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("known_hosts"));
}

bool ensureKnownHostsFile(const QString& path) {
    if (path.isEmpty())
        return false;
    // A file that exists is left as it is, whatever its content or permissions.
    if (QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // Append: never truncates a file that another instance created meanwhile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
