#include "wtrvalues.h"

namespace WtrValues {

uint32_t serialNumberFromText(const QString& text) {
    bool ok = false;
    const uint32_t value = text.toUInt(&ok, 10);
    return ok ? value : 0;
}

QByteArray verificationDateBytes(const QDate& date) {
    constexpr int kYearOffset = 28; // 2020 + 28 = 2048, whose low byte is 0
    QByteArray bytes(3, '\0');
    bytes[0] = static_cast<char>((date.year() + kYearOffset) & 0xFF);
    bytes[1] = static_cast<char>(date.month());
    bytes[2] = static_cast<char>(date.day());
    return bytes;
}

} // namespace WtrValues
