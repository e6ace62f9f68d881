/*
 * Packs and unpacks the 13-byte schedule record field by field, with the day, hour and minute
 * masks little-endian.
 */
#include "schedulerecord.h"

namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void putLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

} // namespace

// Reads b[0] to b[12], so the caller must pass at least kSize bytes; hour bytes 01 00 01 00 give
// hours 0 and 16.
TSchedule TSchedule::fromBytes(const uint8_t* b) {
    TSchedule s;
    s.type = b[0];
    s.hourFlags = b[1];
    s.weekdays = b[2];
    s.days = le32(b + 3);
    s.hours = le32(b + 7);
    s.minutes = uint16_t(b[11] | (b[12] << 8));
    return s;
}

void TSchedule::toBytes(uint8_t* b) const {
    b[0] = type;
    b[1] = hourFlags;
    b[2] = weekdays;
    putLe32(b + 3, days);
    putLe32(b + 7, hours);
    b[11] = uint8_t(minutes & 0xFF);
    b[12] = uint8_t(minutes >> 8);
}
