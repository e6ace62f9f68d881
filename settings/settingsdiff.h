#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <cstdint>

// Differences between two blocks of setting records (16-bit identifier, size,
// value bytes), such as what the device held and what a write would send, or
// what was written and what the device reads back.
namespace SettingsDiff {

struct Change {
    uint16_t id = 0;
    QByteArray before; // empty when `before` had no such record
    QByteArray after;
};

// The records of a block by identifier; a record cut short by the block's end
// is left out.
QMap<uint16_t, QByteArray> records(const QByteArray& block);

// The records of `after` whose bytes differ from the same identifier's in
// `before`, in the order of `after`.
QList<Change> changes(const QByteArray& before, const QByteArray& after);

} // namespace SettingsDiff
