#pragma once

#include "simulatoroptions.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <cstdint>

// The device's side of the protocol: its values, its clock and its answers to
// request frames. Knows nothing of the transport.
class SimulatedDevice {
public:
    explicit SimulatedDevice(const SimulatorOptions& options);

    // Answer frames for one well-formed request frame (code and payload).
    QList<QByteArray> handleRequest(uint8_t code, const QByteArray& payload);

    QByteArray value(uint16_t id) const;
    void setValue(uint16_t id, const QByteArray& bytes);
    uint8_t model() const { return m_options.model; }
    // The last write-all block as received (records and inner CRC).
    QByteArray lastWriteBlock() const { return m_lastWriteBlock; }
    QList<uint8_t> commandsReceived() const { return m_commands; }

private:
    void initialiseValues();
    void setText(uint16_t id, const QByteArray& text);
    void refreshState(uint16_t id);
    uint8_t applyWriteBlock(const QByteArray& payload);
    uint8_t checkPassword(uint16_t password);
    QByteArray answer(uint8_t code, uint32_t counter, const QByteArray& body) const;

    SimulatorOptions m_options;
    QHash<uint16_t, QByteArray> m_values;
    QElapsedTimer m_uptime;
    int64_t m_clockBase = 0; // device time at m_clockSetAtMs
    int64_t m_clockSetAtMs = 0;
    QRandomGenerator m_random;
    QByteArray m_lastWriteBlock;
    QList<uint8_t> m_commands;
    int m_wrongPasswords = 0;
};
