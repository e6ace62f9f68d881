#pragma once

#include <QByteArray>
#include <QList>

// Masks the secrets a recorded link frame carries before anyone else reads
// it: the value of a password row in a single-value write or a setting value
// answer, the records of password rows in the write-all block, and the access
// password in the password frame. Each masked byte becomes kMask ('*'). The
// frame's checksum (and the write-all block's) would let a short password be
// found by trying them all, so it is masked too wherever something was.
namespace TrafficRedaction {

constexpr char kMask = 0x2A;
// Known secret texts shorter than this are not searched for in frame bytes:
// they would match by chance and tell nothing.
constexpr qsizetype kMinSearchedSecret = 4;

// `frame` with its secrets masked; `knownSecrets` are texts that are masked
// wherever they appear in the frame (a device's debug text, say).
// `masked`, if given, tells whether anything was.
QByteArray redacted(const QByteArray& frame, const QList<QByteArray>& knownSecrets,
                    bool* masked = nullptr);

} // namespace TrafficRedaction
