#pragma once

#include "productionregistry.h"

#include <QFile>
#include <QList>
#include <QStringList>

// The records of the registry file in `folder`, each split into its fields,
// read back as a spreadsheet would (the header line left out).
inline QList<QStringList> registryRecords(const QString& folder) {
    QList<QStringList> records;
    const QString file = ProductionRegistry(folder).currentFile();
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
        return records;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(1))
        if (!line.isEmpty())
            records.append(line.split(QStringLiteral("; ")));
    return records;
}
