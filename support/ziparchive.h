#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A zip archive built in memory with libzip, for the caller to write out in
// one piece.
namespace ZipArchive {

struct Entry {
    QString name; // path inside the archive, '/' separated
    QByteArray data;
};

// The archive's bytes; empty with *error set when libzip fails.
QByteArray pack(const QList<Entry>& entries, QString* error);

} // namespace ZipArchive
