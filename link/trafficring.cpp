/*
 * Stores frames back to back in one circular block, each behind a 13-byte header, through copyIn
 * and copyOut, which split any copy that crosses the block's end. m_head is the oldest header and
 * m_used the bytes held, so the tail is m_head + m_used wrapped. append ages out old frames, then
 * grows the block or drops the oldest until the new entry fits. snapshot walks forward from m_head
 * by each header's size.
 */
#include "trafficring.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>

// An empty clock falls back to the wall clock, so now() and snapshot() never call an empty
// function.
TrafficRing::TrafficRing(Clock clock, qint64 maxAgeMs, qint64 maxBytes)
    : m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentMSecsSinceEpoch)),
      m_maxAgeMs(maxAgeMs), m_maxBytes(static_cast<qsizetype>(maxBytes)) {}

TrafficRing::~TrafficRing() = default;

// Most copies do not reach the end of the block: one memcpy for those.
void TrafficRing::copyIn(qsizetype at, const void* from, qsizetype n) {
    char* block = m_block.get();
    if (at + n <= m_blockSize) {
        std::memcpy(block + at, from, size_t(n));
        return;
    }
    // Example: with a block of 16384, at 16380 and n 10, four bytes go to the end and six to the
    // start.
    const qsizetype first = m_blockSize - at;
    std::memcpy(block + at, from, size_t(first));
    std::memcpy(block, static_cast<const char*>(from) + first, size_t(n - first));
}

void TrafficRing::copyOut(qsizetype at, void* to, qsizetype n) const {
    const char* block = m_block.get();
    if (at + n <= m_blockSize) {
        std::memcpy(to, block + at, size_t(n));
        return;
    }
    const qsizetype first = m_blockSize - at;
    std::memcpy(to, block + at, size_t(first));
    std::memcpy(static_cast<char*>(to) + first, block, size_t(n - first));
}

TrafficRing::Header TrafficRing::headerAt(qsizetype at) const {
    char raw[kEntryOverhead];
    copyOut(at, raw, kEntryOverhead);
    Header h;
    std::memcpy(&h.time, raw, 8);
    std::memcpy(&h.size, raw + 8, 4);
    h.direction = static_cast<Direction>(raw[12]);
    return h;
}

// The first block is kFirstBlockBytes and later ones double, both capped at m_maxBytes; for
// example, a 3 MiB block under a 4 MiB cap grows to 4 MiB, not 6.
void TrafficRing::grow() {
    const qsizetype size =
        std::min<qsizetype>(m_maxBytes, std::max<qsizetype>(kFirstBlockBytes, 2 * m_blockSize));
    std::unique_ptr<char[]> block(new char[size_t(size)]);
    if (m_used > 0)
        copyOut(m_head, block.get(), m_used);
    m_block = std::move(block);
    m_blockSize = size;
    m_head = 0;
}

void TrafficRing::append(Direction direction, const char* bytes, qsizetype size, qint64 now) {
    const qsizetype need = kEntryOverhead + size;
    // A frame larger than the whole cap could never fit, so it is dropped rather than emptying the
    // ring for nothing.
    if (need > m_maxBytes)
        return;
    dropOlderThan(now - m_maxAgeMs);
    // Room for the new frame: a larger block up to the cap, then the oldest go.
    while (m_blockSize - m_used < need) {
        if (m_blockSize < m_maxBytes)
            grow();
        else
            dropFront(headerAt(m_head));
    }
    char header[kEntryOverhead];
    const auto length = static_cast<uint32_t>(size);
    std::memcpy(header, &now, 8);
    std::memcpy(header + 8, &length, 4);
    header[12] = static_cast<char>(direction);
    const qsizetype tail = wrapped(m_head + m_used);
    copyIn(tail, header, kEntryOverhead);
    copyIn(wrapped(tail + kEntryOverhead), bytes, size);
    m_used += need;
    ++m_count;
}

void TrafficRing::dropFront(const Header& front) {
    const qsizetype taken = kEntryOverhead + front.size;
    m_head = wrapped(m_head + taken);
    m_used -= taken;
    --m_count;
}

void TrafficRing::dropOlderThan(qint64 oldestKept) {
    while (m_count > 0) {
        const Header front = headerAt(m_head);
        if (front.time >= oldestKept)
            return;
        dropFront(front);
    }
}

QList<TrafficRing::Entry> TrafficRing::snapshot() {
    // Nothing may have been recorded for a while: age counts up to now.
    dropOlderThan(m_clock() - m_maxAgeMs);
    QList<Entry> entries;
    entries.reserve(m_count);
    qsizetype at = m_head;
    for (int i = 0; i < m_count; ++i) {
        const Header h = headerAt(at);
        QByteArray frame(qsizetype(h.size), Qt::Uninitialized);
        copyOut(wrapped(at + kEntryOverhead), frame.data(), frame.size());
        entries.append(Entry{h.time, h.direction, frame});
        at = wrapped(at + kEntryOverhead + h.size);
    }
    return entries;
}

// The block is kept for reuse and only the positions reset, so bytes() reads 0 while the
// allocation stays.
void TrafficRing::clear() {
    m_head = 0;
    m_used = 0;
    m_count = 0;
}
