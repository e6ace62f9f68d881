// The simulated device's 1-Wire line, read and changed through the device link
// on a real pseudo-terminal: the start order, a written order and the sensor
// commands, as the state the configurator reads shows them.
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <cstring>
#include <memory>

namespace {

// Milliseconds, passed to QSignalSpy::wait for each connection and state read.
constexpr int kWait = 15000;
constexpr uint16_t kTemperaturesId = 0x40F;
constexpr uint16_t kOrderId = 0x482;
// What the temperatures value holds for a sensor number that no place in the order list names;
// checkLine expects it there.
constexpr int kNotAdded = -2000;
constexpr int kEmpty = INT_MIN; // a place with no sensor shows no temperature
// Any byte above 9 shows as an empty place in shownByPlace, but only this one is what orderList
// fills in.
constexpr uint8_t E = 0xFF;     // empty place in the order list

// Every field set here is in milliseconds by its name; the fields not set keep ExchangerTimings'
// own values.
ExchangerTimings shortTimings() {
    ExchangerTimings t;
    t.commandTimeoutMs = 300;
    t.devTypeDelayMs = 10;
    t.devTypeDelayFirmwareMs = 50;
    t.reconnectDelayMs = 100;
    t.firmwareWatchdogMs = 300;
    return t;
}

// The ten bytes of an order list: the given places, the rest empty.
QByteArray orderList(const QList<int>& places) {
    // Example: orderList({2, 0, 1}) gives 02 00 01 followed by seven FF bytes.
    QByteArray out(10, char(E));
    for (int p = 0; p < places.size(); ++p)
        out[p] = char(places.at(p));
    return out;
}

// Temperatures (0.1 degC) place by place: the given places, the rest empty.
QList<int> byPlace(QList<int> temperatures) {
    // The list is taken by value, so padding to ten places leaves the caller's list as it was.
    while (temperatures.size() < 10)
        temperatures.append(kEmpty);
    return temperatures;
}

int16_t temperatureOf(int sensor) {
    int16_t t = 0;
    // Two bytes per sensor number in host byte order: sensor 3 reads the bytes at offsets 6 and 7.
    // memcpy avoids reading an int16_t through an unaligned pointer.
    std::memcpy(&t, SettingsTable::valueOf(kTemperaturesId) + 2 * sensor, 2);
    return t;
}

// What the state shows at each place: the temperature of the sensor number
// that the order list puts there.
QList<int> shownByPlace() {
    const QByteArray order = SettingsTable::valueBytes(kOrderId);
    QList<int> shown;
    for (char c : order) {
        const auto n = uint8_t(c);
        // Example: order 02 00 01 FF... shows the temperatures of sensors 2, 0 and 1, that is -70,
        // 215 and 40, then kEmpty at the seven other places.
        shown.append(n > 9 ? kEmpty : temperatureOf(n));
    }
    return shown;
}

} // namespace

class TestOneWireWithSimulator : public QObject {
    Q_OBJECT

    std::unique_ptr<DeviceSimulator> sim;
    // cleanup resets this before sim, so the exchanger is gone before the simulator and its
    // pseudo-terminal go.
    std::unique_ptr<DeviceExchanger> link;

    // A null startOrder leaves the simulator's own start; otherwise it goes
    // through the same reading as the command line's --onewire-order.
    void startAndConnect(uint8_t model, const QString& startOrder) {
        SimulatorOptions o;
        o.model = model;
        if (!startOrder.isNull()) {
            QList<uint8_t> order;
            QString error;
            // QVERIFY only returns from this helper, so every caller checks
            // QTest::currentTestFailed() before going on.
            QVERIFY2(parseOneWireOrder(startOrder, &order, &error), qPrintable(error));
            o.oneWireOrder = order;
        }
        sim = std::make_unique<DeviceSimulator>(o);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        // Set to the model being simulated; init puts it back to 32 before each test.
        currentDeviceType = model;
        link = std::make_unique<DeviceExchanger>(nullptr, shortTimings());
        // The spy is made before SearchDevice, so a DeviceConnected sent during that call is still
        // caught.
        QSignalSpy connected(link.get(), &DeviceExchanger::DeviceConnected);
        QVERIFY(link->SearchDevice(QString()));
        QVERIFY(connected.wait(kWait));
        // Waits until the exchanger's queue has drained, so each test starts from an idle link.
        QTRY_VERIFY(link->queue().isEmpty());
    }

    void loadState() {
        QTRY_VERIFY(link->queue().isEmpty());
        // Spying before LoadState catches a StateLoaded that arrives before wait() starts.
        QSignalSpy state(link.get(), &DeviceExchanger::StateLoaded);
        link->LoadState();
        QVERIFY(state.wait(kWait));
    }

    // The order list and the temperatures as the last state read brought them.
    void checkLine(const QByteArray& order, const QList<int>& atPlace) {
        // Compared as spaced hex, so a failure shows the place that differs.
        QCOMPARE(SettingsTable::valueBytes(kOrderId).toHex(' '), order.toHex(' '));
        QCOMPARE(shownByPlace(), atPlace);
        // Every sensor number that the order list leaves out must read kNotAdded, not a stale
        // temperature.
        for (int n = 0; n < 10; ++n)
            if (!order.contains(char(n)))
                QCOMPARE(int(temperatureOf(n)), kNotAdded);
    }

private slots:
    void init() {
        SettingsTable::resetSettingsToDefaults();
        // 32 is the model of the TM-40 row below.
        currentDeviceType = 32;
    }
    void cleanup() {
        link.reset();
        sim.reset();
    }

    void startOrderOption_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<uint8_t>>("order");
        QTest::addColumn<QString>("error");
        const auto good = [](const char* name, const char* text, QList<uint8_t> order) {
            QTest::newRow(name) << QString::fromLatin1(text) << order << QString();
        };
        const auto bad = [](const char* name, const char* text, const char* error) {
            QTest::newRow(name) << QString::fromLatin1(text) << QList<uint8_t>{}
                                << QString::fromLatin1(error);
        };
        good("three", "2,0,1", {2, 0, 1});
        good("blanks around numbers", " 9 , 4", {9, 4});
        good("all ten", "9,8,7,6,5,4,3,2,1,0", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        good("empty: no sensor", "", {});
        bad("number 10", "1,10", "1-Wire order: \"10\" is not a sensor number (0-9)");
        bad("negative", "-1", "1-Wire order: \"-1\" is not a sensor number (0-9)");
        bad("not a number", "2,x", "1-Wire order: \"x\" is not a sensor number (0-9)");
        bad("empty item", "2,,0", "1-Wire order: \"\" is not a sensor number (0-9)");
        bad("repeated", "2,0,2", "1-Wire order: sensor 2 is named twice");
        bad("eleven", "0,1,2,3,4,5,6,7,8,9,0",
            "1-Wire order: 11 sensors, at most 10 fit on the line");
    }
    void startOrderOption() {
        QFETCH(QString, text);
        QFETCH(QList<uint8_t>, order);
        QFETCH(QString, error);
        // Starts non-empty, so the "empty: no sensor" row only passes if a successful parse
        // replaces the list rather than appending to it.
        QList<uint8_t> parsed{7};
        QString message;
        // Success must mean an empty message, and each failure must give its exact text; the list
        // is not checked after a failure.
        QCOMPARE(parseOneWireOrder(text, &parsed, &message), error.isEmpty());
        QCOMPARE(message, error);
        if (error.isEmpty())
            QCOMPARE(parsed, order);
    }

    // The simulated sensors' temperatures by sensor number, 0.1 degC:
    // 0: 215, 1: 40, 2: -70, 3: 183, 4: 256, 5: -125, 6: 99, 7: 301, 8: 12, 9: -33.
    void startOrderShows_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QList<int>>("atPlace");
        // With no start text the simulated TM-60 starts with sensors 0 and 1 in places 0 and 1.
        QTest::newRow("TM-60, simulator's own start")
            << 33 << QString() << orderList({0, 1}) << byPlace({215, 40});
        QTest::newRow("TM-60, 2,0,1")
            << 33 << "2,0,1" << orderList({2, 0, 1}) << byPlace({-70, 215, 40});
        QTest::newRow("TM-60 GSM, 1") << 56 << "1" << orderList({1}) << byPlace({40});
        QTest::newRow("TM-80, 9,4") << 29 << "9,4" << orderList({9, 4}) << byPlace({-33, 256});
        // All ten places are filled, so the list is written in full instead of being padded by
        // byPlace.
        QTest::newRow("TM-50 r2, all ten reversed")
            << 62 << "9,8,7,6,5,4,3,2,1,0" << orderList({9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
            << QList<int>{-33, 12, 301, 99, -125, 256, 183, -70, 40, 215};
        QTest::newRow("TM-70, none") << 35 << "" << orderList({}) << byPlace({});
    }
    void startOrderShows() {
        QFETCH(int, model);
        QFETCH(QString, start);
        QFETCH(QByteArray, order);
        QFETCH(QList<int>, atPlace);
        startAndConnect(uint8_t(model), start);
        if (QTest::currentTestFailed())
            return;
        loadState();
        checkLine(order, atPlace);
    }

    // The order the configurator writes after its ordering dialog: all ten
    // places, each known sensor exactly once. Anything else leaves the
    // device's order as it was.
    void writtenOrder_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QList<int>>("atPlace");
        // Each refused row expects the start order and its temperatures, unchanged after the
        // rejected write.
        QTest::newRow("reordered")
            << "0,1,2" << orderList({2, 0, 1}) << orderList({2, 0, 1}) << byPlace({-70, 215, 40});
        // FF bytes written between sensors stay where they were put.
        QTest::newRow("empty places between")
            << "0,1" << orderList({E, 1, E, 0}) << orderList({E, 1, E, 0})
            << byPlace({kEmpty, 40, kEmpty, 215});
        QTest::newRow("all ten turned round")
            << "9,8,7,6,5,4,3,2,1,0" << orderList({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            << orderList({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            << QList<int>{215, 40, -70, 183, 256, -125, 99, 301, 12, -33};
        QTest::newRow("refused: unknown sensor")
            << "0,1" << orderList({1, 0, 2}) << orderList({0, 1}) << byPlace({215, 40});
        QTest::newRow("refused: sensor twice") << "0,1,2" << orderList({0, 1, 1, 2})
                                               << orderList({0, 1, 2}) << byPlace({215, 40, -70});
        QTest::newRow("refused: sensor left out")
            << "0,1,2" << orderList({2, 0}) << orderList({0, 1, 2}) << byPlace({215, 40, -70});
        // Only FF is accepted as an empty place in a written order; 10 is refused, even though
        // shownByPlace would show it as empty.
        QTest::newRow("refused: 10 as empty place")
            << "0,1" << orderList({1, 0, 10}) << orderList({0, 1}) << byPlace({215, 40});
    }
    void writtenOrder() {
        QFETCH(QString, start);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, order);
        QFETCH(QList<int>, atPlace);
        startAndConnect(33, start);
        if (QTest::currentTestFailed())
            return;
        // as the window does after its ordering dialog
        std::memcpy(SettingsTable::valueOf(kOrderId), written.constData(), 10);
        // Empties the queue first, so the order write is the only request waiting ahead of the
        // state read.
        link->clearQueue();
        link->setParam(kOrderId);
        loadState();
        checkLine(order, atPlace);
    }

    // Sensors on the simulated line: 0, 1, 2, and those the device starts with.
    void sensorCommands_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<int>>("commands");
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QList<int>>("atPlace");
        // Rows named "add all" send 37, "add one" 10 and "delete all" 11.
        QTest::newRow("add all") << QString() << QList<int>{37} << orderList({0, 1, 2})
                                 << byPlace({215, 40, -70});
        // Places already taken keep their sensors; the line's other sensors fill the empty places
        // in rising number order.
        QTest::newRow("add all keeps the order")
            << "2,0" << QList<int>{37} << orderList({2, 0, 1}) << byPlace({-70, 215, 40});
        QTest::newRow("add all, more on the line")
            << "7,3" << QList<int>{37} << orderList({7, 3, 0, 1, 2})
            << byPlace({301, 183, 215, 40, -70});
        QTest::newRow("add one") << QString() << QList<int>{10} << orderList({0, 1, 2})
                                 << byPlace({215, 40, -70});
        // The second add finds no sensor left to add and changes nothing.
        QTest::newRow("add one, none left on the line")
            << QString() << QList<int>{10, 10} << orderList({0, 1, 2}) << byPlace({215, 40, -70});
        QTest::newRow("add one takes the first empty place")
            << "2" << QList<int>{10} << orderList({2, 0}) << byPlace({-70, 215});
        QTest::newRow("delete all") << "2,0,1" << QList<int>{11} << orderList({}) << byPlace({});
        QTest::newRow("delete all, add one")
            << "2,0,1" << QList<int>{11, 10} << orderList({0}) << byPlace({215});
        // After delete all, add all lists every sensor on the line in rising number order: the
        // start's 7 and 3 come after 0, 1 and 2.
        QTest::newRow("delete all, add all")
            << "7,3" << QList<int>{11, 37} << orderList({0, 1, 2, 3, 7})
            << byPlace({215, 40, -70, 183, 301});
    }
    void sensorCommands() {
        QFETCH(QString, start);
        QFETCH(QList<int>, commands);
        QFETCH(QByteArray, order);
        QFETCH(QList<int>, atPlace);
        // Every row runs on model 29, the TM-80 of the start-order rows.
        startAndConnect(29, start);
        if (QTest::currentTestFailed())
            return;
        for (int c : commands) {
            link->SendCommand(rt_cmd_e(c));
            // Each command is waited out before the next one, so they reach the device in the
            // listed order.
            QTRY_VERIFY(link->queue().isEmpty());
        }
        loadState();
        checkLine(order, atPlace);
    }

    // A reorder is kept by what comes after it.
    void addAllAfterReorder() {
        startAndConnect(33, QStringLiteral("1,0"));
        // Place 0 is left empty and sensors 0 and 1 go to places 1 and 2; add all then puts sensor
        // 2 in place 0 and leaves the written places alone.
        std::memcpy(SettingsTable::valueOf(kOrderId), orderList({E, 0, 1}).constData(), 10);
        link->clearQueue();
        // The write and the command are queued back to back, with no wait between them.
        link->setParam(kOrderId);
        link->SendCommand(CmdOneWireAddAll);
        loadState();
        checkLine(orderList({2, 0, 1}), byPlace({-70, 215, 40}));
    }

    // Models without a 1-Wire line know no sensors and take no order.
    void noLineNoSensors_data() {
        QTest::addColumn<int>("model");
        QTest::newRow("TM-40") << 32;
        QTest::newRow("TM-40 r2") << 61;
    }
    void noLineNoSensors() {
        QFETCH(int, model);
        startAndConnect(uint8_t(model), QString());
        if (QTest::currentTestFailed())
            return;
        const QByteArray none = orderList({});
        // Read from the simulated device itself, not from the configurator's table.
        QCOMPARE(sim->device().value(kOrderId).toHex(' '), none.toHex(' '));
        link->SendCommand(CmdOneWireAddAll);
        link->SendCommand(CmdOneWireAutoAdd);
        QTRY_VERIFY(link->queue().isEmpty());
        std::memcpy(SettingsTable::valueOf(kOrderId), orderList({0}).constData(), 10);
        link->setParam(kOrderId);
        QTRY_VERIFY(link->queue().isEmpty());
        // Both commands reach the device, but the order write is not among the commands received,
        // and the device's order stays empty.
        QCOMPARE(sim->device().commandsReceived(),
                 (QList<uint8_t>{CmdOneWireAddAll, CmdOneWireAutoAdd}));
        QCOMPARE(sim->device().value(kOrderId).toHex(' '), none.toHex(' '));
        // All ten temperature slots hold the same two-byte value.
        QCOMPARE(sim->device().value(kTemperaturesId).toHex(' '),
                 QByteArray::fromHex("30f8").repeated(10).toHex(' '));
    }
};

ORVO_TEST_MAIN(TestOneWireWithSimulator)
#include "tst_onewire_sim.moc"
