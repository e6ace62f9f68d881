#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// How the water meter's serial number and verification date are written to
// the device.
namespace WtrValues {

constexpr uint16_t kSerialNumberId = 0x44B;     // 1099, 32-bit unsigned
constexpr uint16_t kVerificationDateId = 0x44C; // 1100, year - 2020, month, day

// The serial number a text of up to eight decimal digits gives; empty text is
// 0. Anything else (digit grouping, signs, blanks, other digits) has no value,
// so that it can never reach the meter as some other number.
std::optional<uint32_t> serialNumberFromText(const QString& text);

// Three bytes: the low byte of year + 28 (year - 2020 for 2020 to 2275), the
// month and the day.
QByteArray verificationDateBytes(const QDate& date);

} // namespace WtrValues
