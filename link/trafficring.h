#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>

// The link's recent traffic for the support bundle: every frame written to the
// device and every frame received from it, with its time and direction. Held
// for a limited age and within a byte cap; the oldest frames go first.
//
// Recording sits on the link's hot path, so a frame is copied as it is into
// one circular block of bytes behind a small header: no allocation per frame
// (only when the block grows), and nothing is formatted or redacted until a
// snapshot is taken.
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
    // The header each frame takes in the block: time (8), size (4), direction (1).
    static constexpr qint64 kEntryOverhead = 13;
    // The block starts this small and doubles as it fills, up to the cap: a
    // link that exchanges little holds little.
    static constexpr qint64 kFirstBlockBytes = 16 * 1024;

    explicit TrafficRing(Clock clock = {}, qint64 maxAgeMs = kMaxAgeMs,
                         qint64 maxBytes = kMaxBytes);
    ~TrafficRing();

    // Off: nothing more is recorded (what is held stays). On by default.
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    // The time the clock gives now.
    qint64 now() const { return m_clock(); }

    void record(Direction direction, const QByteArray& frame) {
        if (m_enabled)
            append(direction, frame.constData(), frame.size(), m_clock());
    }
    // Frames that came in one delivery share its time `at`, read once.
    void record(Direction direction, const uint8_t* bytes, qsizetype size, qint64 at) {
        if (m_enabled)
            append(direction, reinterpret_cast<const char*>(bytes), size, at);
    }

    // The frames of the last maxAge by the clock now, oldest first.
    QList<Entry> snapshot();
    void clear();

    int size() const { return m_count; }
    // Bytes taken in the block: the frames and their headers.
    qint64 bytes() const { return m_used; }

private:
    struct Header {
        qint64 time;
        uint32_t size;
        Direction direction;
    };
    void append(Direction direction, const char* bytes, qsizetype size, qint64 now);
    void dropOlderThan(qint64 oldestKept);
    void dropFront(const Header& front);
    // A block twice the size (at most the cap), the frames moved to its start.
    void grow();
    Header headerAt(qsizetype at) const;
    // Copies in and out of the block, across its end where needed.
    void copyIn(qsizetype at, const void* from, qsizetype n);
    void copyOut(qsizetype at, void* to, qsizetype n) const;
    qsizetype wrapped(qsizetype at) const { return at >= m_blockSize ? at - m_blockSize : at; }

    Clock m_clock;
    qint64 m_maxAgeMs;
    qsizetype m_maxBytes;
    bool m_enabled = true;
    std::unique_ptr<char[]> m_block; // none until the first frame
    qsizetype m_blockSize = 0;
    qsizetype m_head = 0; // the oldest frame's header
    qsizetype m_used = 0;
    int m_count = 0;
};
