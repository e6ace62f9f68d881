/*
 * Holds received bytes behind a read offset: discard only advances it, append compacts first when
 * due, and clear also bumps the generation.
 */
#include "receivebuffer.h"

#include <algorithm>
#include <cstring>

void ReceiveBuffer::append(const QByteArray& bytes) {
    // Compaction waits until at least half the storage is consumed, so each byte is moved a
    // bounded number of times.
    if (m_pos > 0 && m_pos >= m_data.size() / 2) {
        m_data.remove(0, m_pos);
        m_pos = 0;
    }
    m_data.append(bytes);
}

void ReceiveBuffer::discard(qsizetype n) {
    m_pos += std::min(n, size());
    if (m_pos == m_data.size()) {
        m_data.clear();
        m_pos = 0;
    }
}

void ReceiveBuffer::clear() {
    m_data.clear();
    m_pos = 0;
    ++m_generation;
}

qsizetype ReceiveBuffer::indexOf(const QByteArray& needle, qsizetype from) const {
    if (from < 0)
        from = 0;
    if (from >= size())
        return -1;
    const qsizetype i = m_data.indexOf(needle, m_pos + from);
    return i < 0 ? -1 : i - m_pos;
}
