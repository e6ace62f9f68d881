#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

// How a row of the settings table reads in the support bundle: a name and how
// its bytes make a value. Rows without a name are given by their bytes only.
enum class ValueFormat : uint8_t {
    Bytes,    // only the hex bytes
    Text,     // NUL-terminated UTF-8
    Unsigned, // little-endian number of the row's size
    Signed,
};

struct ValueName {
    QString name;
    ValueFormat format = ValueFormat::Bytes;
};

using ValueNames = QHash<uint16_t, ValueName>;

namespace ValueNamesOf {

// The state rows the device reports, named as the device page shows them.
const ValueNames& state();

} // namespace ValueNamesOf
