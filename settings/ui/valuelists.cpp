/*
 * Fills the settings form's combo boxes with their shown texts and the values stored as item data.
 * refill builds a NamedWidgets for the window, then clears and refills each box it finds, skipping
 * any that is missing. Most boxes go through the fill helper over a constant table, while the
 * periods, network timeout, interface speed, answer timeout, sensor type and IP protocol lists are
 * built step by step. Word texts are marked in the ValueLists context and translated as they are
 * added, so refilling after a language change shows the new language. The model decides which
 * period, speed and protocol entries appear.
 */
#include "valuelists.h"

#include "devicetype.h"
#include "namedwidgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace ValueLists {

namespace {

// One combo entry: the text shown and the value stored as its item data.
struct Item {
    const char* text;
    int value;
};

// Uses the ValueLists context, the same one the tables' QT_TRANSLATE_NOOP marks use, so the marked
// texts are found.
QString tr(const char* text) {
    return QCoreApplication::translate("ValueLists", text);
}

// Word texts are translated; numbers and protocol names are shown as they are.
void fill(NamedWidgets& root, const char* name, const Item* items, int count, bool translate) {
    auto* combo = root.get<QComboBox>(name);
    if (!combo)
        return;
    // Clearing first lets refill run again without duplicating entries.
    combo->clear();
    for (int i = 0; i < count; ++i)
        combo->addItem(translate ? tr(items[i].text) : QString::fromUtf8(items[i].text),
                       items[i].value);
}

// Takes the count from the array type, so callers pass only the table.
template <int N>
void fill(NamedWidgets& root, const char* name, const Item (&items)[N], bool translate) {
    fill(root, name, items, N, translate);
}

// clang-format off
const Item kPeriods[] = {
    {QT_TRANSLATE_NOOP("ValueLists", "5 minutes"), 5}, {QT_TRANSLATE_NOOP("ValueLists", "15 minutes"), 6},
    {QT_TRANSLATE_NOOP("ValueLists", "30 minutes"), 7}, {QT_TRANSLATE_NOOP("ValueLists", "1 hour"), 1},
    {QT_TRANSLATE_NOOP("ValueLists", "2 hour"), 9}, {QT_TRANSLATE_NOOP("ValueLists", "3 hour"), 10},
    {QT_TRANSLATE_NOOP("ValueLists", "4 hour"), 11}, {QT_TRANSLATE_NOOP("ValueLists", "6 hours"), 2},
    {QT_TRANSLATE_NOOP("ValueLists", "12 hours"), 3}, {QT_TRANSLATE_NOOP("ValueLists", "24 hours"), 4},
};
// The water meter has no periods shorter than an hour, nor 2, 3 or 4 hours.
const int kWaterMeterPeriods[] = {1, 2, 3, 4};
// Each pattern ends with a space so the translated "days of the month" follows it directly.
const char* const kDayPatterns[] = {
    "2,4,6,8,10,12,14,16,18,20,22,24,26,28,30 ", "3,6,9,12,15,18,21,24,27,30 ",
    "4,8,12,16,20,24,28 ", "5,10,15,20,25,30 ", "6,12,18,24,30 ", "7,14,21,28 ", "8,16,24 ",
    "9,18,27 ", "10,20,30 ", "11,22 ", "12,24 ", "13,26 ", "14,28 ", "15,30 ",
};
// Values are offsets from UTC in minutes; for example, UTC+05:45 is 345.
const Item kTimeZones[] = {
    {"UTC-12:00", -720}, {"UTC-11:00", -660}, {"UTC-10:00", -600}, {"UTC-09:30", -570},
    {"UTC-09:00", -540}, {"UTC-08:00", -480}, {"UTC-07:00", -420}, {"UTC-06:00", -360},
    {"UTC-05:00", -300}, {"UTC-04:30", -270}, {"UTC-04:00", -240}, {"UTC-03:30", -210},
    {"UTC-03:00", -180}, {"UTC-02:00", -120}, {"UTC-01:00", -60},  {"UTC+00:00", 0},
    {"UTC+01:00", 60},   {"UTC+02:00", 120},  {"UTC+03:00", 180},  {"UTC+03:30", 210},
    {"UTC+04:00", 240},  {"UTC+04:30", 270},  {"UTC+05:00", 300},  {"UTC+05:30", 330},
    {"UTC+05:45", 345},  {"UTC+06:00", 360},  {"UTC+06:30", 390},  {"UTC+07:00", 420},
    {"UTC+08:00", 480},  {"UTC+08:30", 510},  {"UTC+09:00", 540},  {"UTC+09:30", 570},
    {"UTC+10:00", 600},  {"UTC+10:30", 630},  {"UTC+11:00", 660},  {"UTC+11:30", 690},
    {"UTC+12:00", 720},  {"UTC+13:00", 780},  {"UTC+14:00", 840},
};
// Shared by the field-detected and field-loss boxes.
const Item kHallActions[] = {
    {QT_TRANSLATE_NOOP("ValueLists", "Off"), 0},
    {QT_TRANSLATE_NOOP("ValueLists", "Generate record"), 1},
    {QT_TRANSLATE_NOOP("ValueLists", "Generate and send"), 2},
};
const Item kInterfaceTypes[] = {{"RS-232", 1}, {"RS-485", 2}};
// Values 10 and 11 lie outside the 1 to 7 range of kSpeeds, so both lists can share one box
// without clashing.
const Item kSlowSpeeds[] = {{"1200", 10}, {"2400", 11}};
const Item kSpeeds[] = {{"4800", 1},   {"9600", 2},   {"14400", 3}, {"19200", 4},
                        {"38400", 5},  {"57600", 6},  {"115200", 7}};
const Item kDataBits[] = {{QT_TRANSLATE_NOOP("ValueLists", "7 bit"), 1},
                          {QT_TRANSLATE_NOOP("ValueLists", "8 bit"), 2}};
const Item kStopBits[] = {{QT_TRANSLATE_NOOP("ValueLists", "1 stop bit"), 1},
                          {QT_TRANSLATE_NOOP("ValueLists", "2 stop bit"), 2}};
const Item kParity[] = {{QT_TRANSLATE_NOOP("ValueLists", "none"), 1},
                        {QT_TRANSLATE_NOOP("ValueLists", "even"), 2},
                        {QT_TRANSLATE_NOOP("ValueLists", "odd"), 3}};
// Shown with a translated "ms" unit; the stored value is the number alone.
const int kAnswerTimeouts[] = {100, 500, 1000, 3000, 5000};
const Item kModbusTimeouts[] = {{"100", 100},   {"500", 500},   {"1000", 1000},
                                {"3000", 3000}, {"5000", 5000}, {"10000", 10000}};
// The second sensor is a product name and stays as it is.
const Item kSensorTypes[] = {{QT_TRANSLATE_NOOP("ValueLists", "None"), 1}, {"СДВ \"НПК ВИП\"", 2}};
// Transparent is listed first; the value, not the position, is what gets stored.
const Item kOperationModes[] = {{QT_TRANSLATE_NOOP("ValueLists", "Transparent channel"), 2},
                                {QT_TRANSLATE_NOOP("ValueLists", "Collect data"), 1}};
const Item kPriorityModes[] = {{"LTE CAT NB2", 0}, {"GPRS", 1}};
const Item kOneWireTypes[] = {{"Dallas", 0},
                              {QT_TRANSLATE_NOOP("ValueLists", "Analogue"), 1},
                              {QT_TRANSLATE_NOOP("ValueLists", "Auto"), 2}};
// clang-format on

void fillPeriods(NamedWidgets& root, const char* name, uint8_t model) {
    auto* combo = root.get<QComboBox>(name);
    if (!combo)
        return;
    combo->clear();
    // For the water meter only the values in kWaterMeterPeriods are kept, which are 1, 6, 12 and
    // 24 hours, and day-of-month entries follow them.
    const bool waterMeter = model == static_cast<uint8_t>(EDeviceType::WTR);
    for (const Item& item : kPeriods) {
        if (waterMeter && std::find(std::begin(kWaterMeterPeriods), std::end(kWaterMeterPeriods),
                                    item.value) == std::end(kWaterMeterPeriods))
            continue;
        combo->addItem(tr(item.text), item.value);
    }
    if (!waterMeter)
        return;
    // Day entries continue the stored values after the highest period value, 11: the 14 patterns
    // take 12 to 25.
    int value = 12;
    for (const char* days : kDayPatterns)
        combo->addItem(QLatin1String(days) + tr("days of the month"), value++);
    // Single days 16 to 28 take values 26 to 38; for example, "20 day of the month" stores 30.
    for (int day = 16; day <= 28; ++day)
        combo->addItem(QString::number(day) + QLatin1Char(' ') + tr("day of the month"), value++);
}

} // namespace

void refill(QWidget* window, uint8_t model) {
    NamedWidgets root(window);
    fillPeriods(root, "CollectionPeriodBox", model);
    fillPeriods(root, "TransmissionPeriodBox", model);
    // colWhenOut gets every period whatever the model.
    fill(root, "colWhenOut", kPeriods, true);
    fill(root, "TimeZoneBox", kTimeZones, false);

    if (auto* timeout = root.get<QComboBox>("NetworkTimeoutBox")) {
        timeout->clear();
        // Minutes 1 to 10 are shown and seconds are stored: "3" stores 180.
        for (int minutes = 1; minutes <= 10; ++minutes)
            timeout->addItem(QString::number(minutes), minutes * 60);
    }
    fill(root, "hallFieldDetected", kHallActions, true);
    fill(root, "hallFieldLoss", kHallActions, true);
    fill(root, "InterfaceTypeBox", kInterfaceTypes, false);

    if (auto* speed = root.get<QComboBox>("InterfaceSpeedBox")) {
        speed->clear();
        // Only some models run their interface this slowly.
        if (isModel(model, {EDeviceType::TM60, EDeviceType::TM80, EDeviceType::TM60r2}))
            for (const Item& item : kSlowSpeeds)
                speed->addItem(QString::fromUtf8(item.text), item.value);
        // The standard speeds always follow; for the models tested above, 1200 and 2400 come
        // first.
        for (const Item& item : kSpeeds)
            speed->addItem(QString::fromUtf8(item.text), item.value);
    }
    // The Modbus speed box never gets the slow speeds.
    fill(root, "modbusSpeed", kSpeeds, false);
    fill(root, "InterfaceDataBitsBox", kDataBits, true);
    fill(root, "modbusDataBits", kDataBits, true);
    fill(root, "InterfaceStopBitsBox", kStopBits, true);
    fill(root, "modbusStopBits", kStopBits, true);
    fill(root, "InterfaceParityBox", kParity, true);
    fill(root, "modbusParity", kParity, true);

    if (auto* answer = root.get<QComboBox>("AnswerTimeoutBox")) {
        answer->clear();
        for (int ms : kAnswerTimeouts)
            answer->addItem(QString::number(ms) + QLatin1Char(' ') + tr("ms"), ms);
    }
    fill(root, "modbusAnswerTimeout", kModbusTimeouts, false);
    if (auto* sensor = root.get<QComboBox>("modbusSensorType")) {
        sensor->clear();
        // The first entry is translated; the second is kept as written.
        sensor->addItem(tr(kSensorTypes[0].text), kSensorTypes[0].value);
        sensor->addItem(QString::fromUtf8(kSensorTypes[1].text), kSensorTypes[1].value);
    }

    if (auto* protocol = root.get<QComboBox>("IpProtocolBox")) {
        protocol->clear();
        protocol->addItem(QStringLiteral("IPv4"), 1);
        protocol->addItem(QStringLiteral("IPv6"), 2);
        // Non-IP, value 3, is offered only for these models; SettingsInterlocks disables the MQTT
        // group when it is chosen.
        if (isModel(model, {EDeviceType::TM40r2, EDeviceType::TM50r2}))
            protocol->addItem(QStringLiteral("Non-IP"), 3);
    }
    fill(root, "operationModeComboBox", kOperationModes, true);
    fill(root, "gsmPriorityMode", kPriorityModes, false);
    fill(root, "oneWireSensorType", kOneWireTypes, true);
}

} // namespace ValueLists
