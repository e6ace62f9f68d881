#pragma once

#include <QByteArray>
#include <cstdint>

// Firmware images as the simulated boot loader understands them. The
// configurator never looks inside an image; the simulated boot loader needs
// to know where one ends, so an image starts with a small header: the magic
// "OBF1" and the image's total size in bytes (LE32, header included).
namespace SimulatedFirmware {

constexpr int kHeaderSize = 8;

// An image of exactly `size` bytes (at least the header) with a valid header
// and pseudo-random contents.
QByteArray makeImage(qsizetype size, uint32_t seed = 1);

// The size the header declares; -1 while fewer than kHeaderSize bytes are
// given, 0 when the header is not valid.
qint64 declaredSize(const QByteArray& head);

} // namespace SimulatedFirmware
