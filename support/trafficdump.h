#pragma once

#include "trafficring.h"

#include <QByteArray>
#include <QList>

// The recorded link traffic as text for the support bundle: one frame a line
// with its local time, direction and bytes in hex, secrets masked.
namespace TrafficDump {

// `knownSecrets` are masked wherever they appear (see TrafficRedaction).
QByteArray text(const QList<TrafficRing::Entry>& entries, const QList<QByteArray>& knownSecrets);

} // namespace TrafficDump
