/*
 * Holds every setting value in one static byte block laid out by StorageLayout::kLayout. Row index
 * i has its value at offset[i], and its id, size, kind and default in kSettingRows[i]. Lookups by
 * identifier find the row index by a linear search and then address the block. Values enter the
 * block from defaults, from single device answers (storeValue) or from a record stream
 * (loadSettingsToArray). They leave it as records through packSettings, each written as the id's
 * low byte, the id's high byte, the size, then the value bytes.
 */
#include "settingstable.h"

#include "modellists.h"
#include "storagelayout.h"

Q_LOGGING_CATEGORY(lcSettings, "orvo.settings")

uint8_t currentDeviceType = static_cast<uint8_t>(EDeviceType::TM40);

namespace SettingsTable {
namespace {

// The one block of value storage, alive for the whole process.
uint8_t g_store[StorageLayout::kLayout.size];
// Set by setFormRefresh() and called after each record load, if set.
std::function<void()> g_formRefresh;

bool validIndex(int index) {
    return index >= 0 && index < kSettingRowCount;
}

} // namespace

// Linear search where the first match wins. Gives kNotFound when no row has the id.
int indexOfId(uint16_t id) {
    for (int i = 0; i < kSettingRowCount; ++i)
        if (kSettingRows[i].id == id)
            return i;
    return kNotFound;
}

uint16_t idAt(int index) {
    return validIndex(index) ? kSettingRows[index].id : 0;
}

// Gives nullptr outside the table, so valueOf() of an unknown id yields nullptr through index
// kNotFound.
uint8_t* valueAt(int index) {
    return validIndex(index) ? g_store + StorageLayout::kLayout.offset[index] : nullptr;
}

uint8_t sizeAt(int index) {
    return validIndex(index) ? kSettingRows[index].size : 0;
}

SettingKind kindAt(int index) {
    return validIndex(index) ? kSettingRows[index].kind : SettingKind::None;
}

uint8_t* valueOf(uint16_t id) {
    return valueAt(indexOfId(id));
}

uint8_t sizeOf(uint16_t id) {
    return sizeAt(indexOfId(id));
}

QByteArray valueBytes(uint16_t id) {
    const int i = indexOfId(id);
    if (i == kNotFound)
        return {};
    return QByteArray(reinterpret_cast<const char*>(valueAt(i)), sizeAt(i));
}

int storageOffsetOf(uint16_t id) {
    const int i = indexOfId(id);
    return i == kNotFound ? kNotFound : StorageLayout::kLayout.offset[i];
}

int storageSize() {
    return StorageLayout::kLayout.size;
}

QByteArray defaultBytes(int index) {
    if (!validIndex(index))
        return {};
    const SettingRow& r = kSettingRows[index];
    QByteArray v(r.size, '\0');
    if (r.kind != SettingKind::Setting)
        return v;
    // Rows marked kThresholdRecordDefault get a fixed byte pattern instead of a number.
    if (r.defaultValue == kThresholdRecordDefault) {
        v[1] = 4;
        v[6] = 4;
    } else {
        // Other defaults go little-endian into the first two bytes: 0x0258 in a 4-byte row gives
        // 58 02 00 00. A 1-byte row takes only the low byte.
        v[0] = static_cast<char>(r.defaultValue & 0xFF);
        if (r.size > 1)
            v[1] = static_cast<char>(r.defaultValue >> 8);
    }
    return v;
}

void resetSettingsToDefaults() {
    // Clearing first leaves any bytes not covered by a row at zero.
    std::memset(g_store, 0, sizeof g_store);
    for (int i = 0; i < kSettingRowCount; ++i) {
        const QByteArray v = defaultBytes(i);
        std::memcpy(valueAt(i), v.constData(), static_cast<size_t>(v.size()));
    }
}

QByteArray packSettings(uint8_t model) {
    QByteArray out;
    // Stops at the first row of size 0, which at the latest is the end of the table, where
    // sizeAt() returns 0. Only Setting rows in the model's list are written. For example, id
    // 0x0102 of size 1 holding 7 gives 02 01 01 07.
    for (int i = 0; sizeAt(i) != 0; ++i) {
        if (kindAt(i) != SettingKind::Setting || !modelHasSetting(model, idAt(i)))
            continue;
        const uint16_t id = idAt(i);
        out.append(static_cast<char>(id & 0xFF));
        out.append(static_cast<char>(id >> 8));
        out.append(static_cast<char>(sizeAt(i)));
        out.append(reinterpret_cast<const char*>(valueAt(i)), sizeAt(i));
        qCDebug(lcSettings) << "Settings packed:" << id;
    }
    return out;
}

bool storeValue(uint16_t id, uint8_t size, const uint8_t* bytes) {
    const int i = indexOfId(id);
    if (i == kNotFound || sizeAt(i) != size) {
        qCDebug(lcSettings) << "Wrong setting size, can't load it!" << id << size;
        return false;
    }
    std::memcpy(valueAt(i), bytes, size);
    // The row with id 0x3EF also sets currentDeviceType from its first byte.
    if (id == 0x3EF)
        currentDeviceType = bytes[0];
    return true;
}

int loadSettingsToArray(const QByteArray& records) {
    int stored = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(records.constData());
    const qsizetype end = records.size();
    qsizetype pos = 0;
    while (pos < end) {
        // A header or value cut short by the end stops reading. Records already stored stay
        // stored.
        if (end - pos < 3) {
            qCDebug(lcSettings) << "error when reading settings from file!";
            break;
        }
        const uint16_t id = static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8));
        const uint8_t size = p[pos + 2];
        pos += 3;
        if (end - pos < size) {
            qCDebug(lcSettings) << "error when reading settings from file!";
            break;
        }
        // Unknown ids, non-Setting rows and size mismatches are skipped, but pos still moves past
        // their value so the next record is read in step.
        const int i = indexOfId(id);
        if (i == kNotFound) {
            qCDebug(lcSettings) << "Setting with id =" << id << "not found in table!";
        } else if (kindAt(i) != SettingKind::Setting) {
            // What the device reports of itself (identity, state) is never a setting.
            qCDebug(lcSettings) << "Not a setting, skipped:" << id;
        } else if (sizeAt(i) == size) {
            std::memcpy(valueAt(i), p + pos, size);
            ++stored;
            qCDebug(lcSettings) << "Settings readed:" << id;
        }
        pos += size;
    }
    // Called even when nothing was stored.
    if (g_formRefresh)
        g_formRefresh();
    return stored;
}

void setFormRefresh(std::function<void()> refresh) {
    g_formRefresh = std::move(refresh);
}

} // namespace SettingsTable
