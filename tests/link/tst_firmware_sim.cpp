// Firmware updates end to end: the device link against the simulated device,
// from the restart request through the boot loader to the device running the
// new image, and the ways an update can end badly.
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "linkframe.h"
#include "settingstable.h"
#include "simulatedfirmware.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Upper bound in milliseconds for every wait on the simulator in these tests. QTRY and spy waits
// return as soon as their condition holds, so this only caps a hung run.
constexpr int kWait = 20000;
// These device-type values are passed both to the simulator as its model and to the global
// currentDeviceType. Of the two, portFor gives a port path only for kWtr.
constexpr uint8_t kTm40 = 32;
constexpr uint8_t kWtr = 36;

// These timings are shorter than the defaults, so that command timeouts, reconnection and the
// firmware watchdog all fire within a test run.
ExchangerTimings shortTimings() {
    ExchangerTimings t;
    t.commandTimeoutMs = 2000;
    t.devTypeDelayMs = 10;
    // An upper bound only: the boot loader's ready line ends the wait.
    t.devTypeDelayFirmwareMs = 2000;
    t.reconnectDelayMs = 100;
    // bootloaderReportsFailure waits three times this value to show that a failure the boot loader
    // reports itself brings no later watchdog report. silentBootloaderTripsTheWatchdog relies on
    // it firing.
    t.firmwareWatchdogMs = 400;
    return t;
}

// Collects the first argument of each emission a spy recorded, in emission order, as an int. texts
// does the same as strings. Both expect every emission to carry at least one argument.
QList<int> ints(const QSignalSpy& spy) {
    QList<int> values;
    for (const QList<QVariant>& args : spy)
        values.append(args.at(0).toInt());
    return values;
}

QStringList texts(const QSignalSpy& spy) {
    QStringList values;
    for (const QList<QVariant>& args : spy)
        values.append(args.at(0).toString());
    return values;
}

} // namespace

// Each test builds its own simulator and link. Spies are attached before the step under test, so
// that no emission is missed.
class TestFirmwareWithSimulator : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DeviceSimulator> sim;
    std::unique_ptr<DeviceExchanger> link;

    // Fails the test if the simulator cannot start, and shows the simulator's own error text.
    void startSimulator(const SimulatorOptions& options) {
        sim = std::make_unique<DeviceSimulator>(options);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    }

    // Any model other than the water meter gets an empty string, so SearchDevice receives no
    // explicit port for it.
    QString portFor(uint8_t model) const { return model == kWtr ? sim->portPath() : QString(); }

    // The global device type is set before the link is built. The method then waits for
    // DeviceConnected and for the queue to drain, so every handshake request is answered before
    // the test issues its own.
    void connectLink(uint8_t model) {
        currentDeviceType = model;
        link = std::make_unique<DeviceExchanger>(nullptr, shortTimings());
        QSignalSpy connected(link.get(), &DeviceExchanger::DeviceConnected);
        QVERIFY(link->SearchDevice(portFor(model)));
        QVERIFY(connected.wait(kWait));
        QTRY_VERIFY(link->queue().isEmpty());
    }

    // Writes the image to a fixed name in the per-test temporary directory. It returns an empty
    // string if the open fails or fewer bytes than the image size are written, and callers check
    // for that with isEmpty.
    QString writeImage(const QByteArray& image) {
        const QString path = dir.filePath(QStringLiteral("update.obf"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
            return {};
        return path;
    }

    // What the user's "update" does once the file is chosen: arm the link and
    // ask the running firmware to restart into its boot loader.
    void requestUpdate(const QString& path) {
        // The link is armed before the restart request goes out, so that an update is already
        // pending when the boot loader's ready line arrives.
        link->SetFirmwareFilename(path);
        link->SendCommand(CmdGoToBootloader);
        // A water meter takes its commands with the next send step: the
        // window's state poll.
        if (currentDeviceType == kWtr)
            link->LoadState();
    }

private slots:
    // Settings are shared across tests, so they are reset to defaults before each one.
    void init() {
        QVERIFY(dir.isValid());
        SettingsTable::resetSettingsToDefaults();
    }
    // The link is released before the simulator, the reverse of the order in which the tests
    // create them.
    void cleanup() {
        link.reset();
        sim.reset();
    }

    // Each row gives a model, an image size and the piece sizes the boot loader is expected to
    // receive. An empty list skips the piece check. For the water meter the first piece is 80
    // bytes, then 256-byte pieces follow, then a short rest: 80 + 256×7 + 100 = 1972 bytes arrives
    // as {80, 256×7, 100}.
    void updateEndToEnd_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<qsizetype>>("pieces");
        QTest::newRow("TM-40 takes the image whole") << int(kTm40) << 50000 << QList<qsizetype>{};
        QList<qsizetype> wtr{80};
        for (int i = 0; i < 7; ++i)
            wtr.append(256);
        QTest::newRow("WTR: 80 + 256 x 7 + 100")
            << int(kWtr) << 80 + 256 * 7 + 100 << (wtr + QList<qsizetype>{100});
        // 1872 bytes is exactly 80 + 256×7, so no short last piece is expected.
        QTest::newRow("WTR: 80 + 256 x 7, no short piece") << int(kWtr) << 80 + 256 * 7 << wtr;
        // 50 bytes is below the 80-byte first piece, so the whole image arrives as a single
        // 50-byte piece.
        QTest::newRow("WTR: smaller than the first piece")
            << int(kWtr) << 50 << QList<qsizetype>{50};
    }
    void updateEndToEnd() {
        QFETCH(int, model);
        QFETCH(int, size);
        QFETCH(QList<qsizetype>, pieces);
        SimulatorOptions o;
        o.model = uint8_t(model);
        startSimulator(o);
        connectLink(uint8_t(model));
        const QByteArray image = SimulatedFirmware::makeImage(size, 7);
        const QString path = writeImage(image);
        QVERIFY(!path.isEmpty());

        QSignalSpy percent(link.get(), &DeviceExchanger::FWUpdPercent);
        QSignalSpy message(link.get(), &DeviceExchanger::FWUpdMessage);
        QSignalSpy disconnected(link.get(), &DeviceExchanger::DeviceDisconnected);
        QSignalSpy errors(link.get(), &DeviceExchanger::ExchangeError);
        QSignalSpy started(link.get(), &DeviceExchanger::firmwareTransferStarted);
        QSignalSpy received(sim.get(), &DeviceSimulator::firmwareReceived);
        requestUpdate(path);
        // The test waits first for the simulator to report the image received, and then for the
        // bar to reach 100.
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!percent.isEmpty() && percent.last().at(0).toInt() == 100, kWait);

        // the device got the file byte for byte, and runs it
        QCOMPARE(sim->bootloader().lastImage(), image);
        // The device is back in its running image, the value read at 0x3F1 names the new image,
        // and the running firmware saw only the restart command.
        QCOMPARE(sim->mode(), DeviceSimulator::Mode::Running);
        QVERIFY(sim->device().value(0x3F1).contains("fw image"));
        QCOMPARE(sim->device().commandsReceived(), QList<uint8_t>{CmdGoToBootloader});
        if (!pieces.isEmpty()) {
            QCOMPARE(sim->bootloader().pieces(), pieces);
            QCOMPARE(sim->bootloader().earlyBytes(), qsizetype(0));
        }
        // The transfer starts exactly once, and its argument is the file size.
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.at(0).at(0).toLongLong(), qint64(size));

        // restart, reconnection, progress, done
        const QStringList shown = texts(message);
        QCOMPARE(shown.first(), QStringLiteral("Wait for device reconnection..."));
        QCOMPARE(shown.at(1), QStringLiteral("Device reconnected"));
        QCOMPARE(shown.last(), QStringLiteral("Frimware uploading done, device disconnected"));
        const QList<int> values = ints(percent);
        QCOMPARE(values.first(), -1); // the window comes up when the port is back
        // Every value between the first and the last must lie in 0..99 and never drop. The last
        // value is 100 and was checked above. The first is -1, so the comparison at index 1 always
        // holds.
        for (int i = 1; i + 1 < values.size(); ++i) {
            QVERIFY(values.at(i) >= 0 && values.at(i) < 100);
            QVERIFY(values.at(i) >= values.at(i - 1));
        }
        QVERIFY(!link->isPortOpen());
        QCOMPARE(disconnected.size(), 2); // at the restart and at the end
        QVERIFY(link->firmwareFileName().isEmpty());
        QVERIFY(errors.isEmpty());

        // the device answers as itself again, and the handshake sets its clock:
        // no firmware mode is left over
        const int framesBefore = sim->receivedFrames().size();
        QSignalSpy connected(link.get(), &DeviceExchanger::DeviceConnected);
        QVERIFY(link->SearchDevice(portFor(uint8_t(model))));
        QVERIFY(connected.wait(kWait));
        const QByteArray first = sim->receivedFrames().at(framesBefore);
        QCOMPARE(int(first.at(3)), int(LinkFrame::SetParamRequest));
        QCOMPARE(LinkFrame::readLe16(reinterpret_cast<const uint8_t*>(first.constData()) + 8),
                 uint16_t(0x3F0));
    }

    // A Failed fault ends with the "failed" message and percent -1. A Corrupt fault ends with the
    // corruption message and -2. Both models are covered.
    void bootloaderReportsFailure_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("percent");
        const QString failed = QStringLiteral("Frimware uploading failed, device disconnected");
        const QString corrupt =
            QStringLiteral("Can't update firmware, flash memory corruption. Device disconnected");
        QTest::newRow("TM-40, state 2") << int(kTm40) << int(FirmwareFault::Failed) << failed << -1;
        QTest::newRow("TM-40, state 3")
            << int(kTm40) << int(FirmwareFault::Corrupt) << corrupt << -2;
        QTest::newRow("WTR, state 2") << int(kWtr) << int(FirmwareFault::Failed) << failed << -1;
        QTest::newRow("WTR, state 3") << int(kWtr) << int(FirmwareFault::Corrupt) << corrupt << -2;
    }
    // The update stays pending, and the next connection resumes it.
    void bootloaderReportsFailure() {
        QFETCH(int, model);
        QFETCH(int, fault);
        QFETCH(QString, text);
        QFETCH(int, percent);
        SimulatorOptions o;
        o.model = uint8_t(model);
        o.firmwareFault = FirmwareFault(fault);
        // With the fault at 40 percent of a 20000-byte image, the boot loader must hold at least
        // 8000 bytes, fewer than the whole image, and those bytes must be a prefix of the image.
        o.firmwareFaultAtPercent = 40;
        startSimulator(o);
        connectLink(uint8_t(model));
        const QByteArray image = SimulatedFirmware::makeImage(20000, 3);
        const QString path = writeImage(image);

        QSignalSpy percents(link.get(), &DeviceExchanger::FWUpdPercent);
        QSignalSpy messages(link.get(), &DeviceExchanger::FWUpdMessage);
        QSignalSpy interrupted(link.get(), &DeviceExchanger::firmwareUpdateInterrupted);
        QSignalSpy errors(link.get(), &DeviceExchanger::ExchangeError);
        requestUpdate(path);
        QVERIFY(interrupted.wait(kWait));
        QCOMPARE(messages.last().at(0).toString(), text);
        QCOMPARE(percents.last().at(0).toInt(), percent);
        QVERIFY(!link->isPortOpen());
        // The file name is kept after the failure, which is what makes the update pending for the
        // next connection.
        QCOMPARE(link->firmwareFileName(), path);
        const QByteArray partial = sim->bootloader().received();
        QVERIFY(partial.size() * 100 >= image.size() * 40 && partial.size() < image.size());
        QVERIFY(image.startsWith(partial));
        // the boot loader has said how it ended: no watchdog report follows
        QTest::qWait(3 * shortTimings().firmwareWatchdogMs);
        QVERIFY(errors.isEmpty());
        QCOMPARE(interrupted.size(), 1);

        // the next connection finds the boot loader and resumes the update
        QTRY_VERIFY(!sim->hostHasPortOpen());
        QSignalSpy received(sim.get(), &DeviceSimulator::firmwareReceived);
        QVERIFY(link->SearchDevice(portFor(uint8_t(model))));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(percents.last().at(0).toInt(), 100, kWait);
        QCOMPARE(sim->bootloader().lastImage(), image);
        // A completed resumed update clears the file name, the same as a first-time success.
        QVERIFY(link->firmwareFileName().isEmpty());
    }

    void silentBootloaderTripsTheWatchdog_data() {
        QTest::addColumn<int>("model");
        QTest::newRow("TM-40") << int(kTm40);
        QTest::newRow("WTR, hangs before echoing a piece") << int(kWtr);
    }
    // With a Silent fault the boot loader stops answering. Only the watchdog ends the transfer: it
    // emits one connection-lost error, a last percent of -1, a second disconnect after the
    // restart's, and one interruption, while the file stays pending.
    void silentBootloaderTripsTheWatchdog() {
        QFETCH(int, model);
        SimulatorOptions o;
        o.model = uint8_t(model);
        o.firmwareFault = FirmwareFault::Silent;
        startSimulator(o);
        connectLink(uint8_t(model));
        const QByteArray image = SimulatedFirmware::makeImage(30000, 5);
        const QString path = writeImage(image);

        QSignalSpy percents(link.get(), &DeviceExchanger::FWUpdPercent);
        QSignalSpy errors(link.get(), &DeviceExchanger::ExchangeError);
        QSignalSpy disconnected(link.get(), &DeviceExchanger::DeviceDisconnected);
        QSignalSpy interrupted(link.get(), &DeviceExchanger::firmwareUpdateInterrupted);
        requestUpdate(path);
        QVERIFY(errors.wait(kWait));
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Connection with device is lost"));
        QCOMPARE(percents.last().at(0).toInt(), -1);
        QCOMPARE(disconnected.size(), 2);
        QCOMPARE(interrupted.size(), 1);
        QVERIFY(!link->isPortOpen());
        QCOMPARE(link->firmwareFileName(), path);

        // Echo owed by the hung device must not eat the ready line next time.
        QTRY_VERIFY(!sim->hostHasPortOpen());
        QSignalSpy received(sim.get(), &DeviceSimulator::firmwareReceived);
        QVERIFY(link->SearchDevice(portFor(uint8_t(model))));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kWait);
        QCOMPARE(sim->bootloader().lastImage(), image);
    }

    // A file shorter than the boot loader expects: after the last piece the
    // boot loader asks again, nothing is written, and the watchdog ends it.
    void requestWithNothingLeftWritesNothing() {
        // The file is 80 + 256×2 + 40 = 632 bytes, cut from an 858-byte image (80 + 256×3 + 10).
        // The boot loader receives exactly those 632 bytes as {80, 256, 256, 40}, and it stays in
        // Receiving because it still expects more.
        SimulatorOptions o;
        o.model = kWtr;
        startSimulator(o);
        connectLink(kWtr);
        QByteArray image = SimulatedFirmware::makeImage(80 + 256 * 3 + 10, 9);
        const QByteArray file = image.left(80 + 256 * 2 + 40);
        const QString path = writeImage(file);
        QSignalSpy errors(link.get(), &DeviceExchanger::ExchangeError);
        requestUpdate(path);
        QVERIFY(errors.wait(kWait));
        QCOMPARE(sim->bootloader().received(), file);
        QCOMPARE(sim->bootloader().pieces(), (QList<qsizetype>{80, 256, 256, 40}));
        QCOMPARE(sim->bootloader().outcome(), SimulatedBootloader::Outcome::Receiving);
    }

    // When split is true, the simulator delivers its answers in small pieces, so the link must
    // reassemble the ready line across several reads.
    void pendingUpdateStartsOnConnection_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("split");
        QTest::newRow("TM-40") << int(kTm40) << false;
        QTest::newRow("TM-40, ready line in small pieces") << int(kTm40) << true;
        QTest::newRow("WTR, ready line in small pieces") << int(kWtr) << true;
    }
    // The user chose a file while nothing was connected; the device already
    // sits in its boot loader.
    void pendingUpdateStartsOnConnection() {
        QFETCH(int, model);
        QFETCH(bool, split);
        SimulatorOptions o;
        o.model = uint8_t(model);
        o.startInBootloader = true;
        o.splitAnswers = split;
        startSimulator(o);
        const QByteArray image = SimulatedFirmware::makeImage(9000, 11);
        // The link is built here instead of through connectLink, because no DeviceConnected is
        // expected. The file is set before SearchDevice, so the ready line finds an update
        // pending.
        currentDeviceType = uint8_t(model);
        link = std::make_unique<DeviceExchanger>(nullptr, shortTimings());
        link->SetFirmwareFilename(writeImage(image));
        QSignalSpy percents(link.get(), &DeviceExchanger::FWUpdPercent);
        QSignalSpy received(sim.get(), &DeviceSimulator::firmwareReceived);
        QVERIFY(link->SearchDevice(portFor(uint8_t(model))));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(percents.last().at(0).toInt(), 100, kWait);
        QCOMPARE(sim->bootloader().lastImage(), image);
        // the handshake never went out: the boot loader took only the image
        QVERIFY(sim->receivedFrames().isEmpty());
    }

    // With no file set, the boot loader's ready line makes the link close the port. It emits
    // DeviceDisconnected but never DeviceConnected, leaves nothing queued, and sends no bytes to
    // the boot loader.
    void readyLineWithNoPendingUpdateClosesThePort() {
        SimulatorOptions o;
        o.startInBootloader = true;
        startSimulator(o);
        currentDeviceType = kTm40;
        ExchangerTimings t = shortTimings();
        t.devTypeDelayMs = 2000; // let the boot loader speak first
        link = std::make_unique<DeviceExchanger>(nullptr, t);
        QSignalSpy disconnected(link.get(), &DeviceExchanger::DeviceDisconnected);
        QSignalSpy connected(link.get(), &DeviceExchanger::DeviceConnected);
        QVERIFY(link->SearchDevice(QString()));
        QVERIFY(disconnected.wait(kWait));
        QVERIFY(!link->isPortOpen());
        QVERIFY(connected.isEmpty());
        QVERIFY(link->queue().isEmpty());
        QCOMPARE(sim->bootloader().received(), QByteArray());
    }
};

ORVO_TEST_MAIN(TestFirmwareWithSimulator)
#include "tst_firmware_sim.moc"
