/*
 * Binds the settings form's widgets to records of SettingsTable in both directions. A static row
 * table maps each widget's object name to a record id, a decoding rule and the models it serves.
 * Records with several widgets or odd encodings (bands, warm-up, session timeout, DNS, slave
 * address) are handled by hand, and registered form parts handle the rest. toForm loads rows,
 * special records and parts, then marks the form shown. toStore, fired by each editor's signal
 * once connectEditors has wired them, writes back in the same order. m_shown keeps signals raised
 * by loading itself from writing half-loaded values back.
 */
#include "formbinding.h"

#include "devicetype.h"
#include "formpart.h"
#include "onewirethresholds.h"
#include "settingstable.h"
#include "utf8lengthvalidator.h"
#include "valuelists.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QWidget>

#include <cmath>

using SettingsTable::read;
using SettingsTable::write;

namespace {

using Rule = FormBinding::Rule;
using Models = FormBinding::Models;

// Read as signed, so a negative offset survives the round trip through int.
constexpr uint16_t kTimeZone = 0x037;

// Models whose Modbus is the extended one (and the alarm panel).
bool extendedModbusModel() {
    // True for the four models listed, which take the ExtendedModbus rows.
    return currentModelIs(
        {EDeviceType::TM80, EDeviceType::TM60, EDeviceType::TM60Gsm, EDeviceType::TM60r2});
}

// The width comes from the record size: one- and two-byte records are unsigned, all others read
// four unsigned bytes. The time zone alone reads as signed 16-bit, e.g. stored -60 stays -60.
int64_t readRow(uint16_t id) {
    const uint8_t size = SettingsTable::sizeOf(id);
    if (id == kTimeZone)
        return read<int16_t>(id);
    if (size == 1)
        return read<uint8_t>(id);
    if (size == 2)
        return read<uint16_t>(id);
    return read<uint32_t>(id);
}

void writeRow(uint16_t id, int64_t value) {
    write<uint32_t>(id, static_cast<uint32_t>(value));
}

// Reads width bits starting at bit shift of the first byte, e.g. shift 1 and width 3 read bits 1
// to 3.
int bitsOf(uint16_t id, int shift, int width) {
    return (read<uint8_t>(id) >> shift) & ((1 << width) - 1);
}

// Clears the field, then ORs in the value masked to it, so an over-wide value cannot spill into
// neighbouring bits. E.g. shift 2, width 2, value 5: 5 << 2 is 10100b, the mask 1100b keeps 0100b,
// so bits 2 and 3 become 01.
void setBits(uint16_t id, int shift, int width, int value) {
    const int mask = ((1 << width) - 1) << shift;
    const int byte = (read<uint8_t>(id) & ~mask) | ((value << shift) & mask);
    write<uint8_t>(id, static_cast<uint8_t>(byte));
}

// The value a widget holds, whatever kind it is.
int widgetValue(QWidget* w) {
    // A combo gives its item data, not its index; widget types not listed read 0.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentData().toInt();
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked() ? 1 : 0;
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->isChecked() ? 1 : 0;
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->value();
    return 0;
}

void setWidgetValue(QWidget* w, int value) {
    // Any other widget type, and a null widget, is left as it is.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(combo->findData(value)); // no item: no selection
    else if (auto* check = qobject_cast<QCheckBox*>(w))
        check->setChecked(value != 0);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setChecked(value != 0);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(value);
}

// The record's bytes up to the first NUL, decoded as UTF-8.
QString rowText(uint16_t id) {
    const QByteArray v = SettingsTable::valueBytes(id);
    const qsizetype end = v.indexOf('\0');
    return QString::fromUtf8(end < 0 ? v : v.left(end));
}

// Room for the text of a row: its last byte is the terminator.
int textBytesOf(uint16_t id) {
    // qMax keeps a zero-size record at 0 rather than -1.
    return qMax(0, int(SettingsTable::sizeOf(id)) - 1);
}

// What a line edit bound to the row shows for it.
QString shownRowText(uint16_t id) {
    // storeText compares an edit's text with this to tell whether the user changed anything.
    return Utf8LengthValidator::fitted(rowText(id), textBytesOf(id));
}

// Box i sets bit i of the band mask; FieldChanges builds the same names from "bandCheckBox%1".
const char* const kBands[] = {"bandCheckBox0", "bandCheckBox1", "bandCheckBox2",
                              "bandCheckBox3", "bandCheckBox4", "bandCheckBox5"};
constexpr uint16_t kBandMask = 0x05E;
constexpr uint16_t kWarmUp = 0x030;
constexpr uint16_t kSessionTimeout = 0x088;
constexpr uint16_t kDns = 0x101;
constexpr uint16_t kSlaveId = 0x05B;

} // namespace

// Built once, on first use. Columns: widget name, record id, rule, shift, width, models; shift and
// width matter only for Bits. One record may feed several widgets, e.g. 0x089 packs QoS (bits
// 0-1), retain, network statistics, topic enable, the DNS switch, acknowledgement and time update
// into its eight bits. On the TM-60 r2 both the ExtendedModbus and the PollingBlocks rows apply to
// 0x097, 0x098 and 0x13E; stores run in table order, so the "_2" page's values are the ones kept.
const QList<FormBinding::Row>& FormBinding::rows() {
    // clang-format off
    static const QList<Row> table{
        {"NetworkTimeoutBox",       0x06B, Rule::Data,     0, 0, Models::All},
        {"hallFieldDetected",       0x069, Rule::Bits,     0, 2, Models::All},
        {"hallFieldLoss",           0x069, Rule::Bits,     2, 2, Models::All},
        {"CollectionPeriodBox",     0x031, Rule::Data,     0, 0, Models::All},
        {"TransmissionPeriodBox",   0x010, Rule::Data,     0, 0, Models::All},
        {"TimeZoneBox",             0x037, Rule::Data,     0, 0, Models::All},
        {"ApnTextBox",              0x04A, Rule::Text,     0, 0, Models::All},
        {"UsernameTextBox",         0x04B, Rule::Text,     0, 0, Models::All},
        {"PasswordTextBox",         0x04C, Rule::Text,     0, 0, Models::All},
        {"IpProtocolBox",           0x04D, Rule::Data,     0, 0, Models::All},
        {"KM1MQTTBrockerIp",        0x042, Rule::Text,     0, 0, Models::All},
        {"KM1MQTTTopicName",        0x044, Rule::Text,     0, 0, Models::All},
        {"KM1MQTTClientName",       0x045, Rule::Text,     0, 0, Models::All},
        {"mqttUsername",            0x07E, Rule::Text,     0, 0, Models::All},
        {"mqttPassword",            0x07F, Rule::Text,     0, 0, Models::All},
        {"KM1MQTTBrockerPort",      0x043, Rule::PortText, 0, 0, Models::All},
        {"settingsMqttIp",          0x0ED, Rule::Text,     0, 0, Models::All},
        {"settingsMqttTopic",       0x0EF, Rule::Text,     0, 0, Models::All},
        {"settingsMqttUser",        0x0F0, Rule::Text,     0, 0, Models::All},
        {"settingsMqttPassword",    0x0F1, Rule::Text,     0, 0, Models::All},
        {"settingsMqttPort",        0x0EE, Rule::PortText, 0, 0, Models::All},
        {"settingsTopicEnable",     0x089, Rule::Bits,     4, 1, Models::All},
        {"Activate8vCheckBox",      0x06A, Rule::Flag,     0, 0, Models::All},
        {"InterfaceTypeBox",        0x068, Rule::Data,     0, 0, Models::All},
        {"InterfaceSpeedBox",       0x014, Rule::Data,     0, 0, Models::All},
        {"InterfaceDataBitsBox",    0x022, Rule::Data,     0, 0, Models::All},
        {"InterfaceParityBox",      0x025, Rule::Data,     0, 0, Models::All},
        {"InterfaceStopBitsBox",    0x023, Rule::Data,     0, 0, Models::All},
        {"AnswerTimeoutBox",        0x015, Rule::Data,     0, 0, Models::All},
        {"gsmPriorityMode",         0x0AA, Rule::Data,     0, 0, Models::All},
        {"sendDataThreshold",       0x04F, Rule::Bits,     0, 1, Models::All},
        {"enableCLoop",             0x04F, Rule::Bits,     1, 1, Models::All},
        {"currentLowThresholdDoubleSpinBox",  0x055, Rule::Hundredths, 0, 0, Models::All},
        {"currentHighThresholdDoubleSpinBox", 0x056, Rule::Hundredths, 0, 0, Models::All},
        {"rThresholdA",             0x084, Rule::Value,    0, 0, Models::All},
        {"rThresholdB",             0x085, Rule::Value,    0, 0, Models::All},
        {"awCheckBox",              0x083, Rule::Bits,     0, 1, Models::All},
        {"aiCheckBox",              0x083, Rule::Bits,     1, 1, Models::All},
        {"bwCheckBox",              0x083, Rule::Bits,     2, 1, Models::All},
        {"biCheckBox",              0x083, Rule::Bits,     3, 1, Models::All},
        {"enableResistanceControl", 0x083, Rule::Bits,     4, 1, Models::All},
        {"operationModeComboBox",   0x087, Rule::Data,     0, 0, Models::All},
        {"qosSpinBox",              0x089, Rule::Bits,     0, 2, Models::All},
        {"retainCheckBox",          0x089, Rule::Bits,     2, 1, Models::All},
        {"netStatCheckBox",         0x089, Rule::Bits,     3, 1, Models::All},
        {"dnsGroupBox",             0x089, Rule::Bits,     5, 1, Models::All},
        {"ackSettingChange",        0x089, Rule::Bits,     6, 1, Models::All},
        {"updateTimeFromOp",        0x089, Rule::Bits,     7, 1, Models::All},
        {"colWhenOut",              0x04E, Rule::Data,     0, 0, Models::All},
        {"ext1WireEnable",          0x0FB, Rule::Bits,     0, 1, Models::All},
        {"oneWireSensorType",       0x0FB, Rule::Bits,     1, 3, Models::All},
        {"oneWirePeriod",           0x0FF, Rule::Fifths,   0, 0, Models::All},
        {"mqttSubscribePeriod",     0x100, Rule::Value,    0, 0, Models::All},
        // Modbus and alarm panel of the models with the extended Modbus
        {"extModbusEnable",         0x097, Rule::Bits,     0, 1, Models::ExtendedModbus},
        {"modbusUse8V",             0x097, Rule::Bits,     1, 1, Models::ExtendedModbus},
        {"modbusWarmUp",            0x098, Rule::Value,    0, 0, Models::ExtendedModbus},
        {"modBusAttempts",          0x13E, Rule::Value,    0, 0, Models::ExtendedModbus},
        {"bolidEnable",             0x0E4, Rule::Flag,     0, 0, Models::ExtendedModbus},
        {"bolidAddress",            0x0E1, Rule::Value,    0, 0, Models::ExtendedModbus},
        {"bolidPollingPeriod",      0x0E2, Rule::Value,    0, 0, Models::ExtendedModbus},
        {"bolidAlarmLevel",         0x0E3, Rule::Value,    0, 0, Models::ExtendedModbus},
        // the TM-60 r2 keeps these on its second Modbus page
        {"modBusAttempts_2",        0x13E, Rule::Value,    0, 0, Models::PollingBlocks},
        {"modbusExtEnabled",        0x097, Rule::Bits,     0, 1, Models::PollingBlocks},
        {"modbusUse8V_2",           0x097, Rule::Bits,     1, 1, Models::PollingBlocks},
        {"modbusWarmUp_2",          0x098, Rule::Value,    0, 0, Models::PollingBlocks},
        // the simple Modbus line
        {"modbusSpeed",             0x05C, Rule::Data,     0, 0, Models::SimpleModbus},
        {"modbusParity",            0x06F, Rule::Data,     0, 0, Models::SimpleModbus},
        {"modbusDataBits",          0x06D, Rule::Data,     0, 0, Models::SimpleModbus},
        {"modbusStopBits",          0x06E, Rule::Data,     0, 0, Models::SimpleModbus},
        {"modbusAnswerTimeout",     0x070, Rule::Data,     0, 0, Models::SimpleModbus},
        {"modbusSensorType",        0x079, Rule::Data,     0, 0, Models::SimpleModbus},
    };
    // clang-format on
    return table;
}

// Only Text rows bound to a QLineEdit get the byte-count validator; a missing widget is skipped.
FormBinding::FormBinding(QWidget* root, QObject* parent)
    : QObject(parent), m_root(root), m_widgets(root) {
    // Text rows count UTF-8 bytes, not characters: an edit never shows more
    // than its row can hold.
    for (const Row& row : rows())
        if (row.rule == Rule::Text)
            if (auto* edit = qobject_cast<QLineEdit*>(widget(row.widget)))
                edit->setValidator(new Utf8LengthValidator(textBytesOf(row.id), edit));
    // The slave address is a number of at most three digits; above 255 is
    // brought down when it is stored.
    if (auto* slave = qobject_cast<QLineEdit*>(widget("modbusSlaveId")))
        slave->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,3}")), slave));
}

// Resolves a name through m_widgets and may return null, which every caller checks.
QWidget* FormBinding::widget(const char* name) {
    return m_widgets.get(name);
}

// The writing flag matters only for SimpleModbus: on extended models those widgets still load, but
// they are never stored or compared. Any value outside the enum gives false.
bool FormBinding::appliesTo(Models models, bool writing) {
    switch (models) {
    case Models::All:
        return true;
    case Models::ExtendedModbus:
        return extendedModbusModel();
    case Models::PollingBlocks:
        return currentModelIs({EDeviceType::TM60r2});
    case Models::SimpleModbus:
        return !writing || !extendedModbusModel();
    }
    return false;
}

// ---- form -> store -------------------------------------------------------------

void FormBinding::storeText(uint16_t id, const QString& text) {
    // An unknown record has no bytes and nothing is written.
    uint8_t* row = SettingsTable::valueOf(id);
    const uint8_t size = SettingsTable::sizeOf(id);
    if (!row)
        return;
    // A text shown as the row holds it leaves the row untouched: bytes that
    // are not UTF-8 would not survive a round trip through the edit.
    if (text == shownRowText(id))
        return;
    // Zeroing first pads a shorter text with NULs. With the size check below, an over-long text
    // leaves the record empty instead of keeping the old value; e.g. a 33-byte record holds at
    // most 32 bytes of text.
    std::memset(row, 0, size);
    const QByteArray bytes = text.toUtf8();
    // A text that leaves no room for its terminator is not stored at all.
    if (bytes.size() < size)
        std::memcpy(row, bytes.constData(), size_t(bytes.size()));
}

// Four numbers of 0 to 255, or the address is 0.0.0.0: the input mask lets an
// unfinished address through with empty parts, and a part above 255 must not
// wrap into another server's address.
void FormBinding::storeDns(uint16_t id, int offset, const QString& text) {
    uint8_t* row = SettingsTable::valueOf(id);
    const QStringList parts = text.split(QLatin1Char('.'));
    uint8_t bytes[4] = {0, 0, 0, 0};
    bool valid = parts.size() == 4;
    for (int i = 0; valid && i < 4; ++i) {
        bool ok = false;
        const uint value = parts.at(i).trimmed().toUInt(&ok);
        valid = ok && value <= 255;
        // A failing part's byte is still set here, but the loop below discards all four once valid
        // is false.
        bytes[i] = static_cast<uint8_t>(value);
    }
    for (int i = 0; i < 4; ++i)
        row[offset + i] = valid ? bytes[i] : 0;
}

// Examples: "" gives "0", "007" gives "0" (a leading zero with more digits), "300" and "1234" give
// "255", and "42" stays "42".
QString FormBinding::normalisedSlaveId(const QString& text) {
    // What is not a decimal number (nothing, or text put in past the
    // validator) is address 0, and the field says so.
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
    if (!number.match(text).hasMatch())
        return QStringLiteral("0");
    if (text.startsWith(QLatin1Char('0')) && text.size() > 1)
        return QStringLiteral("0");
    if (text.size() > 3 || text.toUInt() > 255)
        return QStringLiteral("255");
    return text;
}

void FormBinding::storeRow(const Row& row) {
    QWidget* w = widget(row.widget);
    if (!w || !appliesTo(row.models, true))
        return;
    switch (row.rule) {
    case Rule::Data:
        // A combo with no selection (its stored value had no item) leaves the record as it was; a
        // Data row on any other widget writes nothing.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->currentIndex() >= 0)
            writeRow(row.id, combo->currentData().toInt());
        break;
    case Rule::Bits:
        // The same holds for a bit field edited in a combo; switches and spin boxes go through
        // widgetValue.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->currentIndex() < 0)
            break;
        setBits(row.id, row.shift, row.width, widgetValue(w));
        break;
    case Rule::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            storeText(row.id, edit->text());
        break;
    case Rule::PortText:
        // Port 0 is no port: the row stays an empty text, as it was shown.
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            storeText(row.id, spin->value() == 0 ? QString() : spin->text());
        break;
    case Rule::Flag:
    case Rule::Value:
        // A Flag writes 0 or 1 from its switch; a Value writes the widget's integer as it is.
        writeRow(row.id, widgetValue(w));
        break;
    case Rule::Hundredths:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(w))
            writeRow(row.id, std::lround(spin->value() * 100.0)); // half away from zero
        break;
    case Rule::Fifths:
        // Integer division, e.g. 62 stores 12, which loads back as 60.
        writeRow(row.id, widgetValue(w) / 5);
        break;
    }
}

void FormBinding::storeSpecial() {
    // The byte is rebuilt from all six boxes; a missing box counts as unchecked, and bits 6 and 7
    // are always written as 0.
    uint8_t bands = 0;
    for (int i = 0; i < 6; ++i)
        if (auto* box = qobject_cast<QCheckBox*>(widget(kBands[i])); box && box->isChecked())
            bands |= uint8_t(1 << i);
    write<uint8_t>(kBandMask, bands);

    // The resistance models keep the warm-up time on their own page.
    const bool resistance = currentModelIs({EDeviceType::TM70, EDeviceType::TM70r2});
    if (auto* spin = qobject_cast<QSpinBox*>(widget(resistance ? "startupTime_2" : "startupTime")))
        write<uint8_t>(kWarmUp, static_cast<uint8_t>(spin->value()));

    auto* sesCheck = qobject_cast<QCheckBox*>(widget("sesTimeoutCheckBox"));
    auto* sesSpin = qobject_cast<QSpinBox*>(widget("sesTimeoutSpinBox"));
    // Zero stands for the switch being off; the spin box's minutes are kept only while it is
    // checked.
    if (sesCheck && sesSpin)
        write<uint16_t>(kSessionTimeout,
                        static_cast<uint16_t>(sesCheck->isChecked() ? sesSpin->value() : 0));

    if (auto* main = qobject_cast<QLineEdit*>(widget("mainDnsEdit")))
        storeDns(kDns, 0, main->text());
    if (auto* alt = qobject_cast<QLineEdit*>(widget("altDnsEdit")))
        storeDns(kDns, 4, alt->text());

    if (auto* slave = qobject_cast<QLineEdit*>(widget("modbusSlaveId"))) {
        // The field is rewritten with the normalised text on every model, even where the address
        // is not stored.
        slave->setText(normalisedSlaveId(slave->text()));
        if (appliesTo(Models::SimpleModbus, true))
            write<uint8_t>(kSlaveId, static_cast<uint8_t>(slave->text().toUInt()));
    }
}

void FormBinding::applyEnabling() {
    // The Modbus settings are enabled exactly when the 1-Wire group is disabled.
    if (auto* modbus = widget("modbusSettings"))
        if (QWidget* oneWire = widget("OneWireGroupBox"))
            modbus->setEnabled(!oneWire->isEnabled());
    // The polling period matters only when some 1-Wire sensor has a mode on.
    const bool anyMode = OneWireThresholds::anyModeOn();
    for (const char* name : {"oneWirePollingLabel", "oneWirePeriod"})
        if (QWidget* w = widget(name))
            w->setEnabled(anyMode);
}

void FormBinding::toStore() {
    // Ignored until toForm has finished, so change signals fired while loading do not write back.
    if (!m_shown)
        return;
    // m_beforeUse is an optional hook that runs before any store access, in both directions.
    if (m_beforeUse)
        m_beforeUse();
    // Rows first, then the special records, then the parts: where two of them write the same
    // bytes, the later write stays.
    for (const Row& row : rows())
        storeRow(row);
    storeSpecial();
    for (const Part& p : m_parts)
        if (appliesTo(p.models, true))
            p.part->storeToStore();
    // Enabling is refreshed after every store, so a 1-Wire mode change reaches the polling
    // period's widgets at once.
    applyEnabling();
}

// ---- store -> form -------------------------------------------------------------

void FormBinding::loadRow(const Row& row) {
    QWidget* w = widget(row.widget);
    // Loading asks with writing unset, so simple-Modbus widgets are filled on every model.
    if (!w || !appliesTo(row.models, false))
        return;
    switch (row.rule) {
    case Rule::Data:
        // A value with no matching item leaves the combo unselected, and storeRow then skips the
        // row, so the record is kept.
        setWidgetValue(w, static_cast<int>(readRow(row.id)));
        break;
    case Rule::Bits:
        setWidgetValue(w, bitsOf(row.id, row.shift, row.width));
        break;
    case Rule::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(rowText(row.id));
        break;
    case Rule::PortText:
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            spin->setValue(rowText(row.id).toInt());
        break;
    case Rule::Flag:
        // Only exactly 1 checks the switch.
        setWidgetValue(w, readRow(row.id) == 1 ? 1 : 0);
        break;
    case Rule::Value:
        setWidgetValue(w, static_cast<int>(readRow(row.id)));
        break;
    case Rule::Hundredths:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(w))
            spin->setValue(readRow(row.id) / 100.0);
        break;
    case Rule::Fifths:
        // E.g. a stored 12 shows as 60.
        setWidgetValue(w, static_cast<int>(readRow(row.id)) * 5);
        break;
    }
}

void FormBinding::loadSpecial() {
    const uint8_t bands = read<uint8_t>(kBandMask);
    for (int i = 0; i < 6; ++i)
        if (auto* box = qobject_cast<QCheckBox*>(widget(kBands[i])))
            box->setChecked(bands & (1 << i));

    const uint8_t warmUp = read<uint8_t>(kWarmUp);
    // Both warm-up spin boxes are filled; storeSpecial reads back only the one for the current
    // model.
    for (const char* name : {"startupTime", "startupTime_2"})
        setWidgetValue(widget(name), warmUp);

    const uint16_t session = read<uint16_t>(kSessionTimeout);
    // A zero timeout unchecks the switch and sets the spin box to 0 as well.
    setWidgetValue(widget("sesTimeoutCheckBox"), session != 0 ? 1 : 0);
    setWidgetValue(widget("sesTimeoutSpinBox"), session);

    const uint8_t* dns = SettingsTable::valueOf(kDns);
    // Prints four bytes as unsigned dotted decimal: main from offset 0, alternate from offset 4.
    const auto dnsText = [dns](int offset) {
        return QStringLiteral("%1.%2.%3.%4")
            .arg(dns[offset])
            .arg(dns[offset + 1])
            .arg(dns[offset + 2])
            .arg(dns[offset + 3]);
    };
    if (auto* main = qobject_cast<QLineEdit*>(widget("mainDnsEdit")))
        main->setText(dnsText(0));
    if (auto* alt = qobject_cast<QLineEdit*>(widget("altDnsEdit")))
        alt->setText(dnsText(4));

    if (auto* slave = qobject_cast<QLineEdit*>(widget("modbusSlaveId")))
        slave->setText(QString::number(read<uint8_t>(kSlaveId)));
}

void FormBinding::toForm() {
    if (m_beforeUse)
        m_beforeUse();
    // Kept false across the whole load, so every change signal a setter fires reaches toStore and
    // returns early.
    m_shown = false;
    for (const Row& row : rows())
        loadRow(row);
    loadSpecial();
    for (const Part& p : m_parts)
        if (appliesTo(p.models, false))
            p.part->loadFromStore();
    applyEnabling();
    // From here on, user edits reach the store.
    m_shown = true;
}

void FormBinding::refillValueLists(uint8_t model) {
    // Rebuilding the value lists can change combo selections and fire their signals; with m_shown
    // false these are ignored, and toForm then reselects every value from the store.
    m_shown = false;
    ValueLists::refill(m_root, model);
    toForm();
}

// Each call adds connections, so calling it twice on the same pages would run toStore twice per
// change.
void FormBinding::connectEditors(QWidget* pages) {
    for (QWidget* w : pages->findChildren<QWidget*>())
        connectEditor(w);
}

void FormBinding::connectEditor(QWidget* w) {
    // currentIndexChanged fires on changes made by code as well, which is why m_shown must guard
    // toStore.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The production page's model list is not a setting.
        if (combo->objectName() != QLatin1String("DeviceModelForTest"))
            connect(combo, &QComboBox::currentIndexChanged, this, &FormBinding::toStore);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Line edits inside spin boxes report through their spin box.
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            connect(edit, &QLineEdit::editingFinished, this, &FormBinding::toStore);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        // Spin boxes report once editing finishes, not on each step.
        connect(spin, &QAbstractSpinBox::editingFinished, this, &FormBinding::toStore);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        // Check boxes report every state change, including ones set by loading.
        connect(check, &QCheckBox::stateChanged, this, &FormBinding::toStore);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        // A checkable group is a switch too.
        if (group->isCheckable())
            connect(group, &QGroupBox::toggled, this, &FormBinding::toStore);
    }
}
