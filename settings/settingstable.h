#pragma once

#include "devicetype.h"
#include "settingrows.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <cstdint>
#include <cstring>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

// Access to the process-wide settings table and the one block of storage that
// holds every value as raw device bytes (little-endian numbers, NUL-terminated
// texts within their fixed width).
namespace SettingsTable {

constexpr int kNotFound = -1;

// Row accessors. An index outside the table yields id 0, no value, size 0 and
// kind None, so that loops ending at the first row of size 0 stop there.
int indexOfId(uint16_t id);
uint16_t idAt(int index);
uint8_t* valueAt(int index);
uint8_t sizeAt(int index);
SettingKind kindAt(int index);

// Storage of one identifier, nullptr if the table has no such row.
uint8_t* valueOf(uint16_t id);
uint8_t sizeOf(uint16_t id);
QByteArray valueBytes(uint16_t id);

// Byte offset of an identifier inside the store (for contiguity checks).
int storageOffsetOf(uint16_t id);
int storageSize();

// The value a row holds after a reset (states start at 0).
QByteArray defaultBytes(int index);
void resetSettingsToDefaults();

// Setting records (id LE16, size, value) of every Setting row of the model's
// list, in table row order.
QByteArray packSettings(uint8_t model);

// Stores one device answer; false when the id is unknown or the size differs.
bool storeValue(uint16_t id, uint8_t size, const uint8_t* bytes);

// Reads setting records (a settings file body) into the store, then calls the
// form refresh registered with setFormRefresh(). Only Setting rows are taken;
// records after a damaged one are not read. Returns how many were stored.
int loadSettingsToArray(const QByteArray& records);
void setFormRefresh(std::function<void()> refresh);

// Little-endian number access for the rows that hold numbers.
template <typename T> T read(uint16_t id) {
    T v{};
    if (const uint8_t* p = valueOf(id)) {
        const size_t n = sizeOf(id) < sizeof(T) ? sizeOf(id) : sizeof(T);
        for (size_t i = 0; i < n; ++i)
            v = static_cast<T>(v | (static_cast<T>(p[i]) << (8 * i)));
    }
    return v;
}

template <typename T> void write(uint16_t id, T v) {
    if (uint8_t* p = valueOf(id)) {
        const size_t n = sizeOf(id) < sizeof(T) ? sizeOf(id) : sizeof(T);
        for (size_t i = 0; i < n; ++i)
            p[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
    }
}

} // namespace SettingsTable
