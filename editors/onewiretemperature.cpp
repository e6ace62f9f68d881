/*
 * Reads one sensor's temperature in tenths of a degree from the device's list and formats it for
 * display, showing the two sentinel values as words.
 */
#include "onewiretemperature.h"

#include <QCoreApplication>
#include <QLocale>

namespace OneWireTemperature {

int tenthsOf(const QByteArray& temperatures, int sensor) {
    if (sensor < 0 || 2 * sensor + 1 >= temperatures.size())
        return kNotAdded;
    const auto lo = uint8_t(temperatures.at(2 * sensor));
    const auto hi = uint8_t(temperatures.at(2 * sensor + 1));
    // Little-endian and signed: bytes 0x9C 0xFF give -100, shown as -10.
    return int16_t(lo | (hi << 8));
}

QString text(int tenths) {
    if (tenths == kNotAdded)
        return QCoreApplication::translate("OneWireSensorsModel", "not added");
    if (tenths == kDisconnected)
        return QCoreApplication::translate("OneWireSensorsModel", "disconnected");
    return QString::number(tenths / 10.0, 'g', QLocale::FloatingPointShortest);
}

} // namespace OneWireTemperature
