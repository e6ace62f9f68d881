/*
 * Keeps the settings form's dependent fields in step with the switches and combo boxes that govern
 * them. Each handler reads the current checks and combo data by widget name, enables or disables
 * the fields that follow, and for some pairs of options unticks the other. Every lookup goes
 * through the NamedWidgets held for the root; a missing widget, or one of another class, is
 * skipped, read as unchecked, or read as combo data 0. Check marks change only through setChecked,
 * which does nothing while quiet() holds, that is while applyAll runs or the filling callback
 * returns true; enabled states follow either way.
 */
#include "settingsinterlocks.h"

#include "devicetype.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QWidget>

namespace {

// Item data of the Non-IP entry that ValueLists adds to IpProtocolBox; choosing it disables
// mqttGroup.
constexpr int kNonIp = 3;
// Item data of the Transparent channel entry in operationModeComboBox.
constexpr int kTransparentChannel = 2;

} // namespace

SettingsInterlocks::SettingsInterlocks(QWidget* root, std::function<bool()> filling,
                                       QObject* parent)
    : QObject(parent), m_filling(std::move(filling)), m_widgets(root) {}

QWidget* SettingsInterlocks::w(const char* name) {
    return m_widgets.get(name);
}

bool SettingsInterlocks::checked(const char* name) {
    auto* box = qobject_cast<QCheckBox*>(w(name));
    return box && box->isChecked();
}

bool SettingsInterlocks::quiet() const {
    // An empty filling callback counts as not filling.
    return m_applyingAll || (m_filling && m_filling());
}

void SettingsInterlocks::setChecked(const char* name, bool on) {
    if (quiet())
        return;
    if (auto* box = qobject_cast<QCheckBox*>(w(name)))
        box->setChecked(on);
}

void SettingsInterlocks::enable(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names)
        if (QWidget* widget = w(name))
            widget->setEnabled(on);
}

int SettingsInterlocks::comboData(const char* name) {
    auto* combo = qobject_cast<QComboBox*>(w(name));
    // No combo or no current item gives 0, which equals neither kNonIp nor kTransparentChannel, so
    // both handlers then take the IP and collect-data paths.
    return combo ? combo->currentData().toInt() : 0;
}

void SettingsInterlocks::ipProtocolChanged() {
    enable({"mqttGroup"}, comboData("IpProtocolBox") != kNonIp);
}

void SettingsInterlocks::operationModeChanged() {
    const bool transparent = comboData("operationModeComboBox") == kTransparentChannel;
    // A transparent channel neither collects on periods nor publishes to topics.
    enable({"transmissionPeriodWidget", "colPeriodWidget", "timeZoneWidget", "topicNameLabel",
            "KM1MQTTTopicName", "clientNameLabel", "KM1MQTTClientName", "authGroup"},
           !transparent);
    if (currentModelIs({EDeviceType::TM60, EDeviceType::TM60Gsm, EDeviceType::TM60r2}))
        enable({"mqttQosSettings"}, !transparent);
    enable({"sesTimeoutWidget"}, transparent);
    // Leaving transparent mode does not disable these two again; they keep whatever enabled state
    // they had.
    if (transparent)
        enable({"AnswerTimeoutBox", "label_62"}, true);
}

void SettingsInterlocks::sessionTimeoutChanged() {
    const bool on = checked("sesTimeoutCheckBox");
    enable({"sesTimeoutSpinBox"}, on);
    // During a fill the spin box keeps the stored value; otherwise ticking sets it to 1 and
    // unticking sets it to 0.
    if (quiet())
        return;
    if (auto* spin = qobject_cast<QSpinBox*>(w("sesTimeoutSpinBox")))
        spin->setValue(on ? 1 : 0);
}

void SettingsInterlocks::settingsTopicChanged() {
    enable({"settingsMqttIp", "settingsMqttPort", "settingsMqttTopic", "settingsMqttUser",
            "settingsMqttPassword", "passVision_2", "mqttSubscribePeriod"},
           checked("settingsTopicEnable"));
}

void SettingsInterlocks::currentLoopChanged() {
    const bool on = checked("enableCLoop");
    enable({"warmUpSettings", "sendDataThreshold"}, on);
    // The threshold group needs both switches: with enableCLoop off it stays disabled even while
    // sendDataThreshold is ticked.
    enable({"currentThresholdGroup"}, on && checked("sendDataThreshold"));
}

void SettingsInterlocks::sendOnThresholdChanged() {
    enable({"currentThresholdGroup"}, checked("enableCLoop") && checked("sendDataThreshold"));
}

void SettingsInterlocks::output8vChanged() {
    // The 8 V output and feeding the Modbus sensors from it exclude each other.
    const bool on = checked("Activate8vCheckBox");
    // Turning the 8 V output on unticks both Modbus feed boxes; each feed box is then enabled only
    // when its own Modbus is on and the output is off.
    if (on) {
        setChecked("modbusUse8V", false);
        setChecked("modbusUse8V_2", false);
    }
    enable({"modbusUse8V"}, !on && checked("extModbusEnable"));
    enable({"modbusUse8V_2"}, !on && checked("modbusExtEnabled"));
}

void SettingsInterlocks::alarmPanelChanged() {
    const bool on = checked("bolidEnable");
    // During a fill only the enabled state follows; the remembered Modbus check is left as
    // applyAll set it.
    if (quiet()) {
        enable({"extModbusEnable"}, !on);
        return;
    }
    // Turning the panel on remembers the Modbus check and unticks it; turning it off restores that
    // check. For example: ticked, then panel on, then panel off gives ticked again.
    if (on) {
        m_modbusBeforePanel = checked("extModbusEnable");
        setChecked("extModbusEnable", false);
    } else {
        setChecked("extModbusEnable", m_modbusBeforePanel);
    }
    enable({"extModbusEnable"}, !on);
}

void SettingsInterlocks::oneWireChanged() {
    const bool on = checked("ext1WireEnable");
    enable({"oneWireControls", "oneWireGB"}, on);
    // The TM-80 runs either its 1-Wire line or its Modbus, not both.
    if (on && currentModelIs({EDeviceType::TM80}))
        setChecked("extModbusEnable", false);
}

void SettingsInterlocks::resistanceControlChanged() {
    enable({"tm70guardSettings", "warmUpSettings_2"}, checked("enableResistanceControl"));
}

void SettingsInterlocks::modbusChanged() {
    const bool on = checked("extModbusEnable");
    enable({"modbusPollGroup", "modbusPollButton", "modBusAttempts", "modBusAttemptsLabel"}, on);
    enable({"modbusUse8V"}, on && !checked("Activate8vCheckBox"));
    // Modbus off also unticks its 8 V feed, so the warm-up fields below end up disabled.
    if (!on)
        setChecked("modbusUse8V", false);
    enable({"modbusWarmUp", "label_72"}, on && checked("modbusUse8V"));
    // The mirror of oneWireChanged: on the TM-80, turning Modbus on unticks 1-Wire.
    if (on && currentModelIs({EDeviceType::TM80}))
        setChecked("ext1WireEnable", false);
}

void SettingsInterlocks::extendedModbusChanged() {
    const bool on = checked("modbusExtEnabled");
    enable({"modbusExtPollingContainer", "modbusExtPollButton", "modBusAttempts_2",
            "modBusAttempts_2Label"},
           on);
    enable({"modbusUse8V_2"}, on && !checked("Activate8vCheckBox"));
    if (!on)
        setChecked("modbusUse8V_2", false);
    enable({"modbusWarmUp_2", "modbusWarmUp_2Label"}, on && checked("modbusUse8V_2"));
}

void SettingsInterlocks::modbusFeedChanged() {
    const bool feed = checked("modbusUse8V");
    enable({"modbusWarmUp", "label_72"}, feed && checked("extModbusEnable"));
    if (feed)
        setChecked("Activate8vCheckBox", false);
    // The 8 V output box is enabled only when neither Modbus feed box is ticked.
    enable({"Activate8vCheckBox"}, !feed && !checked("modbusUse8V_2"));
}

void SettingsInterlocks::extendedModbusFeedChanged() {
    const bool feed = checked("modbusUse8V_2");
    enable({"modbusWarmUp_2", "modbusWarmUp_2Label"}, feed && checked("modbusExtEnabled"));
    if (feed)
        setChecked("Activate8vCheckBox", false);
    enable({"Activate8vCheckBox"}, !feed && !checked("modbusUse8V"));
}

void SettingsInterlocks::applyAll() {
    // Set for the whole run, so no handler below changes a check mark and only enabled states are
    // updated.
    m_applyingAll = true;
    ipProtocolChanged();
    operationModeChanged();
    enable({"sesTimeoutSpinBox"}, checked("sesTimeoutCheckBox"));
    settingsTopicChanged();
    currentLoopChanged();
    resistanceControlChanged();
    oneWireChanged();
    // Does what alarmPanelChanged does while quiet.
    enable({"extModbusEnable"}, !checked("bolidEnable"));
    // Takes the loaded Modbus check as the one to restore when the panel is later turned off.
    m_modbusBeforePanel = checked("extModbusEnable");
    modbusChanged();
    extendedModbusChanged();
    output8vChanged();
    modbusFeedChanged();
    extendedModbusFeedChanged();
    m_applyingAll = false;
}
