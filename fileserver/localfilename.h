#pragma once

#include <QString>

// A name sent by the server is never used as a local path: only its last
// component is kept, with separators and characters that some file systems
// give a meaning replaced, so that a fetched file stays in its folder.

// The local file name for a remote entry; "file" when nothing usable is left.
QString localBaseName(const QString& remoteName);

// The temporary file for a remote entry fetched into `folder`.
QString tempDownloadPath(const QString& folder, const QString& remoteName);
