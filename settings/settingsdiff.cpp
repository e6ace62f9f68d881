/*
 * Walks record blocks with forEachRecord; records collects a block into a map by identifier, and
 * changes compares each record of the later block against that map.
 */
#include "settingsdiff.h"

namespace SettingsDiff {

namespace {

// Calls `take(id, value)` for every whole record of the block, in order.
template <typename F> void forEachRecord(const QByteArray& block, F take) {
    const auto* p = reinterpret_cast<const uint8_t*>(block.constData());
    const qsizetype n = block.size();
    // Header bytes 26 00 01 followed by value 02 give id 0x026 with one byte and move pos by 4; a
    // record that runs past the end stops the walk.
    for (qsizetype pos = 0; n - pos >= 3;) {
        const uint16_t id = uint16_t(p[pos] | (p[pos + 1] << 8));
        const int size = p[pos + 2];
        if (n - pos - 3 < size)
            return;
        take(id, block.mid(pos + 3, size));
        pos += 3 + size;
    }
}

} // namespace

QMap<uint16_t, QByteArray> records(const QByteArray& block) {
    QMap<uint16_t, QByteArray> out;
    // A repeated id keeps its last value.
    forEachRecord(block, [&out](uint16_t id, const QByteArray& value) { out.insert(id, value); });
    return out;
}

QList<Change> changes(const QByteArray& before, const QByteArray& after) {
    const QMap<uint16_t, QByteArray> old = records(before);
    QList<Change> out;
    forEachRecord(after, [&](uint16_t id, const QByteArray& value) {
        // An id absent from before compares as empty; ids found only in before are never reported.
        const QByteArray was = old.value(id);
        if (was != value)
            out.append({id, was, value});
    });
    return out;
}

} // namespace SettingsDiff
