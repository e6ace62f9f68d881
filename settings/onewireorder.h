#pragma once

#include <QByteArray>
#include <QVector>
#include <array>
#include <cstdint>

// The device's 1-Wire order list (0x482): byte p names the sensor number
// (0-9) shown at place p. Anything above 9 marks an empty place. Every user of
// the list goes through here, so that no other value ever indexes a sensor.
namespace OneWireOrder {

constexpr int kPlaces = 10;
constexpr int kEmpty = -1;
constexpr uint16_t kOrderId = 0x482;

using Places = std::array<int, kPlaces>;

// Sensor number per place, kEmpty for an empty place. A sensor named twice
// keeps its first place. Ten zero bytes are what the store holds before the
// device reported its list (or a file edited elsewhere): they read as the
// sensors in their own order, 0 to 9.
Places fromBytes(const QByteArray& order);
// The list the store holds now.
Places current();
// The ten bytes for sensors in the given order; the places after them are
// empty (0xFF). Numbers outside 0-9 and repeats are left out.
QByteArray toBytes(const QVector<int>& sensors);

} // namespace OneWireOrder
