/*
 * Converts the serial-number text and the verification date into the values the meter's settings
 * take.
 */
#include "wtrvalues.h"

namespace WtrValues {

std::optional<uint32_t> serialNumberFromText(const QString& text) {
    // Eight digits give at most 99999999, so the uint32 accumulator cannot overflow.
    constexpr int kMaxDigits = 8;
    if (text.size() > kMaxDigits)
        return std::nullopt;
    uint32_t value = 0;
    // For example, "0042" accumulates 0, 0, 4 and then 42.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + uint32_t(c.unicode() - '0');
    }
    return value;
}

QByteArray verificationDateBytes(const QDate& date) {
    // For example, 2024-05-17: 2024 + 28 = 2052, whose low byte is 4, followed by 5 and 17, giving
    // the bytes 04 05 11.
    constexpr int kYearOffset = 28; // 2020 + 28 = 2048, whose low byte is 0
    QByteArray bytes(3, '\0');
    bytes[0] = static_cast<char>((date.year() + kYearOffset) & 0xFF);
    bytes[1] = static_cast<char>(date.month());
    bytes[2] = static_cast<char>(date.day());
    return bytes;
}

} // namespace WtrValues
