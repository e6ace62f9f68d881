/*
 * Formats recorded link frames as a text dump: a three-part header, then one line for each entry
 * in the list's order with its timestamp, arrow and hex bytes. Each frame passes through
 * TrafficRedaction before its bytes are written. The header gives the machine's UTC offset at the
 * moment of writing.
 */
#include "trafficdump.h"

#include "trafficredaction.h"

#include <QDateTime>

namespace TrafficDump {

namespace {

// "+03:00" for the machine's offset from UTC now.
QByteArray utcOffset() {
    // offsetFromUtc is in seconds. For an offset of -210 minutes, a is 210, which gives "-03:30".
    const int minutes = QDateTime::currentDateTime().offsetFromUtc() / 60;
    const int a = qAbs(minutes);
    return QByteArray(minutes < 0 ? "-" : "+") + QByteArray::number(a / 60).rightJustified(2, '0') +
           ':' + QByteArray::number(a % 60).rightJustified(2, '0');
}

} // namespace

QByteArray text(const QList<TrafficRing::Entry>& entries, const QList<QByteArray>& knownSecrets) {
    QByteArray out;
    // Integer division rounds kMaxAgeMs down to whole minutes in the header.
    out += "Link traffic of the last " + QByteArray::number(TrafficRing::kMaxAgeMs / 60000) +
           " minutes, oldest first: " + QByteArray::number(entries.size()) + " frames.\n";
    out += "Each line: local time (UTC" + utcOffset() +
           "), direction (-> to the device, <- from the device), the frame in hex.\n";
    out += "Passwords and keys are replaced by 2A bytes, and so is the checksum of a frame\n"
           "that carried one; such frames end in \"masked\".\n\n";
    for (const TrafficRing::Entry& e : entries) {
        bool masked = false;
        const QByteArray frame = TrafficRedaction::redacted(e.frame, knownSecrets, &masked);
        out += QDateTime::fromMSecsSinceEpoch(e.msecsSinceEpoch)
                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                   .toLatin1();
        out += e.direction == TrafficRing::Direction::Sent ? " -> " : " <- ";
        // toHex(' ') puts a space between bytes, and the upper case matches the 2A named in the
        // header.
        out += frame.toHex(' ').toUpper();
        if (masked)
            out += "  masked";
        out += '\n';
    }
    return out;
}

} // namespace TrafficDump
