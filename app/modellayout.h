#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

class QWidget;

// Which pages, groups and buttons each device model shows, as one table
// applied over a default: a pure function of the model, so applying it again
// is harmless.
namespace ModelLayout {

enum class Property : uint8_t {
    Visible,             // shown or hidden (a label whose buddy it is follows it)
    Enabled,             // enabled or disabled
    Maximum,             // spin box maximum
    Minimum,             // spin box minimum
    CurrentIndex,        // combo box selection
    InputCount,          // inputs shown by the inputs editor
    InputButtonsEnabled, // the inputs editor's count buttons
};

// Models as bits, so that one override can name several.
enum ModelBit : uint16_t {
    TM40 = 1 << 0,
    TM40r2 = 1 << 1,
    TM50 = 1 << 2,
    TM50r2 = 1 << 3,
    TM60 = 1 << 4,
    TM60Gsm = 1 << 5,
    TM60r2 = 1 << 6,
    TM70 = 1 << 7,
    TM70r2 = 1 << 8,
    TM80 = 1 << 9,
    TM80r2 = 1 << 10,
    WTR = 1 << 11,
};

constexpr int kAsForm = -1; // the default leaves the widget as the form has it

struct Override {
    uint16_t models;
    int value;
};

struct Row {
    const char* widget;
    Property property;
    int defaultValue;
    Override overrides[4];
};

extern const Row kRows[];
extern const int kRowCount;

uint16_t bitOf(uint8_t model);
// The value the table gives the row for the model (kAsForm: leave it).
int valueFor(const Row& row, uint8_t model);

// Whether the layout may give settings widgets their start values (a combo
// box's selection): only while the form shows no settings read or loaded,
// since a selection writes itself into the settings store.
enum class SettingDefaults : uint8_t { Apply, Keep };

// Applies the default and then the model's overrides to the widgets under root.
// Returns the names of widgets the table names but root lacks.
QStringList apply(QWidget* root, uint8_t model, SettingDefaults defaults = SettingDefaults::Apply);

} // namespace ModelLayout
