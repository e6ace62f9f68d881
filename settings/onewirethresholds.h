#pragma once

#include <cstdint>

// The 1-Wire thresholds (0x0FA): four bytes per sensor number 0-9 at offset
// 4n: upper and lower threshold (signed degrees), the differential step and
// the mode.
namespace OneWireThresholds {

constexpr uint16_t kThresholdsId = 0x0FA;
constexpr int kSensors = 10;
// What the device's sensors measure, and so what a threshold can be.
constexpr int kMinDegrees = -55;
constexpr int kMaxDegrees = 125;
constexpr int kMaxStep = 125;

enum Mode : uint8_t { Off = 0, Threshold = 1, Differential = 2, Growth = 3, Decline = 4 };

struct Record {
    int upper = 0;
    int lower = 0;
    int step = 0;
    int mode = Off;
};

// The record of a sensor number; a number outside 0-9 reads as an empty record.
Record read(int sensor);
// Writes the record of a sensor number; nothing for a number outside 0-9.
void write(int sensor, const Record& record);
// Whether some sensor has a mode on: only then is the polling period used.
bool anyModeOn();

} // namespace OneWireThresholds
