/*
 * Builds a JSON summary of the store's current settings for one model: build calls the add
 * functions in turn, each reading rows from SettingsTable and inserting one object into the
 * document, and text serializes the result compactly. The model decides only which inputs and
 * sections appear; schedules and network are added for every model. Period codes and time zones
 * are turned into the same short texts the public helpers return.
 */
#include "settingsjson.h"

#include "devicetype.h"
#include "schedulerecord.h"
#include "settingstable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cstdlib>

namespace SettingsJson {

namespace {

// Entry i of these four arrays belongs to input i + 1, so the mode, guard, filter and threshold
// rows line up by index.
constexpr uint16_t kModeIds[] = {0x00C, 0x00D, 0x00E, 0x00F, 0x064, 0x065};
constexpr uint16_t kGuardIds[] = {0x026, 0x027, 0x028, 0x029, 0x066, 0x067};
constexpr uint16_t kFilterIds[] = {0x09A, 0x09B, 0x09C, 0x09D, 0x0F8, 0x0F9};
constexpr uint16_t kThresholdIds[] = {0x0F2, 0x0F3, 0x0F4, 0x0F5, 0x0F6, 0x0F7};
constexpr int kOneWireSensors = 10;
constexpr int kOneWireRecordSize = 4;

// The store's bytes of a row. Every row read here is in the table, so the
// pointer is never null.
const uint8_t* bytesOf(uint16_t id) {
    return SettingsTable::valueOf(id);
}

// There is no bounds check: callers keep offset within the row's size, as with 0x0D4 and offsets 0
// and 1.
uint8_t byteOf(uint16_t id, int offset = 0) {
    return bytesOf(id)[offset];
}

uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool bit(uint8_t byte, int n) {
    return (byte >> n) & 1;
}

// key("mode", 3) gives "mode3".
QString key(const char* name, int n) {
    return QLatin1String(name) + QString::number(n);
}

// Shared by both period helpers; codes 0 and 8, and anything above 11, give "unknown".
QString periodText(uint8_t code) {
    switch (code) {
    case 1:
        return QStringLiteral("1h");
    case 2:
        return QStringLiteral("6h");
    case 3:
        return QStringLiteral("12h");
    case 4:
        return QStringLiteral("24h");
    case 5:
        return QStringLiteral("5m");
    case 6:
        return QStringLiteral("15m");
    case 7:
        return QStringLiteral("30m");
    case 9:
        return QStringLiteral("2h");
    case 10:
        return QStringLiteral("3h");
    case 11:
        return QStringLiteral("4h");
    default:
        return QStringLiteral("unknown");
    }
}

QString guardText(uint8_t trigger) {
    switch (trigger) {
    case 1:
        return QStringLiteral("short");
    case 2:
        return QStringLiteral("open");
    case 3:
        return QStringLiteral("both");
    default:
        return QStringLiteral("unknown");
    }
}

QString hallText(int action) {
    switch (action) {
    case 0:
        return QStringLiteral("off");
    case 1:
        return QStringLiteral("gen");
    case 2:
        return QStringLiteral("send");
    default:
        return QStringLiteral("unknown");
    }
}

QString oneWireModeText(uint8_t mode) {
    switch (mode) {
    case 0:
        return QStringLiteral("off");
    case 1:
        return QStringLiteral("thr");
    case 2:
        return QStringLiteral("dif");
    default:
        return QStringLiteral("unknown");
    }
}

QString scheduleTypeText(uint8_t type) {
    switch (type) {
    case TSchedule::Hourly:
        return QStringLiteral("hourly");
    case TSchedule::Daily:
        return QStringLiteral("daily");
    case TSchedule::Monthly:
        return QStringLiteral("monthly");
    case TSchedule::Weekly:
        return QStringLiteral("weekly");
    default:
        return QString();
    }
}

// TM40 and TM40r2 report six inputs; every other model reports only the first two rows of each
// array.
int inputCount(uint8_t model) {
    return isModel(model, {EDeviceType::TM40, EDeviceType::TM40r2}) ? 6 : 2;
}

void addInputs(QJsonObject& doc, uint8_t model) {
    QJsonObject config;
    QJsonObject filter;
    QJsonObject threshold;
    for (int i = 0; i < inputCount(model); ++i) {
        const int n = i + 1;
        // Only mode byte 1 means pulse, so 0 or any other value is shown as guard with its edge;
        // guard inputs get no filter or threshold keys.
        const bool pulse = byteOf(kModeIds[i]) == 1;
        config.insert(key("mode", n), pulse ? QStringLiteral("pulse") : QStringLiteral("guard"));
        if (!pulse) {
            config.insert(key("edge", n), guardText(byteOf(kGuardIds[i])));
            continue;
        }
        const uint8_t* f = bytesOf(kFilterIds[i]);
        filter.insert(key("FL", n), le16(f));
        filter.insert(key("FH", n), le16(f + 2));
        // flags, more-than period and count, less-than period and count
        const uint8_t* t = bytesOf(kThresholdIds[i]);
        // Bit 0 enables the more-than check and bit 1 the less-than check; EH and EL are always
        // written, but their period and count only when enabled. The counts go through qint64 so
        // values above 2^31 stay positive in JSON.
        const bool high = bit(t[0], 0);
        const bool low = bit(t[0], 1);
        threshold.insert(key("EH", n), high);
        if (high) {
            threshold.insert(key("WH", n), periodText(t[1]));
            threshold.insert(key("TH", n), qint64(le32(t + 2)));
        }
        threshold.insert(key("EL", n), low);
        if (low) {
            threshold.insert(key("WL", n), periodText(t[6]));
            threshold.insert(key("TL", n), qint64(le32(t + 7)));
        }
    }
    doc.insert(QStringLiteral("inputConfig"), config);
    doc.insert(QStringLiteral("pulseFilter"), filter);
    doc.insert(QStringLiteral("pulseTreshold"), threshold);
}

// Hourly and daily records return right after their list; monthly, weekly and unlisted types go on
// to act and, for the transmission schedule, rand. An unlisted type gets an empty type text and no
// list.
void addSchedule(QJsonObject& schedule, const QString& prefix, uint16_t id, bool withRandom) {
    const TSchedule s = TSchedule::fromBytes(bytesOf(id));
    schedule.insert(prefix + QLatin1String("type"), scheduleTypeText(s.type));
    QJsonArray list;
    switch (s.type) {
    case TSchedule::Hourly:
        // Minute bit i stands for minute 5i: minutes 0x0005 list 0 and 10.
        for (int i = 0; i < 12; ++i)
            if ((s.minutes >> i) & 1)
                list.append(5 * i);
        schedule.insert(prefix + QLatin1String("5min"), list);
        return;
    case TSchedule::Daily:
        for (int h = 0; h < 24; ++h)
            if ((s.hours >> h) & 1)
                list.append(h);
        schedule.insert(prefix + QLatin1String("hours"), list);
        return;
    case TSchedule::Monthly:
        // day 0 is the last day of the month
        for (int d = 0; d < 32; ++d)
            if ((s.days >> d) & 1)
                list.append(d);
        schedule.insert(prefix + QLatin1String("days"), list);
        break;
    case TSchedule::Weekly:
        // Weekdays use bits 1 to 7; bit 0 is ignored.
        for (int d = 1; d <= 7; ++d)
            if (bit(s.weekdays, d))
                list.append(d);
        schedule.insert(prefix + QLatin1String("wdays"), list);
        break;
    default:
        break;
    }
    // hourFlags 0x8E gives act 14 and rand true.
    schedule.insert(prefix + QLatin1String("act"), s.hourFlags & TSchedule::kHourMask);
    if (withRandom)
        schedule.insert(prefix + QLatin1String("rand"),
                        (s.hourFlags & TSchedule::kRandomTimeBit) != 0);
}

void addSchedules(QJsonObject& doc) {
    QJsonObject schedule;
    // The offset is a signed 16-bit minute count, so the raw little-endian value is reinterpreted
    // before formatting.
    schedule.insert(QStringLiteral("tz"), timeZoneText(int16_t(le16(bytesOf(0x037)))));
    // Byte 2 of the three-byte row is not shown.
    schedule.insert(QStringLiteral("t_attempt"), byteOf(0x0D4, 0));
    schedule.insert(QStringLiteral("t_pause"), byteOf(0x0D4, 1));
    addSchedule(schedule, QStringLiteral("t_"), 0x0D2, true);
    addSchedule(schedule, QStringLiteral("c_"), 0x0D3, false);
    doc.insert(QStringLiteral("schedule"), schedule);
}

void addNetwork(QJsonObject& doc) {
    // flags 0x0D give QoS 1, retain true and stat true.
    const uint8_t flags = byteOf(0x089);
    QJsonObject network;
    network.insert(QStringLiteral("QoS"), flags & 0x03);
    network.insert(QStringLiteral("retain"), bit(flags, 2));
    network.insert(QStringLiteral("stat"), bit(flags, 3));
    doc.insert(QStringLiteral("network"), network);
}

void addSensor(QJsonObject& doc, uint8_t model) {
    using T = EDeviceType;
    // TM80 gets no sensor key at all; any model outside the lists below gets an empty sensor
    // object.
    if (model == uint8_t(T::TM80))
        return;
    QJsonObject sensor;
    if (isModel(model, {T::TM40, T::TM40r2, T::TM50, T::TM50r2, T::TM60, T::TM70, T::TM70r2})) {
        const uint8_t hall = byteOf(0x069);
        // Each action takes two bits: hall 0x09 gives HalD "gen" and HalL "send".
        sensor.insert(QStringLiteral("HalD"), hallText(hall & 0x03));
        sensor.insert(QStringLiteral("HalL"), hallText((hall >> 2) & 0x03));
    }
    if (isModel(model, {T::TM50, T::TM50r2})) {
        const uint8_t loop = byteOf(0x04F);
        sensor.insert(QStringLiteral("curEn"), bit(loop, 1));
        sensor.insert(QStringLiteral("curEA"), bit(loop, 0));
        // Thresholds are stored in 0.01 mA and shown in mA: 200 becomes 2.0.
        sensor.insert(QStringLiteral("curL"), le16(bytesOf(0x055)) / 100.0);
        sensor.insert(QStringLiteral("curH"), le16(bytesOf(0x056)) / 100.0);
    }
    if (isModel(model, {T::TM50, T::TM50r2, T::TM70, T::TM70r2}))
        sensor.insert(QStringLiteral("warmUp"), byteOf(0x030));
    if (isModel(model, {T::TM70, T::TM70r2})) {
        const uint8_t r = byteOf(0x083);
        // Bit 4 is the overall switch, and bits 0-3 are the per-channel signal-wire and insulation
        // checks; the thresholds stay in kOhm as stored.
        sensor.insert(QStringLiteral("REn"), bit(r, 4));
        sensor.insert(QStringLiteral("RAW_En"), bit(r, 0));
        sensor.insert(QStringLiteral("RAI_En"), bit(r, 1));
        sensor.insert(QStringLiteral("RBW_En"), bit(r, 2));
        sensor.insert(QStringLiteral("RBI_En"), bit(r, 3));
        sensor.insert(QStringLiteral("RAI_Trh"), le16(bytesOf(0x084)));
        sensor.insert(QStringLiteral("RBI_Trh"), le16(bytesOf(0x085)));
    }
    doc.insert(QStringLiteral("sensor"), sensor);
}

// Sensor n's thresholds are the record at n - 1 in the block, whatever order
// the device shows its sensors in.
void addOneWire(QJsonObject& doc, uint8_t model) {
    using T = EDeviceType;
    // Other models get no oneWire key; when bit 0 of 0x0FB is clear, only owEn false is written.
    if (!isModel(model, {T::TM50, T::TM50r2, T::TM60, T::TM70, T::TM70r2, T::TM80}))
        return;
    QJsonObject oneWire;
    const bool on = bit(byteOf(0x0FB), 0);
    oneWire.insert(QStringLiteral("owEn"), on);
    if (on) {
        // The period is stored divided by five: 3 becomes 15 minutes.
        oneWire.insert(QStringLiteral("owPP"), byteOf(0x0FF) * 5);
        const uint8_t* block = bytesOf(0x0FA);
        for (int i = 0; i < kOneWireSensors; ++i) {
            const uint8_t* r = block + kOneWireRecordSize * i;
            const int n = i + 1;
            oneWire.insert(key("owM", n), oneWireModeText(r[3]));
            // Only mode 0 skips the thresholds; other mode bytes, even those shown as unknown,
            // list them as signed bytes.
            if (r[3] == 0)
                continue;
            oneWire.insert(key("owH", n), int(int8_t(r[0])));
            oneWire.insert(key("owL", n), int(int8_t(r[1])));
            oneWire.insert(key("owD", n), int(int8_t(r[2])));
        }
    }
    doc.insert(QStringLiteral("oneWire"), oneWire);
}

} // namespace

// The document is built from the store as it is now; the model only picks sections, and version is
// added last.
QJsonObject build(uint8_t model) {
    QJsonObject doc;
    addInputs(doc, model);
    addSchedules(doc);
    addNetwork(doc);
    addSensor(doc, model);
    addOneWire(doc, model);
    doc.insert(QStringLiteral("version"), kVersion);
    return doc;
}

QByteArray text(uint8_t model) {
    // Compact output has no indentation or line breaks.
    return QJsonDocument(build(model)).toJson(QJsonDocument::Compact);
}

QString timeZoneText(int16_t minutes) {
    const int hours = minutes / 60; // toward zero: -210 is -3 hours and 30 minutes
    // A zone less than an hour west has no hours to carry the minus sign.
    const QString sign = minutes >= 0 ? QStringLiteral("+")
                         : hours == 0 ? QStringLiteral("-")
                                      : QString();
    // Examples: 330 gives +05:30; -210 gives -3:30, with the sign coming from the number; and -30
    // gives -00:30, with the explicit sign.
    return QStringLiteral("%1%2:%3").arg(
        sign, QString::number(hours).rightJustified(2, QLatin1Char('0')),
        QString::number(std::abs(minutes % 60)).rightJustified(2, QLatin1Char('0')));
}

// Both period codes share the table in periodText.
QString collectionPeriodToString(uint8_t code) {
    return periodText(code);
}

QString transmissionPeriodToString(uint8_t code) {
    return periodText(code);
}

} // namespace SettingsJson
