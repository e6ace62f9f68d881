#pragma once

#include "onewireorder.h"

class QComboBox;
class QSpinBox;

// The controls that edit one sensor's threshold record, and the sensor number
// they are bound to (OneWireOrder::kEmpty for a place without a sensor).
struct OneWireThresholdRow {
    QSpinBox* lower = nullptr;
    QSpinBox* upper = nullptr;
    QSpinBox* step = nullptr;
    QComboBox* mode = nullptr;
    int sensor = OneWireOrder::kEmpty;

    bool hasSensor() const { return sensor != OneWireOrder::kEmpty; }
    int modeValue() const;
    // The sensor's record into the controls: lower first, then upper, so that
    // whatever keeps the two in order applies to each. A mode the controls do
    // not offer shows as the first one.
    void load();
    // The controls into the sensor's record; nothing for an empty place.
    void store() const;
};
