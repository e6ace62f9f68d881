#pragma once

#include "devicetype.h"

#include <QList>
#include <QString>

// The device models the user can choose from, in list order.
struct ModelEntry {
    EDeviceType type;
    const char* designation; // after the translated "Orvo " prefix; not translated
    bool waterMeter;         // named by its own translated text instead
};

namespace ModelCatalogue {

// The eleven entries of the model lists (the TM-80 r2 is not offered: it reports
// itself and is laid out as the TM-80).
const QList<ModelEntry>& entries();

// Text of a model list entry, translated.
QString listText(EDeviceType type);
// Text of the device page button and of the identity label: also covers
// models that have no list entry.
QString deviceText(uint8_t code);
bool isKnown(uint8_t code);

} // namespace ModelCatalogue
