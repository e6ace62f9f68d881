/*
 * Converts the 1-Wire order row between the store's ten bytes and a sensor number per place;
 * current() reads the row from SettingsTable. Both directions keep each place a distinct sensor
 * 0-9 or empty.
 */
#include "onewireorder.h"

#include "settingstable.h"

namespace OneWireOrder {

namespace {

constexpr int kSensors = 10;
constexpr char kEmptyByte = char(0xFF);

} // namespace

Places fromBytes(const QByteArray& order) {
    Places places;
    places.fill(kEmpty);
    if (order.size() >= kPlaces && order.left(kPlaces).count('\0') == kPlaces) {
        for (int p = 0; p < kPlaces; ++p)
            places[size_t(p)] = p;
        return places;
    }
    bool seen[kSensors] = {};
    // Example: bytes 3, 3, 0xFF leave place 0 with sensor 3 and places 1 and 2 empty; a shorter
    // input leaves the remaining places empty.
    for (int p = 0; p < kPlaces && p < order.size(); ++p) {
        const int n = uint8_t(order.at(p));
        if (n < kSensors && !seen[n]) {
            seen[n] = true;
            places[size_t(p)] = n;
        }
    }
    return places;
}

Places current() {
    return fromBytes(SettingsTable::valueBytes(kOrderId));
}

QByteArray toBytes(const QVector<int>& sensors) {
    QByteArray bytes(kPlaces, kEmptyByte);
    bool seen[kSensors] = {};
    int place = 0;
    for (int n : sensors) {
        // Example: sensors {2, 2, 11, 5} give bytes 2, 5 and then eight 0xFF bytes.
        if (n < 0 || n >= kSensors || seen[n] || place == kPlaces)
            continue;
        seen[n] = true;
        bytes[place++] = char(n);
    }
    return bytes;
}

} // namespace OneWireOrder
