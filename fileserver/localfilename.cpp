/*
 * Turns a name sent by the server into a single local file name, and builds the temporary path of
 * a fetched file from that name.
 */
#include "localfilename.h"

#include <QDir>

QString localBaseName(const QString& remoteName) {
    // Both separators count: the program also runs where "\" separates.
    const int cut =
        qMax(remoteName.lastIndexOf(QLatin1Char('/')), remoteName.lastIndexOf(QLatin1Char('\\')));
    QString name = remoteName.mid(cut + 1);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c))
            c = QLatin1Char('_');
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("file");
    return name;
}

QString tempDownloadPath(const QString& folder, const QString& remoteName) {
    return QDir(folder).filePath(QStringLiteral("temp_") + localBaseName(remoteName));
}
