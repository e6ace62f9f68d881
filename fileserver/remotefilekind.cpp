/*
 * Classifies a remote file name by its extension.
 */
#include "remotefilekind.h"

RemoteFileKind remoteFileKind(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return RemoteFileKind::Other; // no extension at all
    // Example: "fw.tar.obf" gives "obf", so Firmware; "obf" has no dot and "x.OBF" differs in
    // case, so both are Other.
    const QStringView extension = QStringView(name).mid(dot + 1);
    if (extension == QLatin1String("osf"))
        return RemoteFileKind::Settings;
    if (extension == QLatin1String("obf"))
        return RemoteFileKind::Firmware;
    return RemoteFileKind::Other;
}
