/*
 * Turns raw device state values into display texts. These cover signal levels 1 to 4 from shown
 * numbers, insulation and signal-wire readings with a status text, argument and colour, meter
 * readings, UTC times and 1-Wire temperatures. Status texts are only marked with QT_TRANSLATE_NOOP
 * under "StateDisplay" and are not translated here. Absent values show as missing(), an em dash.
 */
#include "statetexts.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtMath>

namespace StateTexts {

QString missing() {
    return QString(QChar(0x2014));
}

namespace {

// Upper bounds of levels 1, 2 and 3 (inclusive); above the last is level 4.
struct Bounds {
    double level1;
    double level2;
    double level3;
};

// Kinds not in the switch get all-zero bounds.
Bounds boundsOf(Radio kind) {
    switch (kind) {
    case Radio::Csq:
        return {3, 12, 21}; // integers: below 4, 4 to 12, 13 to 21, 22 and up
    case Radio::Rsrq:
        return {-20, -15, -10};
    case Radio::Rsrp:
        return {-100, -90, -80};
    case Radio::RssiGsm:
        return {-100, -86, -70};
    case Radio::Rssi:
        return {-85, -75, -65};
    case Radio::Snr:
        return {0, 13, 19};
    }
    return {0, 0, 0};
}

} // namespace

// Text that is not a number gives 0. Example for Rsrp "-95": it is above -100 and at most -90, so
// level 2. A value exactly at a bound takes the lower level.
int signalLevel(Radio kind, const QString& shownText) {
    bool ok = false;
    const double x = shownText.trimmed().toDouble(&ok);
    if (!ok)
        return 0;
    const Bounds b = boundsOf(kind);
    if (x <= b.level1)
        return 1;
    if (x <= b.level2)
        return 2;
    if (x <= b.level3)
        return 3;
    return 4;
}

// Only inputs below 6000 give 0. Above that, larger inputs give smaller classes: 70000 becomes 70
// and gives 4, while 5999 becomes 5 and gives 0.
int resistanceRanging(uint32_t r) {
    const uint32_t x = r / 1000;
    if (x <= 5)
        return 0;
    if (x <= 50)
        return 5;
    if (x <= 100)
        return 4;
    if (x <= 500)
        return 3;
    if (x <= 1000)
        return 2;
    return 1;
}

ChannelText insulation(uint16_t v) {
    if (v == 0xFFFE)
        return {QStringLiteral("-"),
                QStringLiteral(QT_TRANSLATE_NOOP("StateDisplay", "not measured")), -1, Status::Red};
    ChannelText t;
    t.value = (v == 0xFFFF ? QStringLiteral(">") : QString()) + QString::number(v / 10.0);
    // Scaling by 100 puts readings below 60 in class 0, "soaking". For example, 600 shows "60" and
    // gives class 4. 0xFFFF shows ">6553.5".
    const int cls = resistanceRanging(uint32_t(v) * 100);
    if (cls != 0) {
        t.status = QStringLiteral(QT_TRANSLATE_NOOP("StateDisplay", "norm %1"));
        t.statusArg = cls;
        t.colour = Status::Green;
    } else {
        t.status = QStringLiteral(QT_TRANSLATE_NOOP("StateDisplay", "soaking"));
        t.statusArg = -1;
        t.colour = Status::Yellow;
    }
    return t;
}

ChannelText signalWire(uint8_t w) {
    if (w == 254)
        return {QStringLiteral("-"),
                QStringLiteral(QT_TRANSLATE_NOOP("StateDisplay", "not measured")), -1, Status::Red};
    const QString value = (w == 255 ? QStringLiteral(">") : QString()) + QString::number(w);
    // 255 shows ">255" and, being over 200, reads as open circuit.
    if (w <= 200)
        return {value, QStringLiteral(QT_TRANSLATE_NOOP("StateDisplay", "fine")), -1,
                Status::Green};
    return {value, QStringLiteral(QT_TRANSLATE_NOOP("StateDisplay", "open circuit")), -1,
            Status::Red};
}

QString waterMeterReading(uint64_t counter, uint8_t diameterCode) {
    double factor = 0;
    // Any other diameter code leaves the factor at 0, so the reading is 0.0000. Example: counter
    // 1000000 with code 0 gives 250000, shown as "25.0000".
    if (diameterCode == 0)
        factor = 0.25;
    else if (diameterCode == 1)
        factor = 0.5;
    const auto raw = static_cast<uint32_t>(static_cast<uint64_t>(double(counter) * factor));
    return QString::number(raw / 10000.0, 'f', 4);
}

QString deviceTime(uint32_t secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, QTimeZone::utc())
        .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The seconds are counted from the epoch in UTC, so 3725 shows "01:02:05".
QString connectionTime(uint32_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
        .toString(QStringLiteral("hh:mm:ss"));
}

QString textOrMissing(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    return text.isEmpty() ? missing() : text;
}

QString oneWireTemperature(uint8_t sensorIndex, const QByteArray& temperatures) {
    const QString empty = missing() + QLatin1Char(' ');
    // Holds up to ten sensors, two bytes each, as little-endian signed tenths: bytes EB 00 give
    // 235, shown as "23.5". A reading of -200.0 (raw -2000) shows as missing.
    if (sensorIndex > 9 || temperatures.size() < 2 * (sensorIndex + 1))
        return empty;
    const auto lo = static_cast<uint8_t>(temperatures[2 * sensorIndex]);
    const auto hi = static_cast<uint8_t>(temperatures[2 * sensorIndex + 1]);
    const double t = static_cast<int16_t>(lo | (hi << 8)) / 10.0;
    if (qAbs(t - (-200.0)) <= 1e-12 * 200.0)
        return empty;
    return QString::number(t, 'f', 1);
}

} // namespace StateTexts
