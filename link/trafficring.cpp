#include "trafficring.h"

#include <QDateTime>

TrafficRing::TrafficRing(Clock clock, qint64 maxAgeMs, qint64 maxBytes)
    : m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentMSecsSinceEpoch)),
      m_maxAgeMs(maxAgeMs), m_maxBytes(maxBytes) {}

void TrafficRing::append(Direction direction, const QByteArray& frame) {
    const qint64 now = m_clock();
    m_entries.push_back(Entry{now, direction, frame});
    m_bytes += frame.size() + kEntryOverhead;
    dropOlderThan(now - m_maxAgeMs);
    while (m_bytes > m_maxBytes && !m_entries.empty())
        dropFront();
}

void TrafficRing::dropFront() {
    m_bytes -= m_entries.front().frame.size() + kEntryOverhead;
    m_entries.pop_front();
}

void TrafficRing::dropOlderThan(qint64 oldestKept) {
    while (!m_entries.empty() && m_entries.front().msecsSinceEpoch < oldestKept)
        dropFront();
}

QList<TrafficRing::Entry> TrafficRing::snapshot() {
    // Nothing may have been recorded for a while: age counts up to now.
    dropOlderThan(m_clock() - m_maxAgeMs);
    return QList<Entry>(m_entries.begin(), m_entries.end());
}

void TrafficRing::clear() {
    m_entries.clear();
    m_bytes = 0;
}
