/*
 * Holds a table of per-model widget settings and applies it to a window for one model code. Each
 * row names a widget and a property, gives a default, and lists overrides keyed by a bitmask of
 * models. valueFor picks the value for a model, and apply finds each widget by name and writes
 * that value. The widget's own value for each property is recorded the first time apply meets it,
 * so a row whose result is kAsForm restores it after another model changed it. Widgets that are
 * not found are returned by name instead of failing.
 */
#include "modellayout.h"

#include "devicetype.h"
#include "namedwidgets.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QMultiHash>
#include <QSpinBox>
#include <QWidget>

namespace ModelLayout {

namespace {

// Model families: each is the OR of the single-model bits that share a layout, so one override can
// cover a model and its revisions.
constexpr uint16_t F40 = TM40 | TM40r2;
constexpr uint16_t F50 = TM50 | TM50r2;
constexpr uint16_t F60 = TM60 | TM60Gsm | TM60r2;
constexpr uint16_t F70 = TM70 | TM70r2;
constexpr uint16_t F80 = TM80 | TM80r2;
constexpr uint16_t AllButWtr = F40 | F50 | F60 | F70 | F80;

// Row values for Visible and Enabled: V shows or enables, H hides or disables.
constexpr int V = 1;
constexpr int H = 0;
constexpr Property Vis = Property::Visible;

} // namespace

// clang-format off
const Row kRows[] = {
    {"ModBusSettingsButton",       Vis, H, {{F60, V}, {F80, V}}},
    {"OneWireSettingsButton",      Vis, V, {{F40, H}}},
    {"DeviceButton",               Vis, V, {}},
    {"pulseCounts12",              Vis, H, {{AllButWtr, V}}},
    {"pulseCounts34",              Vis, H, {{F40, V}}},
    {"pulseCounts56",              Vis, H, {{F40, V}}},
    {"Uspd4States",                Vis, H, {{F70, V}}},
    {"Uspd3States",                Vis, H, {{F50, V}}},
    {"itfSelectSetting",           Vis, V, {{F80, H}}},
    {"Uspd2Settings",              Vis, H, {{F60, V}, {F80, V}}},
    {"Uspd2Settings2",             Vis, H, {{AllButWtr, V}}},
    {"OneWireGroupBox",            Vis, V, {{F40, H}, {WTR, H}}},
    {"editOneWireSensors",         Vis, kAsForm, {{F50, V}, {F80, V}}},
    {"addAllSesorsButton",         Vis, kAsForm, {{F80, V}}},
    {"addOneSesorsButton",         Vis, kAsForm, {{F80, V}}},
    {"batteryStates",              Vis, V, {{F60, H}}},
    {"powerStates",                Vis, H, {{F60, V}}},
    {"commandsGroupBox",           Vis, H, {{WTR, V}}},
    {"hallSensor",                 Vis, V, {{F80, H}, {WTR, H}}},
    {"hallSettings",               Vis, V, {{F80, H}, {WTR, H}}},
    {"tidalGroup",                 Vis, H, {{WTR, V}}},
    {"deviceCom",                  Vis, H, {{WTR, V}}},
    {"AddbbDataButton",            Vis, V, {}},
    {"modbusSettings",             Vis, H, {}},
    {"km2states",                  Vis, H, {{F80, V}}},
    {"temperatureWidget",          Vis, V, {}},
    {"resistanceControl",          Vis, H, {{F70, V}}},
    {"extSensorGroup",             Vis, H, {{F50, V}, {F70, H}}},
    {"wtrStatesWidget",            Vis, H, {{WTR, V}}},
    {"hardwareVersionWidget",      Vis, H, {{WTR, V}}},
    {"Activate8vCheckBox",         Vis, H, {{F60, V}}},
    {"priorityModeWdg",            Vis, H, {{TM40r2 | TM50r2 | TM60r2 | TM60Gsm | TM70r2, V}}},
    {"bandCheckBox0",              Vis, V, {{TM40r2 | TM50r2 | TM60r2 | TM60Gsm, H}}},
    {"dnsSettingsGroup",           Vis, V, {{TM40r2 | TM50r2 | TM60r2, H}}},
    {"qosSpinBox",                 Property::Maximum, 2, {{TM40r2 | TM50r2 | TM60r2, 1}}},
    {"serverTxScheduleGroup",      Vis, H, {{AllButWtr, V}}},
    {"serverCollectScheduleGroup", Vis, H, {{AllButWtr, V}}},
    {"transmissionPeriodWidget",   Vis, H, {{WTR, V}}},
    {"colPeriodWidget",            Vis, H, {{WTR, V}}},
    {"colWhenOutWdg",              Vis, H, {}},
    {"bolidSettingsGroup",         Vis, H, {}},
    {"settingsVMQTTGroup",         Vis, V, {{F80, V}, {WTR, H}}},
    {"modbusUse8V",                Vis, V, {{F80, H}}},
    {"label_72",                   Vis, V, {{F80, H}}},
    {"modbusWarmUp",               Vis, V, {{F80, H}}},
    {"inputsSettingsGroup",        Vis, H, {{AllButWtr, V}}},
    {"inputsSettingsGroup",        Property::InputCount, kAsForm, {{F40, 6}, {F50 | F60 | F70 | F80, 2}}},
    {"inputsSettingsGroup",        Property::InputButtonsEnabled, 0, {{TM40r2 | TM50r2 | TM60r2, 1}}},
    {"KM2_BandConfigWidget",       Vis, V, {}},
    {"sonarSettings",              Vis, H, {}},
    {"tm60set",                    Vis, H, {{F60, V}}},
    {"operationModeComboBox",      Property::CurrentIndex, 1, {{F60, 0}}},
    {"AnswerTimeoutBox",           Vis, V, {{F80, H}}},
    {"label_62",                   Vis, V, {{F80, H}}},
    {"label_95",                   Vis, kAsForm, {{F50, H}}},
    {"distanceLabel",              Vis, kAsForm, {{F50, H}}},
    {"label_98",                   Vis, kAsForm, {{F50, H}}},
    {"startupTime",                Property::Minimum, kAsForm, {{F50, 1}}},
    {"startupTime",                Property::Maximum, kAsForm, {{F50, 60}}},
    {"startupTime_2",              Property::Minimum, kAsForm, {{F70, 0}}},
    {"startupTime_2",              Property::Maximum, kAsForm, {{F70, 60}}},
    {"RegisterButton",             Vis, V, {}},
    // The default also enables these; other parts of the window may disable them afterwards.
    {"colPeriodWidget",            Property::Enabled, V, {}},
    {"transmissionPeriodWidget",   Property::Enabled, V, {}},
    {"timeZoneWidget",             Property::Enabled, V, {}},
    {"topicNameLabel",             Property::Enabled, V, {}},
    {"clientNameLabel",            Property::Enabled, V, {}},
    {"KM1MQTTTopicName",           Property::Enabled, V, {}},
    {"KM1MQTTClientName",          Property::Enabled, V, {}},
    {"authGroup",                  Property::Enabled, V, {}},
    {"sesTimeoutWidget",           Property::Enabled, V, {}},
    {"Uspd2Settings",              Property::Enabled, V, {}},
    {"mqttQosSettings",            Property::Enabled, V, {}},
    // Service buttons no model shows.
    {"calModeBtn",                 Vis, H, {}},
    {"resetDataBtn",               Vis, H, {}},
    {"formPackBtn",                Vis, H, {}},
    {"resetBlockButton",           Vis, H, {}},
};
// clang-format on
const int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);

// Maps a model code to its one bit in the override masks; a code outside the listed types falls
// past the switch.
uint16_t bitOf(uint8_t model) {
    switch (static_cast<EDeviceType>(model)) {
    case EDeviceType::TM40:
        return TM40;
    case EDeviceType::TM40r2:
        return TM40r2;
    case EDeviceType::TM50:
        return TM50;
    case EDeviceType::TM50r2:
        return TM50r2;
    case EDeviceType::TM60:
        return TM60;
    case EDeviceType::TM60Gsm:
        return TM60Gsm;
    case EDeviceType::TM60r2:
        return TM60r2;
    case EDeviceType::TM70:
        return TM70;
    case EDeviceType::TM70r2:
        return TM70r2;
    case EDeviceType::TM80:
        return TM80;
    case EDeviceType::TM80r2:
        return TM80r2;
    case EDeviceType::WTR:
        return WTR;
    }
    return 0; // an unknown model keeps the default
}

// Starts from the row's default, and each override whose mask holds the model's bit replaces it,
// so a later matching override beats an earlier one. For example, extSensorGroup (default H, then
// F50 to V, F70 to H) gives 1 for TM50r2, 0 for TM70, and 0 for TM40, which matches neither.
// qosSpinBox gives 1 for TM40r2 and 2 for TM40.
int valueFor(const Row& row, uint8_t model) {
    const uint16_t bit = bitOf(model);
    int value = row.defaultValue;
    for (const Override& o : row.overrides)
        if (o.models & bit)
            value = o.value;
    return value;
}

namespace {

// The labels that name a widget as their buddy, found in one walk of the
// window's tree rather than one for each widget shown or hidden.
using BuddyLabels = QMultiHash<const QWidget*, QLabel*>;

// findChildren searches the whole subtree, so labels nested inside group boxes are found too;
// labels with no buddy are left out.
BuddyLabels buddyLabelsOf(QWidget* root) {
    BuddyLabels labels;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy())
            labels.insert(buddy, label);
    return labels;
}

// Showing a widget that is not hidden still polishes it and lays out its
// whole subtree: a widget already in the state asked for is left alone.
void setVisibleIfChanged(QWidget* w, bool visible) {
    // isHidden() being equal to the requested visibility means the state differs: a hidden widget
    // asked to show, or a shown one asked to hide.
    if (w->isHidden() == visible)
        w->setVisible(visible);
}

// A QMultiHash keeps all entries of one key together, so walking from constFind while the key
// still matches visits every label whose buddy is w. The labels follow w's visibility, and their
// own original state is not recorded.
void setVisibleWithBuddy(const BuddyLabels& buddies, QWidget* w, bool visible) {
    setVisibleIfChanged(w, visible);
    for (auto it = buddies.constFind(w); it != buddies.cend() && it.key() == w; ++it)
        setVisibleIfChanged(*it, visible);
}

// Minimum, Maximum and CurrentIndex act only on QSpinBox and QComboBox widgets; on any other
// widget qobject_cast yields null and the row does nothing. The two input properties are written
// with setProperty by name.
void applyValue(const BuddyLabels& buddies, QWidget* w, Property property, int value) {
    switch (property) {
    case Property::Visible:
        setVisibleWithBuddy(buddies, w, value != 0);
        break;
    case Property::Enabled:
        w->setEnabled(value != 0);
        break;
    case Property::Maximum:
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            spin->setMaximum(value);
        break;
    case Property::Minimum:
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            spin->setMinimum(value);
        break;
    case Property::CurrentIndex:
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(value);
        break;
    case Property::InputCount:
        w->setProperty("inputCount", value);
        break;
    case Property::InputButtonsEnabled:
        w->setProperty("inputCountButtonsEnabled", value != 0);
        break;
    }
}

} // namespace

// What the form gave a widget before any model touched it, so that a row the
// default leaves "as the form has it" can be put back when another model
// overrode it.
int formValue(QWidget* w, Property property) {
    // The recorded value lives in a dynamic property named after the property's number, so a
    // widget keeps one per kind of row. Once stored, it is returned on every later call, whatever
    // the widget shows now.
    const QByteArray key = "formValue" + QByteArray::number(int(property));
    const QVariant kept = w->property(key.constData());
    if (kept.isValid())
        return kept.toInt();
    // Stays kAsForm for the two input properties, and for Minimum, Maximum or CurrentIndex on a
    // widget of the wrong type, so apply then writes nothing for that row.
    int value = kAsForm;
    switch (property) {
    case Property::Visible:
        value = w->isHidden() ? 0 : 1;
        break;
    case Property::Enabled:
        value = w->isEnabled() ? 1 : 0;
        break;
    case Property::Maximum:
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            value = spin->maximum();
        break;
    case Property::Minimum:
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            value = spin->minimum();
        break;
    case Property::CurrentIndex:
        if (auto* combo = qobject_cast<QComboBox*>(w))
            value = combo->currentIndex();
        break;
    case Property::InputCount:
    case Property::InputButtonsEnabled:
        break;
    }
    // Stored even when it is kAsForm, so later calls skip the read.
    w->setProperty(key.constData(), value);
    return value;
}

QStringList apply(QWidget* root, uint8_t model, SettingDefaults defaults) {
    QStringList missing;
    NamedWidgets widgets(root);
    const BuddyLabels buddies = buddyLabelsOf(root);
    for (const Row& row : kRows) {
        // With SettingDefaults::Keep, combo boxes keep their current choice: only CurrentIndex
        // rows are skipped, and their form value is not recorded either.
        if (row.property == Property::CurrentIndex && defaults == SettingDefaults::Keep)
            continue;
        QWidget* w = widgets.get(row.widget);
        if (!w) {
            missing.append(QLatin1String(row.widget));
            continue;
        }
        // Called before this row writes anything, so on the first apply it records the widget's
        // state as it is at that moment.
        const int asForm = formValue(w, row.property);
        int value = valueFor(row, model);
        // For example, the InputCount row gives 6 for TM40, 2 for TM50 through TM80, and kAsForm
        // for WTR. formValue has nothing stored for that property, so for WTR the widget's
        // inputCount is left as it is.
        if (value == kAsForm)
            value = asForm;
        if (value != kAsForm)
            applyValue(buddies, w, row.property, value);
    }
    // Names of rows whose widget was not found, one per row, so a widget named in several rows is
    // listed several times.
    return missing;
}

} // namespace ModelLayout
