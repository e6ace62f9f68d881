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
    // Sets a value as it stands, without the device's checks; a 1-Wire order
    // list (0x482) brings its temperatures (0x40F) along.
    void setValue(uint16_t id, const QByteArray& bytes);
    uint8_t model() const { return m_options.model; }
    // The last write-all block as received (records and inner CRC).
    QByteArray lastWriteBlock() const { return m_lastWriteBlock; }
    QList<uint8_t> commandsReceived() const { return m_commands; }
    // Answer write-all requests with this result (0 applied, 4 access
    // denied, anything else failed) and leave the settings as they are.
    void refuseWrites(uint8_t result) { m_writeRefusal = result; }
    // Command 2 asks the device to restart into its boot loader; the transport
    // takes the request once the answer is on its way.
    bool takeRestartRequest();
    // The boot loader took a new image: the device runs it from now on.
    void installFirmware(const QByteArray& image);
    // Command 3 starts the device's self-test; the transport sends the report
    // once the answer is on its way.
    bool takeSelfTestRequest();
    // The self-test report, one line each ending in CR LF: a start line naming
    // the model, one line per check ending in OK or FAIL, and the result.
    QList<QByteArray> selfTestReport() const;
    // The checks a model's self-test runs, in the order it reports them.
    static QStringList selfTestChecks(uint8_t model);
    static QByteArray modelName(uint8_t model);
    // Whether the model has a 1-Wire line; the others report no sensors.
    static bool modelHasOneWire(uint8_t model);
    // The polling list area of the models that keep one (0x090-0x095 in
    // order, 1200 bytes, as last written); empty for the others.
    static bool modelHasRt22Area(uint8_t model);
    QByteArray rt22Area() const;
    void setRt22Area(const QByteArray& area);

private:
    void initialiseValues();
    void setText(uint16_t id, const QByteArray& text);
    void refreshState(uint16_t id);
    uint8_t applyWriteBlock(const QByteArray& payload);
    uint8_t checkPassword(uint16_t password);
    void applyCommand(uint8_t code);
    void initialiseOneWire();
    // The dry-contact inputs: how many the model has, their counting, and
    // the two state bytes of their contacts and guard alarms.
    int inputCount() const;
    static int inputCountOf(uint8_t model);
    bool isPulseInput(int input) const;
    void initialiseInputs();
    void refreshInputStates();
    void setOneWireOrder(const QByteArray& order);
    void addOneWireSensors(int most);
    bool acceptsOneWireOrder(const QByteArray& order) const;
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
    uint8_t m_writeRefusal = 0;
    uint16_t m_oneWireLine = 0; // sensor numbers present on the line, one bit each
    bool m_restartRequested = false;
    bool m_selfTestRequested = false;
};
