// The configurator's command line: --help and --version from the built program,
// and --port, which has the window connect to the named port once it appears;
// and the built program stopped by a signal while it has a device's port open.
#include "connectionpanel.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "serialportenumerator.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QtTest>

#include <csignal>

namespace {

constexpr uint8_t kTm40 = 32;
// The device's own USB identifiers, as a plugged-in one shows them.
constexpr uint16_t kVendorId = 0x0483;
constexpr uint16_t kProductId = 0x5740;
// Long enough for several port refreshes of simulatorTimings().
constexpr int kSeveralRefreshesMs = 400;

} // namespace

class TestStartOptions : public QObject {
    Q_OBJECT
private slots:
    void init() {
        MessagePresenter::recordOnly(true);
        MessagePresenter::clearRecorded();
    }
    void cleanup() { SerialPortEnumerator::setSystemPortSource({}); }

    // Both answer on a terminal without a display: the process gets none.
    void helpAndVersion_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QStringList>("expected");
        const QString version = QStringLiteral("orvo-configurator " ORVO_EXPECTED_VERSION "\n");
        QTest::newRow("--version") << "--version" << QStringList{version};
        QTest::newRow("-v") << "-v" << QStringList{version};
        QTest::newRow("--help") << "--help"
                                << QStringList{QStringLiteral("--port <path>"),
                                               QStringLiteral("--production"),
                                               QStringLiteral("--version")};
    }
    void helpAndVersion() {
        QFETCH(QString, option);
        QFETCH(QStringList, expected);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ORVO_CONFIGURATOR_PATH), {option});
        QVERIFY(program.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        if (expected.size() == 1 && expected.first().endsWith(QLatin1Char('\n')))
            QCOMPARE(out, expected.first());
        else
            for (const QString& text : expected)
                QVERIFY2(out.contains(text), qPrintable(out));
    }

    // Asked to stop (at logout, by kill, by Ctrl+C, by a closed terminal),
    // the running program exits normally and its port's lock file goes:
    // left behind, it would keep every other user off the port.
    void stopSignalReleasesThePort_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void stopSignalReleasesThePort() {
        QFETCH(int, signal);
        SimulatorOptions o;
        o.model = kTm40;
        DeviceSimulator sim(o);
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        // The serial port classes' lock: the node's path after /dev/, '/' as '_'.
        const QString lock = QStringLiteral("/var/lock/LCK..") +
                             sim.portPath().mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orvo.*.debug=true"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(ORVO_CONFIGURATOR_PATH), {"--port", sim.portPath()});
        auto stop = qScopeGuard([&] {
            program.kill();
            program.waitForFinished();
        });
        QByteArray log;
        QTRY_VERIFY2_WITH_TIMEOUT((log += program.readAll()).contains("State updated"), log, 30000);
        QVERIFY2(QFile::exists(lock), qPrintable(lock));

        QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(!QFile::exists(lock), qPrintable(lock));
    }

    // The port is named before it is there, as a desktop shortcut does before
    // the device is plugged in; it appears either as an announced simulator or
    // as a system port named by its device path.
    void connectsOnceThePortAppears_data() {
        QTest::addColumn<bool>("byDevicePath");
        QTest::newRow("announced port") << false;
        QTest::newRow("system port by its device path") << true;
    }
    void connectsOnceThePortAppears() {
        QFETCH(bool, byDevicePath);
        SimulatorOptions o;
        o.model = kTm40;
        o.announce = false;
        DeviceSimulator sim(o);
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        const QString devicePath = QStringLiteral("/dev/ttyORVO7");
        bool pluggedIn = false;
        SerialPortEnumerator::setSystemPortSource([&] {
            QList<SerialPortEntry> ports;
            if (byDevicePath && pluggedIn) {
                SerialPortEntry e;
                e.portName = sim.portPath(); // the name the port list shows and opens
                e.systemLocation = devicePath;
                e.hasVendorId = e.hasProductId = true;
                e.vendorId = kVendorId;
                e.productId = kProductId;
                ports.append(e);
            }
            return ports;
        });

        MainWindow window(nullptr, simulatorTimings());
        window.show();
        Ui::MainWindow& f = *window.form();
        ConnectionPanel::of(window)->connectOnPort(byDevicePath ? devicePath : sim.portPath());

        // Not there yet: Connect is not pressed, so nothing says "not found".
        QTest::qWait(kSeveralRefreshesMs);
        QVERIFY(!window.connection().isConnected());
        QVERIFY(sim.receivedFrames().isEmpty());
        QVERIFY(window.statusBar()->currentMessage().isEmpty());

        QString announcement;
        const auto unplug = qScopeGuard([&] {
            if (!announcement.isEmpty())
                QFile::remove(announcement);
        });
        if (byDevicePath) {
            pluggedIn = true;
        } else {
            announcement = SerialPortEnumerator::announce(sim.portPath(), kVendorId, kProductId,
                                                          QStringLiteral("Simulated device"));
            QVERIFY(!announcement.isEmpty());
        }
        QTRY_VERIFY_WITH_TIMEOUT(window.connection().isConnected(), 10000);
        // the open port, named the serial port's way: "pts/3" for /dev/pts/3
        QCOMPARE(QStringLiteral("/dev/") + window.exchanger()->portName(), sim.portPath());
        QVERIFY(!sim.receivedFrames().isEmpty());
        QCOMPARE(f.deviceCom->currentText(), sim.portPath());
        QCOMPARE(int(currentDeviceType), int(kTm40));

        // Once: after Disconnect the window waits for the user's Connect.
        f.DisconnectFromDeviceBtn->click();
        QTRY_VERIFY(!window.connection().isConnected());
        QTest::qWait(kSeveralRefreshesMs);
        QVERIFY(!window.connection().isConnected());
        QVERIFY(f.ConnectToDeviceBtn->isEnabled());
    }

    // A device on another port is left alone while the named one is missing.
    // Two devices plugged in: the named one is used, not the last one listed.
    void namedPortAmongSeveralDevices() {
        SimulatorOptions o;
        o.model = kTm40;
        DeviceSimulator named(o);
        QVERIFY2(named.start(), qPrintable(named.errorString()));
        DeviceSimulator other(o);
        QVERIFY2(other.start(), qPrintable(other.errorString()));
        SerialPortEnumerator::setSystemPortSource([] { return QList<SerialPortEntry>{}; });
        MainWindow window(nullptr, simulatorTimings());
        window.show();
        ConnectionPanel::of(window)->connectOnPort(named.portPath());
        QTRY_VERIFY_WITH_TIMEOUT(window.connection().isConnected(), 10000);
        QCOMPARE(QStringLiteral("/dev/") + window.exchanger()->portName(), named.portPath());
        QVERIFY(!named.receivedFrames().isEmpty());
        QVERIFY(other.receivedFrames().isEmpty());
    }

    void waitsForTheNamedPortOnly() {
        SimulatorOptions o;
        o.model = kTm40;
        DeviceSimulator sim(o);
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        SerialPortEnumerator::setSystemPortSource([] { return QList<SerialPortEntry>{}; });
        MainWindow window(nullptr, simulatorTimings());
        window.show();
        Ui::MainWindow& f = *window.form();
        ConnectionPanel::of(window)->connectOnPort(QStringLiteral("/dev/ttyACM9"));
        QTRY_COMPARE(f.deviceCom->findText(sim.portPath()), 0);
        QTest::qWait(kSeveralRefreshesMs);
        QVERIFY(!window.connection().isConnected());
        QVERIFY(sim.receivedFrames().isEmpty());
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
        QVERIFY(MessagePresenter::recorded().isEmpty());
    }
};

ORVO_WIDGET_TEST_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
