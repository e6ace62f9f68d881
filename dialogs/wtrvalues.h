#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>

// How the water meter's serial number and verification date are written to
// the device.
namespace WtrValues {

constexpr uint16_t kSerialNumberId = 0x44B;     // 1099, 32-bit unsigned
constexpr uint16_t kVerificationDateId = 0x44C; // 1100, year - 2020, month, day

// The decimal text as the serial number; empty or invalid text gives 0.
uint32_t serialNumberFromText(const QString& text);

// Three bytes: the low byte of year + 28 (year - 2020 for 2020 to 2275), the
// month and the day.
QByteArray verificationDateBytes(const QDate& date);

} // namespace WtrValues
