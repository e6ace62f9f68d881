#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <deque>
#include <functional>

// The link's recent traffic for the support bundle: every frame written to the
// device and every frame received from it, with its time and direction. Held
// for a limited age and up to a byte cap; the oldest frames go first.
//
// Recording sits on the link's hot path, so it only appends the frame as it is
// (a written frame's bytes are shared, not copied) with one clock read, and
// nothing is formatted or redacted until a snapshot is taken.
class TrafficRing {
public:
    enum class Direction : uint8_t { Sent, Received };
    struct Entry {
        qint64 msecsSinceEpoch;
        Direction direction;
        QByteArray frame;
    };
    // Milliseconds since the epoch; tests pass their own clock.
    using Clock = std::function<qint64()>;

    static constexpr qint64 kMaxAgeMs = 10 * 60 * 1000;
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    // What an entry costs beside its frame bytes, so that a flood of small
    // frames is bounded as well.
    static constexpr qint64 kEntryOverhead = 64;

    explicit TrafficRing(Clock clock = {}, qint64 maxAgeMs = kMaxAgeMs,
                         qint64 maxBytes = kMaxBytes);

    // Off: nothing more is recorded (what is held stays). On by default.
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    void record(Direction direction, const QByteArray& frame) {
        if (m_enabled)
            append(direction, frame);
    }
    // For bytes still in a receive buffer: copied only while recording.
    void record(Direction direction, const uint8_t* bytes, qsizetype size) {
        if (m_enabled)
            append(direction, QByteArray(reinterpret_cast<const char*>(bytes), size));
    }

    // The frames of the last maxAge by the clock now, oldest first.
    QList<Entry> snapshot();
    void clear();

    int size() const { return static_cast<int>(m_entries.size()); }
    // Frame bytes plus the overhead of each entry.
    qint64 bytes() const { return m_bytes; }

private:
    void append(Direction direction, const QByteArray& frame);
    void dropOlderThan(qint64 oldestKept);
    void dropFront();

    Clock m_clock;
    qint64 m_maxAgeMs;
    qint64 m_maxBytes;
    bool m_enabled = true;
    std::deque<Entry> m_entries;
    qint64 m_bytes = 0;
};
