#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A login string is "user@host" or "user@host:port".
struct LoginAddress {
    QString user;
    QString host; // may still carry ":port"
};

// Splits at "@"; anything but exactly one "@" is not a login string.
std::optional<LoginAddress> splitLoginAddress(const QString& addr);

struct HostPort {
    QByteArray host;
    QByteArray port; // empty: the default SSH port
};

// The host text is held in a 128-byte buffer: longer text is cut to this many
// bytes before it is split at the first ":".
inline constexpr int kHostTextLimit = 127;

HostPort splitHostPort(const QByteArray& hostText);
