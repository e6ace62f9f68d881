#pragma once

#include <QByteArray>
#include <QString>

// How the 1-Wire editors show a sensor's temperature from the device's list
// (0x40F: ten signed 16-bit values in tenths of a degree, by sensor number).
namespace OneWireTemperature {

constexpr uint16_t kTemperaturesId = 0x40F;
constexpr int kNotAdded = -2000;
constexpr int kDisconnected = -1500;

// Tenths of a degree of sensor `sensor` (0-9) in `temperatures`; kNotAdded
// when the list does not hold it.
int tenthsOf(const QByteArray& temperatures, int sensor);
// "not added", "disconnected", or the degrees in their shortest form (23.5, -7).
QString text(int tenths);

} // namespace OneWireTemperature
