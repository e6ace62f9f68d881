#pragma once

#include <QByteArray>
#include <cstdint>

// Bytes received and not yet consumed. Consuming from the front only moves a
// read position; the storage is compacted once the consumed part outweighs the
// rest, so handling n received bytes costs O(n) overall.
class ReceiveBuffer {
public:
    void append(const QByteArray& bytes);
    void discard(qsizetype n);
    void clear();

    qsizetype size() const { return m_data.size() - m_pos; }
    bool isEmpty() const { return size() == 0; }
    const uint8_t* data() const {
        return reinterpret_cast<const uint8_t*>(m_data.constData()) + m_pos;
    }
    // Index of needle at or after from, or -1.
    qsizetype indexOf(const QByteArray& needle, qsizetype from) const;
    QByteArray toByteArray() const { return m_data.mid(m_pos); }
    // Bumped whenever the buffer is cleared, so a caller that emitted signals
    // can tell that its view of the buffer is gone.
    uint32_t generation() const { return m_generation; }

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
    uint32_t m_generation = 0;
};
