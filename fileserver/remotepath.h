#pragma once

#include <QString>

#include <optional>

// Remote paths are plain strings built on the path of the directory listed
// last; there is no current directory before the first successful listing.

// The directory a listing request names: ".." goes up one level, anything
// else is taken relative to the current directory.
QString resolveRemoteDir(const std::optional<QString>& current, const QString& arg);

// The remote path of an entry of the current directory.
QString remoteFilePath(const std::optional<QString>& current, const QString& name);
