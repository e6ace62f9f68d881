/*
 * Splits a login string at "@" and host text at its first ":", without checking what either part
 * holds.
 */
#include "loginaddress.h"

#include <QStringList>

std::optional<LoginAddress> splitLoginAddress(const QString& addr) {
    const QStringList parts = addr.split(QLatin1Char('@'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    return LoginAddress{parts.at(0), parts.at(1)};
}

HostPort splitHostPort(const QByteArray& hostText) {
    // Example: "host:22:x" gives host "host" and port "22:x"; with no colon the port stays empty.
    const QByteArray text = hostText.left(kHostTextLimit);
    const int colon = text.indexOf(':');
    if (colon < 0)
        return HostPort{text, QByteArray()};
    return HostPort{text.left(colon), text.mid(colon + 1)};
}
