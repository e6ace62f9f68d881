#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>

// One entry of a remote directory listing, as the worker hands it to the
// file-server window.
struct FtpFile {
    // Entry kinds as libssh reports them.
    enum Type : uint8_t { Regular = 1, Directory = 2, Symlink = 3, Special = 4, Unknown = 5 };

    QString name;
    uint64_t size = 0;
    uint32_t permissions = 0;
    uint8_t type = Unknown;
    QDateTime accessed;
    QDateTime created;
    QDateTime modified;
};

Q_DECLARE_METATYPE(FtpFile)

// Registers FtpFile and "QList<FtpFile>" so that listings cross threads in
// queued signals. Safe to call more than once.
void registerFtpFileMetaTypes();
