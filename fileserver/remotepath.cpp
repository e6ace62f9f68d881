/*
 * Builds remote directory and file paths as strings on the current directory, and passes the
 * argument through unchanged before the first listing.
 */
#include "remotepath.h"

QString resolveRemoteDir(const std::optional<QString>& current, const QString& arg) {
    if (!current)
        return arg;
    if (arg != QLatin1String(".."))
        return *current + QLatin1Char('/') + arg;
    // Example: "/srv/a" with ".." is cut at its last slash to "/srv".
    const int slash = current->lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral("."); // "upload" -> the login directory
    if (slash == 0)
        return QStringLiteral("/"); // "/srv" -> the root, never an empty path
    return current->left(slash);
}

QString remoteFilePath(const std::optional<QString>& current, const QString& name) {
    if (!current)
        return name;
    return *current + QLatin1Char('/') + name;
}
