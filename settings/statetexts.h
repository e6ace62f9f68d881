#pragma once

#include <QString>
#include <cstdint>

// How live state values read as text and as quality levels on the state page.
// Pure functions of the device's values, so the bounds can be checked alone.
namespace StateTexts {

// The placeholder of a value the device did not give.
QString missing();

// Icon level 0 (no icon) to 4 of each radio value, from the text shown.
enum class Radio { Csq, Rsrq, Rsrp, Rssi, RssiGsm, Snr };
int signalLevel(Radio kind, const QString& shownText);

// Insulation resistance class by ohms: 0 soaking, 5 to 1 better and better.
int resistanceRanging(uint32_t r);

enum class Status { Red, Green, Yellow };
struct ChannelText {
    QString value;
    QString status; // English source text, translated by the display
    int statusArg;  // %1 of the status text, or -1
    Status colour;
};
ChannelText insulation(uint16_t v);
ChannelText signalWire(uint8_t w);

// Water meter reading in cubic metres, with four decimals; diameter code 0 is
// 15 mm, 1 is 20 mm, anything else reads 0.
QString waterMeterReading(uint64_t counter, uint8_t diameterCode);

// Device time (UTC) and connection time texts.
QString deviceTime(uint32_t secondsSinceEpoch);
QString connectionTime(uint32_t seconds);

// Text rows: NUL-terminated bytes as UTF-8; the placeholder when empty.
QString textOrMissing(const QByteArray& bytes);

// Slot text of a 1-Wire temperature: "— " for an empty slot or a sensor that
// is not there, else tenths of a degree with one decimal.
QString oneWireTemperature(uint8_t sensorIndex, const QByteArray& temperatures);

} // namespace StateTexts
