/*
 * Reads and writes the four-byte sensor records directly in the store's thresholds row through
 * recordOf, so a write changes the store at once.
 */
#include "onewirethresholds.h"

#include "settingstable.h"

namespace OneWireThresholds {

namespace {

constexpr int kRecordSize = 4;

// Null when the store has no such row or the number is outside 0-9; sensor 3 gets bytes 12 to 15.
uint8_t* recordOf(int sensor) {
    uint8_t* all = SettingsTable::valueOf(kThresholdsId);
    if (!all || sensor < 0 || sensor >= kSensors)
        return nullptr;
    return all + kRecordSize * sensor;
}

} // namespace

Record read(int sensor) {
    Record r;
    if (const uint8_t* bytes = recordOf(sensor)) {
        r.upper = int8_t(bytes[0]);
        r.lower = int8_t(bytes[1]);
        r.step = int8_t(bytes[2]);
        r.mode = bytes[3];
    }
    return r;
}

void write(int sensor, const Record& record) {
    if (uint8_t* bytes = recordOf(sensor)) {
        // Signed values are stored as two's-complement bytes, so -55 becomes 0xC9.
        bytes[0] = uint8_t(int8_t(record.upper));
        bytes[1] = uint8_t(int8_t(record.lower));
        bytes[2] = uint8_t(int8_t(record.step));
        bytes[3] = uint8_t(record.mode);
    }
}

bool anyModeOn() {
    for (int n = 0; n < kSensors; ++n)
        if (read(n).mode != Off)
            return true;
    return false;
}

} // namespace OneWireThresholds
