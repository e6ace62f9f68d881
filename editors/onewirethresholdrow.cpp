/*
 * Moves one sensor's threshold record between OneWireThresholds and its four controls; a row
 * without a sensor neither loads nor stores.
 */
#include "onewirethresholdrow.h"

#include "onewirethresholds.h"

#include <QComboBox>
#include <QSpinBox>

int OneWireThresholdRow::modeValue() const {
    // The mode is the item's data, not its position.
    return mode->currentData().toInt();
}

void OneWireThresholdRow::load() {
    if (!hasSensor())
        return;
    const OneWireThresholds::Record r = OneWireThresholds::read(sensor);
    lower->setValue(r.lower);
    upper->setValue(r.upper);
    step->setValue(r.step);
    const int index = mode->findData(r.mode);
    mode->setCurrentIndex(index < 0 ? 0 : index);
}

void OneWireThresholdRow::store() const {
    if (!hasSensor())
        return;
    OneWireThresholds::Record r;
    r.lower = lower->value();
    r.upper = upper->value();
    r.step = step->value();
    r.mode = modeValue();
    OneWireThresholds::write(sensor, r);
}
