// The main window frame: state display, port list, language, log panes,
// messages, and a connection to the simulated device end to end.
#include "connectionpanel.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "portdiagnostics.h"
#include "serialportenumerator.h"
#include "settingstable.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace SettingsTable;

namespace {

// Shortens the port refresh, state poll and link intervals so the QTRY_ waits and the signal waits
// below finish well inside their timeouts; 50 ms between port refreshes means a 200 ms wait spans
// about four of them.
FrameTimings fastTimings() {
    FrameTimings t;
    t.portRefreshMs = 50;
    t.statePollMs = 200;
    t.link.devTypeDelayMs = 10;
    t.link.commandTimeoutMs = 1000;
    return t;
}

// Writes text into the settings value under id as a fixed-size, NUL-padded field: a buffer of
// sizeOf(id) zero bytes gets the text laid over its start, and the whole buffer is copied, so a
// shorter text leaves zeros after it and an empty text leaves the field all zeros.
void putText(uint16_t id, const QByteArray& text) {
    QByteArray v(sizeOf(id), '\0');
    v.replace(0, text.size(), text);
    std::memcpy(valueOf(id), v.constData(), size_t(v.size()));
}

// A state label counts as showing an icon when its pixmap is not null; the quality and
// connection-state labels are checked this way.
bool hasIcon(QLabel* l) {
    return !l->pixmap().isNull();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function: messages are only recorded, and the record is emptied so
    // that every check on recorded() sees only the current test's boxes.
    void init() {
        MessagePresenter::recordOnly(true);
        MessagePresenter::clearRecorded();
    }

    // Fills the settings values directly and calls UpdateStateWidgets by hand, with no device or
    // poll involved, then reads back what each label shows.
    void stateDisplay() {
        MainWindow window;
        window.show();
        Ui::MainWindow& f = *window.form();
        putText(0x428, "865321040107919");
        putText(0x43E, "-90");
        putText(0x440, "-66");
        // An empty text leaves this field all zeros; the SNR label is then expected to show a dash
        // with no icon.
        putText(0x441, "");
        write<uint8_t>(0x40B, 6); // registered over GSM
        write<uint8_t>(0x40C, 99);
        write<uint8_t>(0x43C, 255);
        // 90061 seconds is one day, one hour, one minute and one second; the connection time label
        // is expected to read "01:01:01".
        write<uint32_t>(0x437, 90061);
        // 0xFFFF is 65535, and 65535 / 10 is 6553.5, so the top of the range is shown as ">6553.5"
        // rather than as a reading.
        write<uint16_t>(0x432, 0xFFFF);
        write<uint8_t>(0x433, 201);
        write<uint8_t>(0x448, 1);
        // slot 0 shows sensor 1, slot 1 sensor 0, slot 2 nothing
        QByteArray order(10, char(10));
        order[0] = 1;
        order[1] = 0;
        // Copies all ten order bytes; the slots not set above keep the value 10, which the test
        // treats as no sensor.
        std::memcpy(valueOf(0x482), order.constData(), 10);
        // 215 is expected to show as "21.5" in the second temperature label, because slot 1 maps
        // to sensor 0.
        write<int16_t>(0x40F, 215);
        // The second sensor's two bytes come right after the first's; read as a little-endian
        // int16, 0xF830 is -2000, so slot 0, which maps to sensor 1, shows a dash and a trailing
        // space.
        std::memcpy(valueOf(0x40F) + 2, "\x30\xf8", 2); // -2000: not there
        write<uint8_t>(0x408, 1);
        write<uint64_t>(0x407, 1234567);
        std::memcpy(valueOf(0x44C), "\x0b\x03\x05", 3);
        write<uint8_t>(0x44E, 9);
        // Called directly, so every label read below reflects the values written above in this
        // single update.
        window.UpdateStateWidgets();

        QCOMPARE(f.ImeiLabel->text(), QStringLiteral("865321040107919"));
        // The value 99 written to 0x40C is expected to give a dash and no quality icon, while the
        // RSRP and RSSI labels beside it get icons.
        QCOMPARE(f.SqLabel->text(), QString(QChar(0x2014)));
        QVERIFY(!hasIcon(f.sqQuality));
        QCOMPARE(f.RsrpLabel->text(), QStringLiteral("-90"));
        QVERIFY(hasIcon(f.rsrpQuality));
        QVERIFY(hasIcon(f.rssiQuality));
        QCOMPARE(f.SnrLabel->text(), QString(QChar(0x2014)));
        QVERIFY(!hasIcon(f.snrQuality));
        QVERIFY(f.connectionStateTxt->text().endsWith(QStringLiteral(" (GSM)")));
        QVERIFY(hasIcon(f.connectionStateImg));
        QCOMPARE(f.BandLabel->text(), QString(QChar(0x2014)));
        QCOMPARE(f.ConnectionTimeLabel->text(), QStringLiteral("01:01:01"));
        QCOMPARE(f.Input1ResistLabel->text(), QStringLiteral(">6553.5"));
        // Only the colour components in each label's style sheet are checked, not the whole sheet.
        QVERIFY(f.ra1Label->styleSheet().contains(QStringLiteral("0, 255, 127")));
        QVERIFY(f.ra2Label->styleSheet().contains(QStringLiteral("250, 128, 114")));
        QCOMPARE(f.KM1Temperature1->text(), QString(QChar(0x2014)) + " ");
        QCOMPARE(f.KM1Temperature2->text(), QStringLiteral("21.5"));
        QCOMPARE(f.KM1Temperature3->text(), QString(QChar(0x2014)) + " ");
        QCOMPARE(f.readingsLabel->text(), QStringLiteral("61.7283"));
        QCOMPARE(f.diameterLabel->text(), QStringLiteral("20"));
        QCOMPARE(f.wtrVerifDate->text(), QStringLiteral("05.03.2031"));
        // a mode code the meter does not define reads as unknown
        QCOMPARE(f.wtrDeviceMode->text(), QCoreApplication::translate("StateDisplay", "unknown"));
        const std::pair<uint8_t, const char*> modes[] = {
            {1, "storage"}, {2, "active"}, {3, "block"}};
        // Each defined mode code is written in turn, with a fresh update per code, so a label left
        // over from the previous code cannot pass the check.
        for (const auto& [code, text] : modes) {
            write<uint8_t>(0x44E, code);
            window.UpdateStateWidgets();
            QCOMPARE(f.wtrDeviceMode->text(), QCoreApplication::translate("StateDisplay", text));
        }
        QVERIFY(window.connection().stateReceived());

        // An unknown registration code leaves what was shown.
        const QString shown = f.connectionStateTxt->text();
        write<uint8_t>(0x40B, 7);
        window.UpdateStateWidgets();
        QCOMPARE(f.connectionStateTxt->text(), shown);
    }

    // The device clock value under 0x3F0 is set to now minus a number of seconds; a correction is
    // queued as a SetParam of 0x3F0 only while a device is connected and the offset is large.
    void clockCorrectionOnlyWhenFarOffAndConnected() {
        MainWindow window;
        DeviceExchanger& link = *window.exchanger();
        const auto now = uint32_t(QDateTime::currentSecsSinceEpoch());
        write<uint32_t>(0x3F0, now - 30000);
        // With no device connected, an offset of 30000 s queues nothing.
        window.UpdateStateWidgets(); // nothing connected: no correction
        QVERIFY(link.queue().isEmpty());
        window.DeviceConnected(EDeviceType::TM40);
        // The queue is emptied after DeviceConnected, so the size check below counts only what
        // UpdateStateWidgets adds.
        link.clearQueue();
        write<uint32_t>(0x3F0, now - 30000);
        window.UpdateStateWidgets();
        QCOMPARE(link.queue().size(), 1);
        QCOMPARE(link.queue().first(), (ExchangeRequest{0x3F0, ExchangeRequest::SetParam}));
        link.clearQueue();
        // An offset of 14000 s queues nothing, so the threshold for a correction lies between
        // 14000 and 30000 seconds.
        write<uint32_t>(0x3F0, now - 14000);
        window.UpdateStateWidgets();
        QVERIFY(link.queue().isEmpty());
    }

    // The service buttons no model shows: their slots exist and do nothing.
    void hiddenServiceButtonsDoNothing() {
        MainWindow window;
        window.show();
        // For each name, the slot signature is built as "on_<name>_clicked()" and looked up in the
        // window's meta-object, the button must exist and be hidden, and it is then clicked
        // anyway.
        for (const char* name : {"calModeBtn", "resetDataBtn", "formPackBtn"}) {
            const QByteArray slot = QByteArray("on_") + name + "_clicked()";
            QVERIFY2(window.metaObject()->indexOfSlot(slot.constData()) >= 0, slot.constData());
            auto* button = window.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(button && button->isHidden(), name);
            // click() on a hidden but enabled button still emits clicked, so the slot does run
            // here.
            button->click();
        }
        // Neither a message box nor an exchange request came from the three clicks.
        QVERIFY(MessagePresenter::recorded().isEmpty());
        QVERIFY(window.exchanger()->queue().isEmpty());
    }

    void portListFollowsPluggedPortsAndKeepsChoice() {
        MainWindow window(nullptr, fastTimings());
        Ui::MainWindow& f = *window.form();
        DeviceSimulator first(SimulatorOptions{});
        QVERIFY(first.start());
        // Waits until a refresh has listed the simulator's port before choosing it in the combo
        // box.
        QTRY_VERIFY(window.connection().portNames().contains(first.portPath()));
        f.deviceCom->setCurrentText(first.portPath());
        const int count = f.deviceCom->count();
        // With portRefreshMs at 50, this wait spans several refreshes; the count and the chosen
        // text must both survive them unchanged.
        QTest::qWait(200); // several refreshes with nothing changed
        QCOMPARE(f.deviceCom->count(), count);
        QCOMPARE(f.deviceCom->currentText(), first.portPath());
        DeviceSimulator second(SimulatorOptions{});
        QVERIFY(second.start());
        // Starting a second simulator adds exactly one entry, and stopping it takes that entry
        // away again.
        QTRY_COMPARE(f.deviceCom->count(), count + 1);
        second.stop();
        QTRY_COMPARE(f.deviceCom->count(), count);
    }

    // The window is built without reading the ports; they are listed right
    // after it is painted, or at the first turn of the event loop for a
    // window not shown, and a Connect pressed before that lists them first.
    void portListRightAfterStart() {
        int listed = 0;
        // The system source counts its calls and returns no ports, so the only entry listed is the
        // simulator's port.
        SerialPortEnumerator::setSystemPortSource([&listed] {
            ++listed;
            return QList<SerialPortEntry>{};
        });
        // The guard restores the default system source when the test returns, including on a
        // failed check.
        const auto restore = qScopeGuard([] { SerialPortEnumerator::setSystemPortSource({}); });
        SimulatorOptions o;
        o.model = 36; // a water meter is connected on the port chosen in the list
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        FrameTimings t = fastTimings();
        // 600000 ms is ten minutes, so no timer refresh can happen during the test and any listing
        // must come from start-up.
        t.portRefreshMs = 600000; // only the start lists them

        {
            MainWindow window(nullptr, t);
            // Constructing the window alone has not called the source.
            QCOMPARE(listed, 0);
            window.show();
            // After show(), one listing fills the combo box with the simulator's port and selects
            // it.
            QTRY_COMPARE(window.form()->deviceCom->count(), 1);
            QCOMPARE(window.form()->deviceCom->currentText(), sim.portPath());
        }
        {
            MainWindow window(nullptr, t);
            // A window that is never shown has an empty list right after construction; a single
            // processEvents call fills it.
            QCOMPARE(window.form()->deviceCom->count(), 0);
            QCoreApplication::processEvents();
            QCOMPARE(window.form()->deviceCom->currentText(), sim.portPath());
        }
        {
            MainWindow window(nullptr, t);
            Ui::MainWindow& f = *window.form();
            f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(36));
            // Connect is pressed without any turn of the event loop; the list must already hold
            // the simulator's port right after the click, and the connection to model 36 must
            // follow.
            f.ConnectToDeviceBtn->click();
            QCOMPARE(f.deviceCom->currentText(), sim.portPath());
            QTRY_VERIFY_WITH_TIMEOUT(window.connection().isConnected(), 10000);
            // After connecting, the global currentDeviceType holds the simulated model.
            QCOMPARE(int(currentDeviceType), 36);
        }
    }

    void languageSwitchBothWays() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        // Index 3 is chosen first, so the checks after the switch show whether the model list
        // keeps its selection when it is refilled.
        f.DeviceModel->setCurrentIndex(3);
        // The window starts with the Russian title and button texts.
        QVERIFY(window.windowTitle().startsWith(QString::fromUtf8("Конфигуратор")));
        QVERIFY(window.windowTitle().endsWith(QStringLiteral("1.11.7")));
        QCOMPARE(f.ConnectToDeviceBtn->text(), QString::fromUtf8(" Подключить"));
        f.AppLanguage->setCurrentText(QStringLiteral("English"));
        QVERIFY(window.isEnglish());
        // Switching to English changes the title, the buttons and the band check boxes together.
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvo NB-IoT configurator 1.11.7"));
        QCOMPARE(f.ConnectToDeviceBtn->text(), QStringLiteral(" Connect"));
        QCOMPARE(window.findChild<QCheckBox*>("bandCheckBox5")->text(), QStringLiteral("Band 28"));
        QCOMPARE(f.DeviceModel->currentIndex(), 3); // the same selection after the refill
        QCOMPARE(f.DeviceModel->currentText(), QStringLiteral("Orvo TM-50 r2"));
        // The test expects this name, which is not "English", to switch the texts back to Russian.
        window.ChangeLanguage(QStringLiteral("the RUSSIAN one"));
        QVERIFY(!window.isEnglish());
        QCOMPARE(f.ConnectToDeviceBtn->text(), QString::fromUtf8(" Подключить"));
        QCOMPARE(window.findChild<QCheckBox*>("bandCheckBox5")->text(),
                 QString::fromUtf8("Диапазон 28"));
    }

    void deviceTextGoesToBothPanes() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        // The device text arrives in two pieces; the expected result is the two pieces joined,
        // with their carriage returns turned into line breaks as the comment below describes.
        window.PrintfReceived(QStringLiteral("abc\r\n"));
        window.PrintfReceived(QStringLiteral("x\r\ry"));
        // the first carriage return goes; the pane shows the second as a line break
        QCOMPARE(f.plainTextEdit->toPlainText(), QStringLiteral("abc\nx\ny"));
        // Both panes must end up with identical text.
        QCOMPARE(f.DeviceOutput2->toPlainText(), f.plainTextEdit->toPlainText());
    }

    void messagesGoThroughThePresenter() {
        MainWindow window;
        // The same text is sent twice, and both are expected as separate records.
        window.InfoMessage(QStringLiteral("one"));
        window.InfoMessage(QStringLiteral("one"));
        window.ErrorMessage(QStringLiteral("two"));
        window.DeviceExchangerError(QStringLiteral("lost"));
        const auto& shown = MessagePresenter::recorded();
        // The four records follow the call order, so index 2 comes from ErrorMessage and index 3
        // from DeviceExchangerError.
        QCOMPARE(shown.size(), 4); // one box per message, even the same text twice
        QCOMPARE(shown.at(0).kind, MessagePresenter::Kind::Information);
        QCOMPARE(shown.at(2).kind, MessagePresenter::Kind::Error);
        // The ErrorMessage box has the Error kind, yet its expected title is "Информация".
        QCOMPARE(shown.at(2).title, QString::fromUtf8("Информация"));
        QCOMPARE(shown.at(3).kind, MessagePresenter::Kind::Critical);
        QCOMPARE(shown.at(3).title, QString::fromUtf8("Ошибка"));
    }

    void connectsToSimulatedDevice() {
        SimulatorOptions o;
        // The simulated model 63 differs from model 32, which is selected in the list at start, so
        // the test shows the list following the connected device.
        o.model = 63; // a TM-60 r2 while the list shows TM-40
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, fastTimings());
        Ui::MainWindow& f = *window.form();
        QCOMPARE(f.DeviceModel->currentData().toInt(), 32);
        QVERIFY(f.ModBusSettingsButton->isHidden());
        // The spy is created before Connect is pressed, so that no StateLoaded emission can be
        // missed.
        QSignalSpy state(window.exchanger(), &DeviceExchanger::StateLoaded);
        f.ConnectToDeviceBtn->click();
        QTRY_COMPARE(f.DeviceModel->currentData().toInt(), 63);
        // The ModBus button shows as soon as the model changes to 63, before any state is loaded.
        QVERIFY(!f.ModBusSettingsButton->isHidden()); // its layout, before any state arrives
        QVERIFY(!f.DeviceModel->isEnabled());
        QVERIFY(!f.ConnectToDeviceBtn->isEnabled());
        QVERIFY(f.DisconnectFromDeviceBtn->isEnabled());
        // Waits up to 2000 ms for the first state; the labels checked below are filled from it.
        QVERIFY(state.wait(2000));
        // Reads a simulator value as text up to its first NUL; if there is no NUL, indexOf returns
        // -1, and left(-1) keeps the whole array.
        const auto text = [&](uint16_t id) {
            const QByteArray v = sim.device().value(id);
            return QString::fromLatin1(v.left(v.indexOf('\0')));
        };
        QCOMPARE(f.ImeiLabel->text(), text(0x428));
        QCOMPARE(f.IccSimLabel->text(), text(0x429));
        QCOMPARE(f.FirmwareVerLabel->text(), text(0x3F1));
        QCOMPARE(f.DevModelLabel->text(), QStringLiteral("Orvo TM-60 r2"));
        // While connected, the state poll runs and the port list refresh is stopped.
        QVERIFY(window.connection().isStatePollRunning());
        QVERIFY(!window.connection().isPortRefreshRunning());
        // With statePollMs at 200, a second StateLoaded within 2000 ms shows the poll repeating.
        QVERIFY(state.wait(2000)); // the poll keeps coming

        // Disconnect takes effect at once: the checks that follow run without waiting, and they
        // find the controls, both timers and the port back in their unconnected state.
        f.DisconnectFromDeviceBtn->click();
        QVERIFY(f.DeviceModel->isEnabled());
        QVERIFY(f.ConnectToDeviceBtn->isEnabled());
        QVERIFY(!f.DisconnectFromDeviceBtn->isEnabled());
        QVERIFY(!window.connection().isConnected());
        QVERIFY(!window.connection().isStatePollRunning());
        QVERIFY(window.connection().isPortRefreshRunning());
        QVERIFY(!window.exchanger()->isPortOpen());
        QVERIFY(MessagePresenter::recorded().isEmpty());
    }

    // Connect that finds nothing to open says so, once per press, in the log
    // pane and the status line; no box comes up.
    void connectWithoutDeviceIsTold_data() {
        // For the simulated model, 0 means no simulator is started.
        QTest::addColumn<int>("chosen");    // the model chosen in the list
        QTest::addColumn<int>("simulated"); // the model of a running simulator; 0 = none
        QTest::addColumn<bool>("found");
        QTest::newRow("nothing plugged in") << 32 << 0 << false;
        // A simulator of model 36 while model 32 is chosen still counts as not found.
        QTest::newRow("only a water meter's adapter") << 32 << 36 << false;
        QTest::newRow("water meter, no port to choose") << 36 << 0 << false;
        QTest::newRow("device plugged in") << 32 << 32 << true;
    }
    void connectWithoutDeviceIsTold() {
        QFETCH(int, chosen);
        QFETCH(int, simulated);
        QFETCH(bool, found);
        SimulatorOptions o;
        o.model = uint8_t(simulated);
        DeviceSimulator sim(o);
        if (simulated)
            QVERIFY(sim.start());
        // Only the simulator's port, whatever this machine has plugged in.
        SerialPortEnumerator::setSystemPortSource([] { return QList<SerialPortEntry>{}; });
        const auto restore = qScopeGuard([] { SerialPortEnumerator::setSystemPortSource({}); });
        MainWindow window(nullptr, fastTimings());
        // A system with no USB device plugged in.
        const QTemporaryDir emptySystem;
        // Diagnostics read from an empty temporary directory, so they find no USB device at all.
        window.exchanger()->setPortDiagnostics(PortDiagnostics(emptySystem.path()));
        Ui::MainWindow& f = *window.form();
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(chosen));
        if (chosen == 36)
            QCOMPARE(f.deviceCom->currentText(), QString());
        QString note = QCoreApplication::translate(
            "ConnectionPanel", "Device not found. Check the connection and press Connect again.");
        // Checks that the Russian translation is loaded, so the expected note below uses the same
        // language as the window.
        QCOMPARE(note.left(22), QString::fromUtf8("Устройство не найдено."));
        // A water meter is not looked for by USB identifiers.
        if (chosen != 36)
            note += QLatin1Char(' ') +
                    QCoreApplication::translate("PortDiagnostics",
                                                "No device with the USB identifiers %1 is "
                                                "plugged in, nor any other USB device.")
                        .arg(QStringLiteral("0483:5740, 28e9:018a"));
        // Reads the status bar's current message, or an empty string if the window has no status
        // bar.
        const auto statusText = [&] {
            auto* bar = window.findChild<QStatusBar*>();
            return bar ? bar->currentMessage() : QString();
        };

        f.ConnectToDeviceBtn->click();
        if (found) {
            QTRY_VERIFY(window.connection().isConnected());
            QVERIFY(!f.plainTextEdit->toPlainText().contains(note));
            QCOMPARE(statusText(), QString());
            return;
        }
        // A single press writes the note exactly once, as one line, and puts the same text in the
        // status line.
        QCOMPARE(f.plainTextEdit->toPlainText(), note + QLatin1Char('\n'));
        QCOMPARE(f.DeviceOutput2->toPlainText(), f.plainTextEdit->toPlainText());
        QCOMPARE(statusText(), note);
        f.ConnectToDeviceBtn->click();
        // A port list refresh after the failed press adds no further note, so the log holds
        // exactly two notes for two presses.
        window.updateComPorts(); // the port list's poll adds no note
        QCOMPARE(f.plainTextEdit->toPlainText(),
                 note + QLatin1Char('\n') + note + QLatin1Char('\n'));
        QVERIFY(MessagePresenter::recorded().isEmpty());
        // No message box came up, and the port was left closed.
        QVERIFY(!window.exchanger()->isPortOpen());
    }

    // A port another program holds: the box names the program.
    void busyPortIsExplained() {
        DeviceSimulator sim{SimulatorOptions()};
        QVERIFY(sim.start());
        SerialPortEnumerator::setSystemPortSource([] { return QList<SerialPortEntry>{}; });
        const auto restore = qScopeGuard([] { SerialPortEnumerator::setSystemPortSource({}); });
        // This process opens the simulator's port itself first, so the window's Connect finds it
        // busy.
        QSerialPort other;
        other.setPortName(sim.portPath());
        QVERIFY2(other.open(QIODevice::ReadWrite), qPrintable(other.errorString()));
        MainWindow window(nullptr, fastTimings());

        window.form()->ConnectToDeviceBtn->click();
        // The failed connect gives exactly one box, of Critical kind.
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        const MessagePresenter::Shown box = MessagePresenter::recorded().first();
        QCOMPARE(box.kind, MessagePresenter::Kind::Critical);
        const QString busy =
            QCoreApplication::translate("DeviceExchanger", "Device is found, but it's busy");
        // The expected explanation names this test's own process and its PID as the program
        // holding the port.
        const QString why =
            QCoreApplication::translate("PortDiagnostics", "The port %1 is in use by another "
                                                           "program: %2. Close it and press "
                                                           "Connect again.")
                .arg(sim.portPath(), QStringLiteral("tst_mainwindow (PID %1)")
                                         .arg(QCoreApplication::applicationPid()));
        QVERIFY(why.contains(QString::fromUtf8("занят")));
        // The box text is the busy message, a blank line, then the explanation.
        QCOMPARE(box.text, busy + QStringLiteral("\n\n") + why);
        QVERIFY(!window.exchanger()->isPortOpen());
    }

    // The simulator has silentAfter set to 2, and the command timeout is 100 ms; the test expects
    // the link first to connect and then to drop.
    void lostDeviceIsReported() {
        SimulatorOptions o;
        o.silentAfter = 2;
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        FrameTimings t = fastTimings();
        t.link.commandTimeoutMs = 100;
        MainWindow window(nullptr, t);
        window.form()->ConnectToDeviceBtn->click();
        QTRY_VERIFY(window.connection().isConnected());
        // The link drop shows as a single Critical box, and Connect is enabled again afterwards.
        QTRY_VERIFY(!window.connection().isConnected());
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded().first().kind, MessagePresenter::Kind::Critical);
        QVERIFY(window.form()->ConnectToDeviceBtn->isEnabled());
    }
};

ORVO_WIDGET_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
