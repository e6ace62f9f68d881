/*
 * Writes the device state held in the settings store into the labels of the state and device
 * pages. update() runs the show steps in a fixed order; each reads rows with SettingsTable::read
 * or valueBytes, formats them, often through StateTexts, and writes them by label name. Labels are
 * looked up under the root on first use and then cached, including those not found, and a missing
 * label is skipped. Hooks let the owner supply the model text and the connection state, request a
 * clock sync, and refresh other widgets after the temperatures and the measurements. In some steps
 * an out-of-range code leaves the label's earlier text.
 */
#include "statedisplay.h"

#include "onewireorder.h"
#include "settingstable.h"
#include "statetexts.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcState, "orvo.state")

using SettingsTable::read;
using SettingsTable::valueBytes;

namespace {

// %1 takes an RGB triple from colourOf, so the status label's background shows red, green or
// yellow.
const char* const kResistanceStyle =
    "QLabel { background-color: rgb(%1); padding: 5px; border-radius: 5px;}";

// Returns the components as text for the style sheet; a Status outside the three cases gives an
// empty string.
const char* colourOf(StateTexts::Status s) {
    switch (s) {
    case StateTexts::Status::Red:
        return "250, 128, 114";
    case StateTexts::Status::Green:
        return "0, 255, 127";
    case StateTexts::Status::Yellow:
        return "255, 215, 0";
    }
    return "";
}

// Signal icons are built on first use and kept for the run.
const QPixmap& levelIcon(int level) {
    static QHash<int, QPixmap> icons;
    // Filled once, with levels 1 to 4 taken from the resource icons signal1 to signal4.
    if (icons.isEmpty())
        for (int i = 1; i <= 4; ++i)
            icons.insert(i, QPixmap(QStringLiteral(":/icons/signal%1.png").arg(i)));
    // Any other level returns this null pixmap, which setPixmapScaled turns into a cleared label.
    static const QPixmap none;
    auto it = icons.constFind(level);
    return it == icons.constEnd() ? none : *it;
}

// Hands the row's bytes to StateTexts::textOrMissing to get the display text.
QString textOf(uint16_t id) {
    return StateTexts::textOrMissing(valueBytes(id));
}

} // namespace

StateDisplay::StateDisplay(QWidget* root, Hooks hooks, QObject* parent)
    : QObject(parent), m_root(root), m_hooks(std::move(hooks)) {}

// Lookups are cached by name, null results too, so a label not found on the first call is never
// searched for again.
QLabel* StateDisplay::label(const char* name) {
    auto it = m_labels.constFind(name);
    if (it != m_labels.constEnd())
        return *it;
    auto* l = m_root->findChild<QLabel*>(QLatin1String(name));
    m_labels.insert(name, l);
    return l;
}

void StateDisplay::setText(const char* name, const QString& text) {
    if (QLabel* l = label(name))
        l->setText(text);
}

void StateDisplay::setPixmapScaled(QLabel* target, const QPixmap& pixmap) {
    if (pixmap.isNull()) {
        target->clear();
        return;
    }
    // Scaled to the label's size at this moment, keeping the aspect ratio; a later resize of the
    // label does not rescale it.
    target->setPixmap(pixmap.scaled(target->width(), target->height(), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation));
}

void StateDisplay::setIcon(const char* name, int level) {
    if (QLabel* l = label(name)) {
        // Level 0 clears the icon directly, without going through levelIcon.
        if (level == 0)
            l->clear();
        else
            setPixmapScaled(l, levelIcon(level));
    }
}

void StateDisplay::update() {
    qCDebug(lcState) << "Device state received";
    showIdentity();
    showClock();
    showCountersAndRadio();
    showRegistration();
    showCellData();
    showTemperatures();
    showInputsAndPower();
    showResistance();
    showMeasurements();
    showWaterMeter();
    // Logs the bytes of row 0x482 as unsigned decimals; for example, bytes 01 0A give "1 10 ".
    QString sensors;
    for (char b : valueBytes(0x482))
        sensors += QString::number(uint8_t(b)) + QLatin1Char(' ');
    qCDebug(lcState) << "sensors:" << sensors;
}

void StateDisplay::showIdentity() {
    if (m_hooks.modelText)
        setText("DevModelLabel", m_hooks.modelText());
    setText("FirmwareVerLabel", textOf(0x3F1));
    setText("ModemFmwLabel", textOf(0x427));
    setText("ImeiLabel", textOf(0x428));
    setText("IccSimLabel", textOf(0x429));
    setText("ImsiSimLabel", textOf(0x42A));
    setText("modemModelLabel", textOf(0x442));
}

void StateDisplay::showClock() {
    const uint32_t deviceTime = read<uint32_t>(0x3F0);
    setText("DeviceTimeLabel", StateTexts::deviceTime(deviceTime));
    // Positive when the device clock is behind the PC. For example, PC at 1 000 000 s and device
    // at 980 000 s gives a drift of 20 000, which is past the 15 000 s tolerance.
    const int64_t drift = QDateTime::currentSecsSinceEpoch() - int64_t(deviceTime);
    // An empty connected hook counts as not connected. A sync is requested for drift in either
    // direction, and only while connected.
    const bool connected = m_hooks.connected && m_hooks.connected();
    if (connected && (drift > kClockToleranceS || drift < -kClockToleranceS) &&
        m_hooks.requestTimeSync)
        m_hooks.requestTimeSync();
}

void StateDisplay::showCountersAndRadio() {
    // The same record count goes into two labels.
    const QString records = QString::number(read<uint32_t>(0x436));
    setText("BbRecordsLabel", records);
    setText("bbCountLabel", records);
    setText("uidLabel", valueBytes(0x449).toHex().toUpper());
    setText("ConnectionTimeLabel", StateTexts::connectionTime(read<uint32_t>(0x437)));
    setText("WarrantyPacketsLabel", QString::number(read<uint32_t>(0x406)));

    const uint8_t csq = read<uint8_t>(0x40C);
    // A CSQ of 99 is shown as the missing text, and its icon level is then derived from that text.
    const QString csqText = csq == 99 ? StateTexts::missing() : QString::number(csq);
    setText("SqLabel", csqText);
    setIcon("sqQuality", StateTexts::signalLevel(StateTexts::Radio::Csq, csqText));

    // Registration state 6 is the GSM entry of showRegistration's table; RSSI then uses the GSM
    // scale.
    const bool gsm = read<uint8_t>(0x40B) == 6;
    struct RadioRow {
        const char* valueLabel;
        uint16_t id;
        const char* iconLabel;
        StateTexts::Radio kind;
    };
    // Each row feeds a value label from its id and an icon from the level that
    // StateTexts::signalLevel gives for that text.
    const RadioRow rows[] = {
        {"RsrqLabel", 0x43F, "rsrqQuality", StateTexts::Radio::Rsrq},
        {"RsrpLabel", 0x43E, "rsrpQuality", StateTexts::Radio::Rsrp},
        {"RssiLabel", 0x440, "rssiQuality",
         gsm ? StateTexts::Radio::RssiGsm : StateTexts::Radio::Rssi},
        {"SnrLabel", 0x441, "snrQuality", StateTexts::Radio::Snr},
    };
    for (const RadioRow& r : rows) {
        const QString text = textOf(r.id);
        setText(r.valueLabel, text);
        setIcon(r.iconLabel, StateTexts::signalLevel(r.kind, text));
    }
}

void StateDisplay::showRegistration() {
    struct Registration {
        const char* text;
        const char* suffix;
        const char* icon;
    };
    // Indexed by the registration state row. The texts are marked in the StateDisplay context so
    // that tr() below finds them, while the access-technology suffix stays untranslated.
    static const Registration states[] = {
        {QT_TRANSLATE_NOOP("StateDisplay", "Unknown state"), "", "://icons/credstate.png"},
        {QT_TRANSLATE_NOOP("StateDisplay", "Sleep mode"), "", "://icons/cgreystate.png"},
        {QT_TRANSLATE_NOOP("StateDisplay", "Registration denied"), "", "://icons/credstate.png"},
        {QT_TRANSLATE_NOOP("StateDisplay", "Searching..."), "", "://icons/corangestate.png"},
        {QT_TRANSLATE_NOOP("StateDisplay", "Registered"), " (LTE Cat.M1)",
         "://icons/cgreenstate.png"},
        {QT_TRANSLATE_NOOP("StateDisplay", "Registered"), " (LTE Cat.NB2)",
         "://icons/cgreenstate.png"},
        {QT_TRANSLATE_NOOP("StateDisplay", "Registered"), " (GSM)", "://icons/cgreenstate.png"},
    };
    const uint8_t state = read<uint8_t>(0x40B);
    // Seven entries, so only codes 0 to 6 are shown.
    if (state >= sizeof states / sizeof states[0])
        return; // an unknown code leaves what was shown
    const Registration& r = states[state];
    setText("connectionStateTxt", tr(r.text) + QLatin1String(r.suffix));
    if (QLabel* img = label("connectionStateImg"))
        setPixmapScaled(img, QPixmap(QLatin1String(r.icon)));
}

void StateDisplay::showCellData() {
    setText("MccLabel", textOf(0x438));
    setText("MncLabel", textOf(0x439));
    setText("TacLabel", textOf(0x43A));
    setText("CidLabel", textOf(0x43B));
    setText("LocalIpLabel", textOf(0x43D));
    const uint8_t band = read<uint8_t>(0x43C);
    // Band 255 shows the missing text.
    setText("BandLabel", band == 255 ? StateTexts::missing() : QString::number(band));
}

void StateDisplay::showTemperatures() {
    // One text per place in the current 1-Wire order; an empty place is looked up as sensor 0xFF.
    const OneWireOrder::Places order = OneWireOrder::current();
    const QByteArray temperatures = valueBytes(0x40F);
    QStringList texts;
    for (int sensor : order)
        texts.append(StateTexts::oneWireTemperature(
            sensor == OneWireOrder::kEmpty ? uint8_t(0xFF) : uint8_t(sensor), temperatures));
    // The hook runs after the texts are built and before the labels are written.
    if (m_hooks.afterTemperatures)
        m_hooks.afterTemperatures();
    // Slots 0 to 9 go to labels KM1Temperature1 to KM1Temperature10, so the order must give at
    // least ten places.
    for (int slot = 0; slot < 10; ++slot)
        setText(QByteArray("KM1Temperature" + QByteArray::number(slot + 1)).constData(),
                texts.at(slot));
}

void StateDisplay::showInputsAndPower() {
    const struct {
        const char* label;
        uint16_t id;
    } counters[] = {{"Input1PulseCntLabel", 0x3FC}, {"Input2PulseCntLabel", 0x3FD},
                    {"Input3PulseCntLabel", 0x3FE}, {"Input4PulseCntLabel", 0x3FF},
                    {"Input5PulseCntLabel", 0x42D}, {"Input6PulseCntLabel", 0x42E}};
    for (const auto& c : counters)
        setText(c.label, QString::number(read<uint32_t>(c.id)));
    setText("TemperatureLabel", QString::number(read<int8_t>(0x3FA)));
    setText("HallStateLabel", QString::number(read<uint8_t>(0x42C)));
    setText("BatteryLevelLabel", QString::number(read<uint8_t>(0x3FB)));
    // One voltage reading is shown on both pages.
    const QString voltage = QString::number(read<uint16_t>(0x42B));
    setText("BatteryVoltageLabel", voltage);
    setText("powerVoltage", voltage);
    const uint8_t output = read<uint8_t>(0x448);
    // Only 0 and 1 change the 8 V output label; any other value leaves its earlier text.
    if (output == 0)
        setText("output8VLabel", tr("disabled"));
    else if (output == 1)
        setText("output8VLabel", tr("enabled"));
}

void StateDisplay::showResistance() {
    // Writes a channel's value and its translated status, substituting statusArg for %1 when it is
    // not negative, and colours the status label by the channel's colour.
    const auto show = [this](const char* valueLabel, const char* statusLabel,
                             const StateTexts::ChannelText& t) {
        setText(valueLabel, t.value);
        QString status = tr(t.status.toUtf8().constData());
        if (t.statusArg >= 0)
            status = status.arg(t.statusArg);
        setText(statusLabel, status);
        if (QLabel* l = label(statusLabel))
            l->setStyleSheet(
                QString::fromLatin1(kResistanceStyle).arg(QLatin1String(colourOf(t.colour))));
    };
    // Rows 0x432 and 0x434 are read as 16-bit insulation values; rows 0x433 and 0x435 are read as
    // 8-bit signal-wire values.
    show("Input1ResistLabel", "ra1Label", StateTexts::insulation(read<uint16_t>(0x432)));
    show("Input3ResistLabel", "rb1Label", StateTexts::insulation(read<uint16_t>(0x434)));
    show("Input2ResistLabel", "ra2Label", StateTexts::signalWire(read<uint8_t>(0x433)));
    show("Input4ResistLabel", "rb2Label", StateTexts::signalWire(read<uint8_t>(0x435)));
}

void StateDisplay::showMeasurements() {
    setText("distanceLabel", QString::number(read<uint16_t>(0x490)));
    // Stored in hundredths: 1234 shows as 12.34.
    setText("CurrentLoopLabel", QString::number(read<uint16_t>(0x431) / 100.0));
    // Stored in thousandths and shown with two decimals: 3300 gives 3.30. The same text fills two
    // labels.
    const QString adc1 = QString::number(read<uint16_t>(0x40D) / 1000.0, 'f', 2);
    setText("adc1Label", adc1);
    setText("tm50adc", adc1);
    setText("adc2Label", QString::number(read<uint16_t>(0x40E) / 1000.0, 'f', 2));
    if (m_hooks.afterMeasurements)
        m_hooks.afterMeasurements();
}

void StateDisplay::showWaterMeter() {
    const uint8_t diameter = read<uint8_t>(0x408);
    // Codes 0 and 1 show 15 and 20; other codes leave the label unchanged, but the code is still
    // passed to waterMeterReading.
    if (diameter == 0)
        setText("diameterLabel", QStringLiteral("15"));
    else if (diameter == 1)
        setText("diameterLabel", QStringLiteral("20"));
    setText("readingsLabel", StateTexts::waterMeterReading(read<uint64_t>(0x407), diameter));
    setText("hardwareVersion", QString::number(read<uint8_t>(0x44A)));
    setText("wtrSerialNumber", QString::number(read<uint32_t>(0x44B)));
    // Stored in tenths: 1235 shows as 123.5.
    setText("wtrOperTime", QString::number(read<uint16_t>(0x44D) / 10.0, 'g', 6));
    static const char* const modes[] = {
        QT_TRANSLATE_NOOP("StateDisplay", "unknown"), QT_TRANSLATE_NOOP("StateDisplay", "storage"),
        QT_TRANSLATE_NOOP("StateDisplay", "active"), QT_TRANSLATE_NOOP("StateDisplay", "block")};
    const uint8_t mode = read<uint8_t>(0x44E);
    // Modes above 3 show as unknown.
    setText("wtrDeviceMode", tr(modes[mode <= 3 ? mode : 0]));
    const QByteArray date = valueBytes(0x44C);
    // The bytes are years after 2020, then month, then day: 4, 3, 15 gives 15.03.2024. An invalid
    // date shows as an empty string.
    setText("wtrVerifDate",
            QDate(2020 + uint8_t(date.at(0)), uint8_t(date.at(1)), uint8_t(date.at(2)))
                .toString(QStringLiteral("dd.MM.yyyy")));
}
