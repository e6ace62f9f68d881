#pragma once

#include <cstdint>

// The 13-byte schedule record of the transmission (0x0D2) and collection
// (0x0D3) schedules; multi-byte fields little-endian.
struct TSchedule {
    enum Type : uint8_t { Hourly = 1, Daily = 2, Monthly = 3, Weekly = 4 };
    static constexpr int kSize = 13;
    static constexpr uint8_t kRandomTimeBit = 0x80;
    static constexpr uint8_t kHourMask = 0x1F;

    uint8_t type = 0;      // 0 reads as daily
    uint8_t hourFlags = 0; // bits 0-4 hour of the monthly/weekly schedule, bit 7 random time
    uint8_t weekdays = 0;  // bit 1 Monday ... bit 7 Sunday
    uint32_t days = 0;     // bit 0 last day of the month, bit n day n
    uint32_t hours = 0;    // bit n hour n
    uint16_t minutes = 0;  // bit n minute 5 x n

    static TSchedule fromBytes(const uint8_t* bytes);
    void toBytes(uint8_t* bytes) const;
};
