// The device link against the device simulator on a real pseudo-terminal.
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "linkframe.h"
#include "modellists.h"
#include "serialportenumerator.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QDateTime>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Upper bound in milliseconds for the signal waits and timed retries below; a signal that comes
// sooner ends the wait at once, so this only bounds a hang.
constexpr int kWait = 15000;
constexpr int kShortSelfTestLineMs = 5; // the report's pace, shortened
constexpr int kSilenceWaitMs = 500;     // a hundred lines' time

// Timings small enough for a test to see timeouts, retries, reconnects and the type-read delay in
// well under kWait. The silent-device test depends on commandTimeoutMs to finish its three
// unanswered writes in time, and the hostile-line test raises it to 2000 for its own run.
ExchangerTimings shortTimings() {
    ExchangerTimings t;
    t.commandTimeoutMs = 300;
    t.devTypeDelayMs = 10;
    t.devTypeDelayFirmwareMs = 50;
    t.reconnectDelayMs = 100;
    t.firmwareWatchdogMs = 300;
    return t;
}

// A frame is sync (1 byte), payload length LE16 (2) and code (1), then the LE32 counter (4), so
// the setting id starts at offset 8. For readSettingRequest(2, 0x3EF), bytes 8 and 9 are EF 03,
// which gives 0x3EF. The frame must hold at least ten bytes; readIds calls this only for read
// requests.
uint16_t frameId(const QByteArray& frame) {
    return LinkFrame::readLe16(reinterpret_cast<const uint8_t*>(frame.constData()) + 8);
}

// Keeps the id of each read-setting request in the order sent and drops every other code (clock
// writes, set-param, write-all, commands), so a test can compare the read sequence alone. Repeated
// ids stay in the list, which is how retried reads show.
QList<uint16_t> readIds(const QList<QByteArray>& frames) {
    QList<uint16_t> ids;
    for (const QByteArray& f : frames)
        if (f.at(3) == LinkFrame::ReadSettingRequest)
            ids.append(frameId(f));
    return ids;
}

// The write-all frame of a water meter (model 36) whose settings hold their
// defaults, written down by hand from the device's documented frame layout and
// settings list rather than from this program's tables: one record (id LE16,
// size, value) for each of the model's 16 settings, in settings-table row
// order, with each row's size and default. The two CRC-16/CCITT-FALSE values
// were worked out with a separate CRC routine (one that gives 0x29B1 for
// "123456789"): 0x9B6C over the 419 record bytes, 0xA0BB over the frame.
// Block size N = 419 + 2 = 421 (0x01A5); the payload, constant 1 (LE32), N
// (LE16) and the block, is 427 bytes (0x01AB); the frame is 0xAA, 427 (LE16),
// code 10, the payload and the frame CRC: 433 bytes.
const QByteArray kWaterMeterDefaultsWriteAll = QByteArray::fromHex(
    "aaab010a"     // sync, payload length 427, code 10
    "01000000a501" // constant 1, block size 421
    "10000104"     // 0x010, transmission period code
    "31000104"     // 0x031, collection period code
    "3700020000"   // 0x037, time zone
    "5e00011a"     // 0x05E, NB-IoT band mask, 26
    "6b00023c00"   // 0x06B, registration time-out, 60
    "420033"       // 0x042, MQTT broker address, 51 zero bytes
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000"
    "430007" // 0x043, MQTT broker port, 7 zero bytes
    "00000000000000"
    "440033" // 0x044, MQTT topic, 51 zero bytes
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000"
    "450033" // 0x045, MQTT client name, 51 zero bytes
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000"
    "7e0033" // 0x07E, MQTT user name, 51 zero bytes
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000"
    "7f0033" // 0x07F, MQTT password, 51 zero bytes
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000"
    "4a0028" // 0x04A, APN, 40 zero bytes
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "4b001e" // 0x04B, APN user name, 30 zero bytes
    "000000000000000000000000000000000000000000000000000000000000"
    "4c001e" // 0x04C, APN password, 30 zero bytes
    "000000000000000000000000000000000000000000000000000000000000"
    "4d000101" // 0x04D, IP protocol code
    "89000100" // 0x089, MQTT flags
    "6c9b"     // CRC-16 of the records
    "bba0");   // frame CRC

} // namespace

class TestExchangerWithSimulator : public QObject {
    Q_OBJECT

    std::unique_ptr<DeviceSimulator> sim;
    // Set by connectLink or directly by a test. A second assignment replaces the first link, as in
    // waterMeterByPortName, where connectLink follows a failed search.
    std::unique_ptr<DeviceExchanger> link;

    // Replaces any simulator this test already started. A failed start is reported with the
    // simulator's own error text.
    void startSimulator(SimulatorOptions options) {
        sim = std::make_unique<DeviceSimulator>(options);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    }

    // Search as the model the window would have selected, then handshake.
    void connectLink(uint8_t model, const QString& port = QString(),
                     const ExchangerTimings& timings = shortTimings()) {
        // Model 65 is searched with 29 selected, and every other model with itself. The comparison
        // below still demands 65 from DeviceConnected, so the model reported is the one the device
        // gives in the handshake.
        currentDeviceType = model == 65 ? 29 : model;
        link = std::make_unique<DeviceExchanger>(nullptr, timings);
        // The spy exists before SearchDevice is called, so a connection signalled during or right
        // after the call is not missed.
        QSignalSpy connected(link.get(), &DeviceExchanger::DeviceConnected);
        // An empty port means a search over the enumerated ports. A port path opens that port
        // directly, which the water meter needs, since the search does not find it (see
        // waterMeterIsNotFoundByUsbIds).
        QVERIFY(link->SearchDevice(port));
        QVERIFY(connected.wait(kWait));
        // DeviceConnected carries the model as EDeviceType in its first argument; it is compared
        // as int so a mismatch prints as numbers.
        QCOMPARE(int(connected.at(0).at(0).value<EDeviceType>()), int(model));
        QVERIFY(link->isConnected());
    }

private slots:
    // Each test starts from the default store and with TM-40 (32) selected, because the settings
    // table and currentDeviceType are global and outlive a test.
    void init() {
        SettingsTable::resetSettingsToDefaults();
        currentDeviceType = 32;
    }
    // The link is destroyed before the simulator, so it closes its port while the simulator's
    // terminal still exists. The system port source is cleared because
    // pluggedInDeviceWinsOverSimulator installs one that would otherwise stay for later tests.
    void cleanup() {
        link.reset();
        sim.reset();
        SerialPortEnumerator::setSystemPortSource({});
    }

    void handshakeWritesClockThenReadsType() {
        startSimulator({});
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        // Before and after connectLink the clock bracket the clock value the handshake wrote.
        connectLink(32);
        const QList<QByteArray>& frames = sim->receivedFrames();
        QVERIFY(frames.size() >= 2);
        // set-parameter 1008 with counter 1 (it skips one value), then read 1007 with 3
        const QByteArray time = frames.at(0).mid(11, 4);
        const auto t = LinkFrame::readLe32(reinterpret_cast<const uint8_t*>(time.constData()));
        // The value lies between the clock before the connection and now, so it is the host's
        // current time in seconds since the epoch.
        QVERIFY(t >= before && t <= QDateTime::currentSecsSinceEpoch());
        // The whole expected frame is rebuilt from the captured time, so counter, id, size and CRC
        // are compared byte for byte.
        QCOMPARE(frames.at(0).toHex(' '), LinkFrame::setParamRequest(1, 0x3F0, time).toHex(' '));
        QCOMPARE(frames.at(1).toHex(' '), LinkFrame::readSettingRequest(2, 0x3EF).toHex(' '));
        // 115200 baud on this model; the water meter runs at 9600 (see waterMeterByPortName).
        QCOMPARE(link->baudRate(), 115200);
        // The clock written to the device is also kept in the local store under 0x3F0.
        QCOMPARE(SettingsTable::read<uint32_t>(0x3F0), t);
    }

    void deviceModelOverridesSelection() {
        SimulatorOptions o;
        o.model = 63;
        startSimulator(o);
        connectLink(63);
        QCOMPARE(currentDeviceType, uint8_t(63));
    }

    // One row per model, 65 and the water meter (36) included; connectLink maps 65 to a search as
    // 29 and opens 36 by its port path.
    void fullSettingsRead_data() {
        QTest::addColumn<int>("model");
        for (int m : {32, 61, 34, 62, 33, 56, 63, 35, 64, 29, 65, 36})
            QTest::newRow(qPrintable(QString::number(m))) << m;
    }
    void fullSettingsRead() {
        QFETCH(int, model);
        SimulatorOptions o;
        o.model = uint8_t(model);
        startSimulator(o);
        connectLink(uint8_t(model), model == 36 ? sim->portPath() : QString());
        // Frames from the handshake are counted first, so only the requests of this load are
        // compared.
        const int before = sim->receivedFrames().size();
        QSignalSpy loaded(link.get(), &DeviceExchanger::SettingsLoaded);
        link->LoadSettings();
        QVERIFY(loaded.wait(kWait));
        const QList<uint16_t> expected = settingsIdsOf(uint8_t(model));
        const QList<uint16_t> asked = readIds(sim->receivedFrames().mid(before));
        // For a model with an empty settings list, the load still sends one read, of
        // kSettingsLoadedMarker, and nothing else.
        if (expected.isEmpty())
            QCOMPARE(asked, QList<uint16_t>{kSettingsLoadedMarker});
        else
            QCOMPARE(asked, expected);
        // Every value the load fetched must match the simulator's bytes for that id.
        for (uint16_t id : expected)
            QCOMPARE(SettingsTable::valueBytes(id), sim->device().value(id));
        // Once SettingsLoaded has fired, no request of the load is left in the queue.
        QVERIFY(link->queue().isEmpty());
    }

    void writeAllAppliedOnDevice() {
        startSimulator({});
        connectLink(32);
        // 13 characters and 27 zero bytes fill the 40-byte APN field exactly.
        const QByteArray apn = QByteArray("internet.test") + QByteArray(27, '\0');
        // The APN is copied raw into the store, padding included, as the settings table holds it.
        std::memcpy(SettingsTable::valueOf(0x04A), apn.constData(), 40);
        // A negative time zone checks that the signed 16-bit value reaches the device with its
        // sign intact.
        SettingsTable::write<int16_t>(0x037, -600);
        SettingsTable::write<uint8_t>(0x0F3, 9);
        QSignalSpy info(link.get(), &DeviceExchanger::InfoMessage);
        link->SaveSettings();
        QVERIFY(info.wait(kWait));
        QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Device settings applied"));
        // The payload is rebuilt from the store. mid(6) drops the constant 1 (LE32) and the block
        // size (LE16), leaving the block that the simulator applied.
        const QByteArray payload = LinkFrame::writeSettingsPayload(32);
        QCOMPARE(sim->device().lastWriteBlock().toHex(), payload.mid(6).toHex());
        // Each of the model's settings on the device now equals the store, besides the block bytes
        // compared above.
        for (uint16_t id : settingsIdsOf(32))
            QCOMPARE(sim->device().value(id), SettingsTable::valueBytes(id));
        QCOMPARE(sim->device().value(0x04A), apn);
    }

    // Checked against bytes written down independently: a wrong size, order,
    // value or checksum in the block shows here, not only a change of code.
    void writeAllFrameOfWaterMeterDefaults() {
        SimulatorOptions o;
        o.model = 36;
        startSimulator(o);
        connectLink(36, sim->portPath());
        // The handshake's requests finish first, so the last frame the simulator receives below is
        // the write-all frame.
        QTRY_VERIFY(link->queue().isEmpty());
        QSignalSpy info(link.get(), &DeviceExchanger::InfoMessage);
        link->SaveSettings();
        QVERIFY(info.wait(kWait));
        QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Device settings applied"));
        // The write-all is the final frame received before the info message arrives.
        const QByteArray written = sim->receivedFrames().last();
        QCOMPARE(written.size(), 433);
        // Hex with spaces shows the position of the first differing byte on failure.
        QCOMPARE(written.toHex(' '), kWaterMeterDefaultsWriteAll.toHex(' '));
    }

    void silentDeviceIsLostAfterThreeWrites() {
        SimulatorOptions o;
        o.silentAfter = 2; // answers the handshake only
        startSimulator(o);
        // With silentAfter = 2, only the clock write and the type read of the handshake get
        // answers.
        connectLink(32);
        QTRY_VERIFY(link->queue().isEmpty());
        QSignalSpy error(link.get(), &DeviceExchanger::ExchangeError);
        QSignalSpy disconnected(link.get(), &DeviceExchanger::DeviceDisconnected);
        // One state pass, whose first read is never answered.
        link->LoadState();
        // The lost link is reported through ExchangeError, with DeviceDisconnected sent once, the
        // port closed and the queue emptied.
        QVERIFY(error.wait(kWait));
        QCOMPARE(error.at(0).at(0).toString(), QStringLiteral("Connection with device is lost"));
        QCOMPARE(disconnected.size(), 1);
        QVERIFY(!link->isPortOpen());
        QVERIFY(!link->isConnected());
        QVERIFY(link->queue().isEmpty());
        // the state read that went unanswered was written three times in all
        const QList<QByteArray> unanswered = sim->receivedFrames().mid(2);
        // Exactly three reads of 0x3EF and nothing after them: the link gives up on that request
        // rather than moving on to the next state value.
        QCOMPARE(readIds(unanswered), (QList<uint16_t>{0x3EF, 0x3EF, 0x3EF}));
        QVERIFY(unanswered.at(0) != unanswered.at(1)); // each carries a new counter
    }

    // Each row switches on one disturbance of the simulator's line; the last row combines all of
    // them, with corruption every 5th answer and debug text every 4th.
    void hostileLineStillReadsEverything_data() {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("echo");
        QTest::addColumn<int>("corruptEvery");
        QTest::addColumn<int>("debugEvery");
        QTest::addColumn<QString>("stray");
        QTest::newRow("answers in random pieces") << true << false << 0 << 0 << "";
        QTest::newRow("requests echoed") << false << true << 0 << 0 << "";
        QTest::newRow("every 7th CRC bad") << false << false << 7 << 0 << "";
        QTest::newRow("debug text between answers") << false << false << 0 << 3 << "";
        QTest::newRow("stray text line") << false << false << 0 << 0 << "+CEREG: 5";
        QTest::newRow("all at once") << true << true << 5 << 4 << "RDY";
    }
    void hostileLineStillReadsEverything() {
        QFETCH(bool, split);
        QFETCH(bool, echo);
        QFETCH(int, corruptEvery);
        QFETCH(int, debugEvery);
        QFETCH(QString, stray);
        SimulatorOptions o;
        o.model = 33;
        o.splitAnswers = split;
        o.echoRequests = echo;
        o.corruptEvery = corruptEvery;
        o.debugEvery = debugEvery;
        o.strayLine = stray;
        startSimulator(o);
        ExchangerTimings t = shortTimings();
        // Only this test raises the command timeout, to 2000 ms, above the 300 ms of shortTimings.
        t.commandTimeoutMs = 2000;
        connectLink(33, {}, t);
        QTRY_VERIFY(link->queue().isEmpty());
        QSignalSpy loaded(link.get(), &DeviceExchanger::SettingsLoaded);
        QSignalSpy printf(link.get(), &DeviceExchanger::PrintfReceived);
        // Counted after the handshake's queue has drained, so only the load's reads are compared.
        const int before = sim->receivedFrames().size();
        link->LoadSettings();
        QVERIFY(loaded.wait(kWait));
        // Whatever the disturbance, every value of model 33 ends up equal to the device's.
        for (uint16_t id : settingsIdsOf(33))
            QCOMPARE(SettingsTable::valueBytes(id), sim->device().value(id));
        const QList<uint16_t> asked = readIds(sim->receivedFrames().mid(before));
        if (corruptEvery == 0) {
            QCOMPARE(asked, settingsIdsOf(33)); // nothing asked twice
        } else {
            // each corrupted answer was asked for again right away
            QVERIFY(asked.size() > settingsIdsOf(33).size());
            // Reads repeat, but the set of ids read still has as many members as the model's list,
            // so no id was skipped and no foreign id was asked. This assumes the list itself holds
            // no duplicates.
            QCOMPARE(QSet<uint16_t>(asked.begin(), asked.end()).size(), settingsIdsOf(33).size());
        }
        // Debug text sent between answers reaches PrintfReceived instead of breaking the parse of
        // the answers.
        if (debugEvery > 0)
            QVERIFY(printf.size() > 0);
    }

    void setParamDropsHalfDoneLoad() {
        startSimulator({});
        connectLink(32);
        QTRY_VERIFY(link->queue().isEmpty());
        QSignalSpy loaded(link.get(), &DeviceExchanger::SettingsLoaded);
        const int before = sim->receivedFrames().size();
        // The single-value write comes while the fifth read is in flight.
        connect(sim.get(), &DeviceSimulator::requestReceived, this, [&] {
            if (sim->receivedFrames().size() == before + 5) {
                // The store gets the new value before setParam, which sends what the store holds
                // for 0x3FC.
                SettingsTable::write<uint32_t>(0x3FC, 4242);
                link->setParam(0x3FC);
            }
        });
        link->LoadSettings();
        QTRY_VERIFY(link->queue().isEmpty());
        // Only the first five settings were asked for, so the load stopped at the read that was in
        // flight.
        QCOMPARE(readIds(sim->receivedFrames().mid(before)), settingsIdsOf(32).mid(0, 5));
        // 4242 is 0x1092, which is 92 10 00 00 as LE32 on the device.
        QTRY_COMPARE(sim->device().value(0x3FC), QByteArray("\x92\x10\x00\x00", 4));
        // 100 ms of waiting shows that the dropped load never signals SettingsLoaded late.
        QTest::qWait(100);
        QCOMPARE(loaded.size(), 0);
    }

    void stateReadsComeAgainOnlyWhenDone() {
        startSimulator({});
        connectLink(32);
        QSignalSpy state(link.get(), &DeviceExchanger::StateLoaded);
        QTRY_VERIFY(link->queue().isEmpty());
        // Five calls are made before the first answer comes.
        for (int i = 0; i < 5; ++i)
            link->LoadState(); // a poll that fires faster than the device answers
        QVERIFY(state.wait(kWait));
        QTRY_VERIFY(link->queue().isEmpty());
        // The five calls give one StateLoaded: calls made while a pass is under way start no
        // further pass.
        QCOMPARE(state.size(), 1);
        // The state value 0x428 in the store matches the simulator's.
        QCOMPARE(SettingsTable::valueBytes(0x428), sim->device().value(0x428));
    }

    // The inputs as state reads bring them: the model's inputs count on from
    // their start values, a guard input does not count and shows its shorted
    // line, in alarm when its trigger takes a short; each state byte answers
    // the same under its second identifier, read after the first.
    void inputCountersAndStates_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("inputs");
        QTest::newRow("TM-40") << 32 << 6;
        QTest::newRow("TM-40 r2") << 61 << 6;
        QTest::newRow("TM-50") << 34 << 2;
        QTest::newRow("TM-50 r2") << 62 << 2;
    }
    void inputCountersAndStates() {
        QFETCH(int, model);
        QFETCH(int, inputs);
        SimulatorOptions o;
        o.model = uint8_t(model);
        startSimulator(o);
        connectLink(uint8_t(model));
        // Counter ids and start values, one per input: index i is input i+1. Models with two
        // inputs use the first two entries only.
        const uint16_t counters[] = {0x3FC, 0x3FD, 0x3FE, 0x3FF, 0x42D, 0x42E};
        const uint32_t starts[] = {1523, 87, 40211, 6, 912, 3300};
        // input 2 guards with the trigger "short"; input 6, if any, with "open"
        const uint8_t guards = inputs == 6 ? 0b100010 : 0b10;
        sim->device().setValue(0x00D, QByteArray(1, 2));
        sim->device().setValue(0x027, QByteArray(1, 1));
        sim->device().setValue(0x065, QByteArray(1, 2));
        sim->device().setValue(0x067, QByteArray(1, 2));
        QSignalSpy state(link.get(), &DeviceExchanger::StateLoaded);
        // Eight polls, each awaited, give the simulator eight chances to advance its counters.
        constexpr int kPolls = 8;
        for (int poll = 0; poll < kPolls; ++poll) {
            link->LoadState();
            QVERIFY(state.wait(kWait));
        }
        uint32_t counted = 0;
        for (int i = 0; i < 6; ++i) {
            const auto value = SettingsTable::read<uint32_t>(counters[i]);
            // Inputs the model lacks stay at four zero bytes on the device.
            if (i >= inputs) {
                QCOMPARE(sim->device().value(counters[i]), QByteArray(4, '\0'));
                continue;
            }
            // A guard input keeps its start value: for input 2 that is 87 after all polls.
            if (guards & (1 << i)) {
                QCOMPARE(value, starts[i]);
                continue;
            }
            // A counting input may rise by up to kPolls over its start, for example 1523 to 1531
            // for input 1.
            QVERIFY2(value >= starts[i] && value <= starts[i] + kPolls,
                     qPrintable(QString::number(i)));
            counted += value - starts[i];
        }
        // At least one counting input did move, so the loaded values are fresh reads and not the
        // starts.
        QVERIFY(counted > 0);
        // State byte 0x400 has every guard bit set, showing each guard input's shorted line.
        QCOMPARE(SettingsTable::read<uint8_t>(0x400) & guards, int(guards));
        // In 0x401 only bit 1 (input 2, trigger short) is set; input 6, with trigger open, is not
        // in alarm.
        QCOMPARE(int(SettingsTable::read<uint8_t>(0x401)), 0b10);
    }

    void waterMeterByPortName() {
        SimulatorOptions o;
        o.model = 36;
        startSimulator(o);
        currentDeviceType = 36;
        link = std::make_unique<DeviceExchanger>(nullptr, shortTimings());
        // An empty search finds no water meter, even with 36 selected.
        QVERIFY(!link->SearchDevice(QString()));
        // connectLink replaces the link that failed its search and opens the simulator's port by
        // path.
        connectLink(36, sim->portPath());
        QCOMPARE(link->baudRate(), 9600);
        QTRY_VERIFY(link->queue().isEmpty());
        // a state pass ends with the water meter's state request
        QSignalSpy state(link.get(), &DeviceExchanger::StateLoaded);
        link->LoadState();
        QVERIFY(state.wait(kWait));
        // The state pass ends with exactly one command, the water meter's state request.
        QTRY_COMPARE(sim->device().commandsReceived(), QList<uint8_t>{CmdWtrStateRequest});
        // commands wait for the next send step, prefixed with 14
        link->SendCommand(CmdNetworkRegister);
        // Fifty milliseconds later the command still has not gone out; it waits for a send step.
        QTest::qWait(50);
        QCOMPARE(sim->device().commandsReceived().size(), 1);
        // The next pass carries the queued command, with CmdWtrPrefix sent before it.
        link->LoadState();
        QTRY_COMPARE(sim->device().commandsReceived(),
                     (QList<uint8_t>{CmdWtrStateRequest, CmdWtrPrefix, CmdNetworkRegister}));
    }

    // A water meter takes its commands with the next send step; the other
    // models have them written at once.
    void commandsWaitForNextSendOnlyOnWaterMeter_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<uint8_t>>("received");
        // The expected bytes per model: the command alone, or the prefix followed by the command.
        QTest::newRow("TM-40: at once") << 32 << QList<uint8_t>{CmdNetworkRegister};
        QTest::newRow("WTR: with the next send, prefixed")
            << 36 << QList<uint8_t>{CmdWtrPrefix, CmdNetworkRegister};
    }
    void commandsWaitForNextSendOnlyOnWaterMeter() {
        QFETCH(int, model);
        QFETCH(QList<uint8_t>, received);
        const bool wtr = model == 36;
        SimulatorOptions o;
        o.model = uint8_t(model);
        startSimulator(o);
        connectLink(uint8_t(model), wtr ? sim->portPath() : QString());
        QTRY_VERIFY(link->queue().isEmpty());
        // The request counter shows when a frame is actually built: at once on other models, only
        // at the next send step on the water meter.
        const uint32_t sent = link->requestCounter();
        const int before = sim->device().commandsReceived().size();
        link->SendCommand(CmdNetworkRegister);
        QCOMPARE(link->requestCounter(), wtr ? sent : sent + 1);
        // One queue entry per expected byte: one for TM-40, two (prefix and command) for the water
        // meter.
        QCOMPARE(link->queue().size(), received.size());
        if (wtr) {
            link->LoadState(); // the poll's next tick is the next send step
            QCOMPARE(link->requestCounter(), sent + 1);
        }
        // Only commands received since the connection are compared.
        QTRY_COMPARE(sim->device().commandsReceived().mid(before), received);
        QTRY_VERIFY(link->queue().isEmpty());
    }

    void waterMeterIsNotFoundByUsbIds() {
        SimulatorOptions o;
        o.model = 36;
        startSimulator(o);
        // TM-40 is selected so that the search runs over USB ids; the simulated water meter's port
        // still does not qualify.
        currentDeviceType = 32;
        link = std::make_unique<DeviceExchanger>(nullptr, shortTimings());
        QVERIFY(!link->SearchDevice(QString()));
    }

    void lastQualifyingPortWins() {
        startSimulator({});
        SimulatorOptions second;
        second.model = 35;
        DeviceSimulator other(second);
        QVERIFY(other.start());
        // The enumeration order decides the winner, so the last listed port is noted before the
        // search.
        QString last;
        for (const SerialPortEntry& p : SerialPortEnumerator::simulatedPorts())
            last = p.portName;
        QCOMPARE(SerialPortEnumerator::simulatedPorts().size(), 2);
        currentDeviceType = 32;
        link = std::make_unique<DeviceExchanger>(nullptr, shortTimings());
        QSignalSpy connected(link.get(), &DeviceExchanger::DeviceConnected);
        QVERIFY(link->SearchDevice(QString()));
        // portName() lacks the /dev/ prefix that the simulator's path carries.
        QCOMPARE(QStringLiteral("/dev/") + link->portName(), last);
        QVERIFY(connected.wait(kWait));
        const int model = int(connected.at(0).at(0).value<EDeviceType>());
        // The answering model tells which simulator was opened: 35 if the second one was listed
        // last, otherwise 32.
        QCOMPARE(model, last == other.portPath() ? 35 : 32);
    }

    // A simulator left running must not take the place of a plugged-in
    // device: the search takes the last qualifying port, and the system's
    // ports are listed after the announced ones.
    void pluggedInDeviceWinsOverSimulator_data() {
        QTest::addColumn<int>("vendorId"); // of the system's port
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("announced"); // a simulator is announced as well
        QTest::addColumn<int>("model");      // who answers: 35 the device, 32 the simulator
        // Vendor 0x28E9 and vendor 0x0483 both qualify as the device; an adapter with
        // 0x0403/0x6001 does not, and the simulator answers in that row.
        QTest::newRow("device and simulator") << 0x28E9 << 0x018A << true << 35;
        QTest::newRow("device with the other USB ids, and simulator")
            << 0x0483 << 0x5740 << true << 35;
        QTest::newRow("device alone") << 0x28E9 << 0x018A << false << 35;
        QTest::newRow("other USB adapter, and simulator") << 0x0403 << 0x6001 << true << 32;
    }
    void pluggedInDeviceWinsOverSimulator() {
        QFETCH(int, vendorId);
        QFETCH(int, productId);
        QFETCH(bool, announced);
        QFETCH(int, model);
        // The plugged-in device: a line the system lists, never announced.
        SimulatorOptions d;
        d.model = 35;
        d.announce = false;
        DeviceSimulator device(d);
        QVERIFY2(device.start(), qPrintable(device.errorString()));
        // The source lists one port with the row's USB ids at the device simulator's path.
        SerialPortEnumerator::setSystemPortSource([&] {
            SerialPortEntry e;
            e.portName = e.systemLocation = device.portPath();
            e.hasVendorId = e.hasProductId = true;
            e.vendorId = uint16_t(vendorId);
            e.productId = uint16_t(productId);
            return QList<SerialPortEntry>{e};
        });
        if (announced)
            startSimulator({});
        // System ports come after announced ones, so the device's port is listed last even when a
        // simulator is announced.
        QCOMPARE(SerialPortEnumerator::availablePorts().last().portName, device.portPath());

        currentDeviceType = 32;
        link = std::make_unique<DeviceExchanger>(nullptr, shortTimings());
        QSignalSpy connected(link.get(), &DeviceExchanger::DeviceConnected);
        QVERIFY(link->SearchDevice(QString()));
        QVERIFY(connected.wait(kWait));
        QCOMPARE(int(connected.at(0).at(0).value<EDeviceType>()), model);
        const QString opened = QStringLiteral("/dev/") + link->portName();
        // The port opened belongs to whoever answered: the device in the rows where it qualifies,
        // the announced simulator otherwise.
        QCOMPARE(opened, model == 35 ? device.portPath() : sim->portPath());
    }

    void announcementsOfEndedProcessesIgnored() {
        startSimulator({});
        // A process that has already finished gives a process id that the announcement check sees
        // as not running.
        QProcess ended;
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForFinished());
        QFile f(SerialPortEnumerator::announcementDir() + QStringLiteral("/stale.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 1155 and 22336 are 0x0483 and 0x5740, USB ids the live simulator's entry is checked to
        // carry, so the ended process id is what sets this entry apart.
        f.write(QStringLiteral(R"({"port": "%1", "vendorId": 1155, "productId": 22336,
                                   "description": "gone", "process": %2})")
                    .arg(sim->portPath())
                    .arg(ended.processId())
                    .toUtf8());
        f.close();
        const auto ports = SerialPortEnumerator::simulatedPorts();
        QCOMPARE(ports.size(), 1);
        // Only the live simulator's own announcement is listed; the stale file with the same port
        // is skipped.
        QCOMPARE(ports.at(0).description, QStringLiteral("Simulated device (model 32)"));
        QVERIFY(ports.at(0).hasVendorId && ports.at(0).vendorId == 0x0483);
        sim->stop();
        // Stopping the simulator withdraws its announcement.
        QVERIFY(SerialPortEnumerator::simulatedPorts().isEmpty());
        f.remove();
    }

    // The self-test report as the configurator receives it: debug text, one
    // line each, in order; a second test gives a whole second report.
    void selfTestReport_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<QStringList>("expected"); // ICCID: the device's own
        QTest::newRow("TM-40 passes, inputs")
            << 32 << QStringList()
            << QStringList{"SELFTEST START TM-40",      "SELFTEST supply 3.61V OK",
                           "SELFTEST rtc running OK",   "SELFTEST flash 4096KB OK",
                           "SELFTEST modem answers OK", "SELFTEST sim ICCID OK",
                           "SELFTEST radio -67dBm OK",  "SELFTEST inputs 6/6 OK",
                           "SELFTEST RESULT PASS"};
        QTest::newRow("TM-60 r2 passes, inputs and 1-Wire")
            << 63 << QStringList()
            << QStringList{"SELFTEST START TM-60 r2",       "SELFTEST supply 3.61V OK",
                           "SELFTEST rtc running OK",       "SELFTEST flash 4096KB OK",
                           "SELFTEST modem answers OK",     "SELFTEST sim ICCID OK",
                           "SELFTEST radio -67dBm OK",      "SELFTEST inputs 2/2 OK",
                           "SELFTEST onewire 3 sensors OK", "SELFTEST RESULT PASS"};
        QTest::newRow("TM-40 without SIM")
            << 32 << QStringList{"sim"}
            << QStringList{"SELFTEST START TM-40",      "SELFTEST supply 3.61V OK",
                           "SELFTEST rtc running OK",   "SELFTEST flash 4096KB OK",
                           "SELFTEST modem answers OK", "SELFTEST sim missing FAIL",
                           "SELFTEST radio -67dBm OK",  "SELFTEST inputs 6/6 OK",
                           "SELFTEST RESULT FAIL sim"};
        QTest::newRow("TM-60 r2, weak battery and no sensors")
            << 63 << QStringList{"onewire", "supply"}
            << QStringList{
                   "SELFTEST START TM-60 r2",         "SELFTEST supply 2.91V FAIL",
                   "SELFTEST rtc running OK",         "SELFTEST flash 4096KB OK",
                   "SELFTEST modem answers OK",       "SELFTEST sim ICCID OK",
                   "SELFTEST radio -67dBm OK",        "SELFTEST inputs 2/2 OK",
                   "SELFTEST onewire 0 sensors FAIL", "SELFTEST RESULT FAIL supply,onewire"};
    }
    void selfTestReport() {
        QFETCH(int, model);
        QFETCH(QStringList, failures);
        QFETCH(QStringList, expected);
        SimulatorOptions o;
        o.model = uint8_t(model);
        o.selfTestFailures = failures;
        o.selfTestLineMs = kShortSelfTestLineMs;
        startSimulator(o);
        connectLink(uint8_t(model));
        QTRY_VERIFY(link->queue().isEmpty());
        // The ICCID the device holds, cut at its first zero byte, replaces the word ICCID in the
        // expected lines.
        QByteArray iccid = sim->device().value(0x429);
        iccid.truncate(iccid.indexOf('\0'));
        QStringList lines;
        // Each line arrives with CRLF, as the device ends its debug text.
        for (QString line : expected)
            lines.append(line.replace(QStringLiteral("ICCID"), QString::fromLatin1(iccid)) +
                         QStringLiteral("\r\n"));
        QSignalSpy printf(link.get(), &DeviceExchanger::PrintfReceived);
        // The counts are cumulative: run 2 waits for twice the number of lines, so a second report
        // must be whole.
        for (int run = 1; run <= 2; ++run) {
            link->SendCommand(CmdProductionTest);
            QTRY_COMPARE_WITH_TIMEOUT(printf.size(), run * lines.size(), kWait);
            // Every line of a run has come by the time the command's request has left the queue.
            QVERIFY(link->queue().isEmpty());
        }
        QStringList received;
        for (const QList<QVariant>& args : printf)
            received.append(args.at(0).toString());
        // Both reports match line for line and in order.
        QCOMPARE(received, lines + lines);
        QCOMPARE(sim->device().commandsReceived(),
                 (QList<uint8_t>{CmdProductionTest, CmdProductionTest}));
    }

    void silentSelfTestOnlyAcknowledges() {
        SimulatorOptions o;
        o.selfTestSilent = true;
        o.selfTestLineMs = kShortSelfTestLineMs;
        startSimulator(o);
        connectLink(32);
        QTRY_VERIFY(link->queue().isEmpty());
        QSignalSpy printf(link.get(), &DeviceExchanger::PrintfReceived);
        link->SendCommand(CmdProductionTest);
        QTRY_COMPARE(sim->device().commandsReceived(), QList<uint8_t>{CmdProductionTest});
        QTRY_VERIFY(link->queue().isEmpty()); // the answer came
        // kSilenceWaitMs at 5 ms per line is time for a hundred lines, yet none arrive.
        QTest::qWait(kSilenceWaitMs);
        QCOMPARE(printf.size(), 0);
    }

    // --selftest-fail: the checks the model has, each once, in any case.
    void selfTestFailuresOption_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("failures"); // empty: refused
        QTest::addColumn<QString>("error");        // part of the message
        QTest::newRow("one") << 32 << "sim" << QStringList{"sim"} << "";
        QTest::newRow("two, spaced, any case")
            << 32 << " Radio , supply" << QStringList{"radio", "supply"} << "";
        QTest::newRow("1-Wire on a model with the line")
            << 33 << "onewire" << QStringList{"onewire"} << "";
        QTest::newRow("1-Wire on a model without")
            << 32 << "onewire" << QStringList() << "TM-40 has no check \"onewire\"";
        QTest::newRow("inputs on the water meter")
            << 36 << "inputs" << QStringList() << "WTR has no check \"inputs\"";
        QTest::newRow("unknown check")
            << 32 << "sim,battery" << QStringList() << "no check \"battery\"";
        QTest::newRow("named twice") << 32 << "sim,SIM" << QStringList() << "named twice";
        QTest::newRow("empty item") << 32 << "sim," << QStringList() << "name the checks";
        QTest::newRow("nothing") << 32 << "" << QStringList() << "name the checks";
    }
    void selfTestFailuresOption() {
        QFETCH(int, model);
        QFETCH(QString, text);
        QFETCH(QStringList, failures);
        QFETCH(QString, error);
        // The preset value shows whether a refused text leaves the output list untouched.
        QStringList parsed{QStringLiteral("untouched")};
        QString message;
        // The parser returns true exactly when the row expects no error.
        QCOMPARE(parseSelfTestFailures(text, uint8_t(model), &parsed, &message), error.isEmpty());
        if (error.isEmpty()) {
            QCOMPARE(parsed, failures);
        } else {
            // The message is checked only for the row's fragment, so wording around it may change.
            QVERIFY2(message.contains(error), qPrintable(message));
            QCOMPARE(parsed, QStringList{QStringLiteral("untouched")});
        }
    }

    // --store-differently: settings of the model, hexadecimal or decimal,
    // each once.
    void storedDifferentlyOption_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<uint16_t>>("ids"); // empty: refused
        QTest::addColumn<QString>("error");       // part of the message
        QTest::newRow("hexadecimal") << "0x043" << QList<uint16_t>{0x43} << "";
        QTest::newRow("two, decimal and spaced")
            << "0x04A, 67" << QList<uint16_t>{0x4A, 0x43} << "";
        QTest::newRow("a state value") << "0x428" << QList<uint16_t>() << "not a setting";
        QTest::newRow("not a number") << "port" << QList<uint16_t>() << "not a setting";
        QTest::newRow("named twice") << "0x043,67" << QList<uint16_t>() << "named twice";
        QTest::newRow("nothing") << "" << QList<uint16_t>() << "not a setting";
    }
    void storedDifferentlyOption() {
        QFETCH(QString, text);
        QFETCH(QList<uint16_t>, ids);
        QFETCH(QString, error);
        // Preset to {1} for the same reason as in selfTestFailuresOption; model 32 decides which
        // ids are settings.
        QList<uint16_t> parsed{1};
        QString message;
        // "67" is decimal for 0x043, which is why "0x043,67" names the same setting twice.
        QCOMPARE(parseSettingIds(text, 32, &parsed, &message), error.isEmpty());
        if (error.isEmpty()) {
            QCOMPARE(parsed, ids);
        } else {
            QVERIFY2(message.contains(error), qPrintable(message));
            QCOMPARE(parsed, QList<uint16_t>{1});
        }
    }

    void passwordOnWaterMeter() {
        SimulatorOptions o;
        o.model = 36;
        o.password = 0xBEEF;
        // Two wrong attempts are allowed; the third wrong one exceeds the limit.
        o.passwordAttempts = 2;
        startSimulator(o);
        connectLink(36, sim->portPath());
        QTRY_VERIFY(link->queue().isEmpty());
        QSignalSpy errors(link.get(), &DeviceExchanger::ErrorMessage);
        QSignalSpy pins(link.get(), &DeviceExchanger::correctPin);
        // The right password first, answered with correctPin.
        link->sendPassword(0xBEEF);
        QVERIFY(pins.wait(kWait));
        // Three wrong passwords, each awaited until its error arrives, so the messages keep their
        // order.
        for (int i = 0; i < 3; ++i) {
            link->sendPassword(0x0001);
            QTRY_COMPARE(errors.size(), i + 1);
        }
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Wrong password"));
        // The first wrong attempt is refused as wrong and the third as over the limit; the second
        // is not checked.
        QCOMPARE(errors.at(2).at(0).toString(), QStringLiteral("Exceed number of attempts"));
    }
};

ORVO_TEST_MAIN(TestExchangerWithSimulator)
#include "tst_exchanger_sim.moc"
