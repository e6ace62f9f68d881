// Firmware updates from the window: the firmware window, the update button's
// questions and file dialog, dropped files, and whole updates against the
// simulated device, including one that fails and stays pending.
#include "connectionpanel.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "firmwareupdwindow.h"
#include "linkframe.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "simulatedconnection.h"
#include "simulatedfirmware.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Model codes passed to the simulator and to connectToSimulator.
constexpr uint8_t kTm40 = 32;
constexpr uint8_t kWtr = 36;

// Expected texts are looked up in the same translation contexts, FirmwareUpdateFlow and
// DeviceExchanger, so comparisons hold under any loaded translation.
QString flowText(const char* text) {
    return QCoreApplication::translate("FirmwareUpdateFlow", text);
}

QString linkText(const char* text) {
    return QCoreApplication::translate("DeviceExchanger", text);
}

// Widgets of the firmware window, found by objectName in partsOf.
struct FirmwareWindowParts {
    QLabel* text;
    QProgressBar* bar;
    QPushButton* ok;
    QLabel* note;
    QPushButton* cancel;
};

FirmwareWindowParts partsOf(FirmwareUpdWindow& w) {
    return {w.findChild<QLabel*>(QStringLiteral("TextInfo")),
            w.findChild<QProgressBar*>(QStringLiteral("progressBar")),
            w.findChild<QPushButton*>(QStringLiteral("OkButton")),
            w.findChild<QLabel*>(QStringLiteral("pendingNote")),
            w.findChild<QPushButton*>(QStringLiteral("cancelUpdateButton"))};
}

// A file dragged over the window and dropped, as the desktop delivers it.
void dropFile(QWidget& window, const QString& path) {
    // Sends the drag enter before the drop, as a desktop drag does. sendEvent delivers both
    // synchronously, so the stack-held data outlives them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

// One temporary folder serves every test function and row. Files written into it stay until the
// test object is destroyed.
class TestFirmwareFlow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Gives an empty path when the file cannot be created or fully written, so a failed write
    // shows up later as a file that cannot be opened.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        // Yes is the answer used when a test queues none.
        MessagePresenter::recordOnly(true, QMessageBox::Yes);
        MessagePresenter::clearRecorded();
    }

    // Each row gives the percentages fed to SetPercentage in order, the bar value expected
    // afterwards, and whether OK is enabled. Negative values and 100 enable OK. Negatives and
    // values above 100 leave the bar where it was: {37, 150} ends at 37 with OK disabled, and {-1,
    // 5} ends at 5 with OK disabled again.
    void firmwareWindowPercentages_data() {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("running") << QList<int>{0, 37} << 37 << false;
        QTest::newRow("done") << QList<int>{37, 100} << 100 << true;
        QTest::newRow("waiting for the boot loader") << QList<int>{37, -1} << 37 << true;
        QTest::newRow("flash corrupt") << QList<int>{37, -2} << 37 << true;
        QTest::newRow("above 100 leaves the bar") << QList<int>{37, 150} << 37 << false;
        QTest::newRow("running again after a stop") << QList<int>{-1, 5} << 5 << false;
    }
    void firmwareWindowPercentages() {
        QFETCH(QList<int>, values);
        QFETCH(int, bar);
        QFETCH(bool, okEnabled);
        QWidget parent;
        FirmwareUpdWindow window(&parent);
        const FirmwareWindowParts parts = partsOf(window);
        // Hidden with the bar at 0 until the first SetPercentage, which shows the window in every
        // row.
        QVERIFY(!window.isVisible());
        QCOMPARE(parts.bar->value(), 0);
        QVERIFY(!parts.ok->isEnabled());
        for (int v : values)
            window.SetPercentage(v);
        QVERIFY(window.isVisible());
        QCOMPARE(parts.bar->value(), bar);
        QCOMPARE(parts.ok->isEnabled(), okEnabled);
        // OK closes the window in every row where it is enabled.
        if (okEnabled) {
            parts.ok->click();
            QVERIFY(!window.isVisible());
        }
    }

    void firmwareWindowLooksAsItShould() {
        QWidget parent;
        FirmwareUpdWindow window(&parent);
        QCOMPARE(window.objectName(), QStringLiteral("FirmwareUpdWindow"));
        QCOMPARE(window.windowTitle(),
                 QCoreApplication::translate("FirmwareUpdWindow", "Firmware update"));
        QCOMPARE(window.size(), QSize(452, 72));
        QCOMPARE(window.windowModality(), Qt::WindowModal);
        QVERIFY(window.windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowTitleHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        const FirmwareWindowParts parts = partsOf(window);
        QCOMPARE(parts.bar->minimumHeight(), 30);
        QCOMPARE(parts.bar->palette().color(QPalette::Inactive, QPalette::Highlight),
                 QColor(0, 120, 215));
        window.SetText(QStringLiteral("abc"));
        QCOMPARE(parts.text->text(), QStringLiteral("abc"));
        // A stop without a pending file does not show the pending note or the Cancel update
        // button.
        window.SetPercentage(-1);
        QVERIFY(parts.note->isHidden() && parts.cancel->isHidden());
    }

    // Each row gives the connection state, the answers queued for questions, the file picked in
    // the dialog ("" cancels it), the question titles expected, whether an update gets armed, and
    // any critical text expected.
    void updateButton_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("file"); // "" cancels the file dialog
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QString>("error");
        const QString notConnected = QStringLiteral("Device not connected");
        QTest::newRow("connected")
            << true << QList<int>{} << "fw.obf" << QStringList{} << true << "";
        QTest::newRow("connected, file dialog cancelled")
            << true << QList<int>{} << "" << QStringList{} << false << "";
        QTest::newRow("not connected: upload after connection")
            << false << QList<int>{QMessageBox::Yes} << "fw.obf" << QStringList{notConnected}
            << true << "";
        QTest::newRow("not connected: no") << false << QList<int>{QMessageBox::No} << "fw.obf"
                                           << QStringList{notConnected} << false << "";
        // The dialog returns a path that was never written, so the file cannot be opened and
        // nothing is armed.
        QTest::newRow("file cannot be read")
            << true << QList<int>{} << "missing.obf" << QStringList{} << false << "Can't open file";
    }
    void updateButton() {
        QFETCH(bool, connected);
        QFETCH(QList<int>, answers);
        QFETCH(QString, file);
        QFETCH(QStringList, asked);
        QFETCH(bool, armed);
        QFETCH(QString, error);
        const QString image = writeFile(QStringLiteral("fw.obf"), "image");
        MainWindow window;
        // DeviceConnected marks the window connected without a simulator; no frames are exchanged
        // in these rows.
        if (connected)
            window.DeviceConnected(EDeviceType::TM40);
        // The file dialog must open in this folder, which is checked below against the dialog's
        // record.
        window.firmwareDir() = dir.path();
        for (int a : answers)
            MessagePresenter::queueAnswer(QMessageBox::StandardButton(a));
        const QString path = file.isEmpty() ? QString() : dir.filePath(file);
        // Queues a file name only when the dialog will open: with no question asked, or when the
        // first answer is Yes.
        if (asked.isEmpty() || answers.value(0) == QMessageBox::Yes)
            MessagePresenter::queueFileName(path);
        window.form()->UpdateFirmwareBtn->click();

        QStringList questions;
        QString dialogTitle, dialogDir, critical;
        for (const auto& shown : MessagePresenter::recorded()) {
            if (shown.kind == MessagePresenter::Kind::Question)
                questions.append(shown.title);
            if (shown.kind == MessagePresenter::Kind::FileDialog) {
                dialogTitle = shown.title;
                // A file dialog's record carries its start folder in text.
                dialogDir = shown.text;
            }
            if (shown.kind == MessagePresenter::Kind::Critical)
                critical = shown.text;
        }
        QStringList expectedQuestions;
        for (const QString& q : asked)
            expectedQuestions.append(flowText(qPrintable(q)));
        QCOMPARE(questions, expectedQuestions);
        const bool dialogShown = asked.isEmpty() || answers.value(0) == QMessageBox::Yes;
        QCOMPARE(dialogTitle, dialogShown ? flowText("Choose firmware file") : QString());
        if (dialogShown)
            QCOMPARE(dialogDir, dir.path());
        QCOMPARE(critical, error.isEmpty() ? QString() : flowText(qPrintable(error)));
        DeviceExchanger& link = *window.exchanger();
        // Armed means the exchanger holds the chosen file and has queued exactly one command, the
        // switch to the boot loader.
        QCOMPARE(link.firmwareFileName(), armed ? image : QString());
        if (armed) {
            QCOMPARE(link.queue(),
                     (QList<ExchangeRequest>{{CmdGoToBootloader, ExchangeRequest::Command}}));
            QCOMPARE(window.firmwareDir(), image); // the next dialog starts at this file
        }
    }

    // The expected results show a case-sensitive search for ".obf" anywhere in the path, not a
    // test of the file's ending.
    void dropAcceptance_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("firmware file") << "fw.obf" << true;
        QTest::newRow(".obf anywhere in the path") << "x.obf/notes.txt" << true;
        QTest::newRow("other case") << "fw.OBF" << false;
        QTest::newRow("other file") << "fw.bin" << false;
    }
    void dropAcceptance() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        MainWindow window;
        // Without acceptDrops the window would get no drag events at all. Acceptance is decided on
        // the enter event alone.
        QVERIFY(window.acceptDrops());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.filePath(name))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    void dropStartsAfterItsQuestion_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        // A single question either way: "Updating firmware" when connected, "Device not connected"
        // otherwise.
        QTest::newRow("connected") << true << "Updating firmware" << int(QMessageBox::Yes);
        QTest::newRow("connected, no") << true << "Updating firmware" << int(QMessageBox::No);
        QTest::newRow("not connected") << false << "Device not connected" << int(QMessageBox::Yes);
    }
    void dropStartsAfterItsQuestion() {
        QFETCH(bool, connected);
        QFETCH(QString, question);
        QFETCH(int, answer);
        const QString image = writeFile(QStringLiteral("drop.obf"), "image");
        MainWindow window;
        if (connected)
            window.DeviceConnected(EDeviceType::TM40);
        MessagePresenter::queueAnswer(QMessageBox::StandardButton(answer));
        dropFile(window, image);
        // One record in every row, so a dropped file asks no file dialog, unlike the update
        // button.
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded().first().title, flowText(qPrintable(question)));
        const bool yes = answer == QMessageBox::Yes;
        QCOMPARE(window.exchanger()->firmwareFileName(), yes ? image : QString());
    }

    void droppedFolderCannotBeOpened() {
        // A folder named x.obf passes the name check but cannot be opened as a file.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("x.obf")));
        MainWindow window;
        dropFile(window, dir.filePath(QStringLiteral("x.obf")));
        QCOMPARE(MessagePresenter::recorded().last().kind, MessagePresenter::Kind::Critical);
        QCOMPARE(MessagePresenter::recorded().last().text, flowText("Can't open file"));
        QVERIFY(window.exchanger()->firmwareFileName().isEmpty());
    }

    void updateFromTheWindow_data() {
        QTest::addColumn<int>("model");
        QTest::newRow("TM-40") << int(kTm40);
        QTest::newRow("WTR") << int(kWtr);
    }
    void updateFromTheWindow() {
        QFETCH(int, model);
        SimulatorOptions o;
        o.model = uint8_t(model);
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, simulatorTimings());
        connectToSimulator(window, sim, uint8_t(model));
        if (QTest::currentTestFailed())
            return;
        // 80 + 256 * 20 + 31 = 5231 bytes, a length that is not a multiple of 256.
        const QByteArray image = SimulatedFirmware::makeImage(80 + 256 * 20 + 31, 21);
        MessagePresenter::queueFileName(writeFile(QStringLiteral("update.obf"), image));
        window.form()->UpdateFirmwareBtn->click();

        // The spy exists before the event loop next runs, so a firmwareReceived emitted during the
        // transfer is caught.
        QSignalSpy received(&sim, &DeviceSimulator::firmwareReceived);
        QVERIFY(received.wait(20000));
        const FirmwareWindowParts parts = partsOf(window.firmwareWindow());
        QTRY_COMPARE(parts.bar->value(), 100);
        // The simulator must receive the file byte for byte.
        QCOMPARE(received.at(0).at(0).toByteArray(), image);
        QVERIFY(window.firmwareWindow().isVisible());
        QVERIFY(parts.ok->isEnabled());
        QCOMPARE(parts.text->text(), linkText("Frimware uploading done, device disconnected"));
        QVERIFY(parts.note->isHidden());
        // After a finished update the port is closed, the window counts as disconnected, and
        // Connect can be pressed again.
        QVERIFY(!window.exchanger()->isPortOpen());
        QVERIFY(!window.connection().isConnected());
        QVERIFY(window.form()->ConnectToDeviceBtn->isEnabled());
        QVERIFY(MessagePresenter::recorded().size() == 1); // the file dialog only
    }

    // An update that ends badly says that it stays pending; the next
    // connection resumes it, or the user cancels it.
    void failedUpdateStaysPending() {
        SimulatorOptions o;
        // The simulator fails the transfer, so the update ends badly and stays pending.
        o.firmwareFault = FirmwareFault::Failed;
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, simulatorTimings());
        connectToSimulator(window, sim, kTm40);
        if (QTest::currentTestFailed())
            return;
        const QByteArray image = SimulatedFirmware::makeImage(20000, 4);
        const QString path = writeFile(QStringLiteral("pending.obf"), image);
        MessagePresenter::queueFileName(path);
        window.form()->UpdateFirmwareBtn->click();
        const FirmwareWindowParts parts = partsOf(window.firmwareWindow());
        // The pending note appears once the failure has been handled, after the bar and text are
        // final.
        QTRY_VERIFY_WITH_TIMEOUT(!parts.note->isHidden(), 20000);
        QCOMPARE(parts.text->text(), linkText("Frimware uploading failed, device disconnected"));
        QVERIFY(parts.note->text().contains(QStringLiteral("pending.obf")));
        QVERIFY(!parts.cancel->isHidden());
        QVERIFY(parts.ok->isEnabled());

        // connecting again says what it does, and the update resumes
        QTRY_VERIFY(!sim.hostHasPortOpen());
        QSignalSpy received(&sim, &DeviceSimulator::firmwareReceived);
        window.form()->ConnectToDeviceBtn->click();
        // The text changes as soon as the click returns, before any frame is exchanged.
        QCOMPARE(parts.text->text(), flowText("Connecting to resume the firmware update with %1...")
                                         .arg(QStringLiteral("pending.obf")));
        // The resumed transfer must reach the simulator and reach 100; after that the note is
        // hidden and no file is pending.
        QVERIFY(received.wait(20000));
        QTRY_COMPARE(parts.bar->value(), 100);
        QVERIFY(parts.note->isHidden());
        QVERIFY(window.exchanger()->firmwareFileName().isEmpty());
    }

    // The boot loader goes quiet: the watchdog closes the port and settles
    // the update before the box says the connection is lost. The box runs an
    // event loop of its own; a late "done" frame sent meanwhile must find the
    // port closed.
    void watchdogSettlesBeforeItsMessage_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("lateDone");
        QTest::newRow("TM-40") << int(kTm40) << false;
        QTest::newRow("TM-40, a done frame under the box") << int(kTm40) << true;
        QTest::newRow("WTR") << int(kWtr) << false;
    }
    void watchdogSettlesBeforeItsMessage() {
        QFETCH(int, model);
        QFETCH(bool, lateDone);
        SimulatorOptions o;
        o.model = uint8_t(model);
        // The boot loader stops answering, so only the watchdog can end the transfer.
        o.firmwareFault = FirmwareFault::Silent;
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, simulatorTimings());
        connectToSimulator(window, sim, uint8_t(model));
        if (QTest::currentTestFailed())
            return;
        DeviceExchanger& link = *window.exchanger();
        // The disconnect and percent spies are created only after the transfer starts, so they
        // count what happens from then on.
        QSignalSpy started(&link, &DeviceExchanger::firmwareTransferStarted);
        MessagePresenter::queueFileName(
            writeFile(QStringLiteral("quiet.obf"), SimulatedFirmware::makeImage(20000, 6)));
        window.form()->UpdateFirmwareBtn->click();
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 20000);
        QSignalSpy disconnected(&link, &DeviceExchanger::DeviceDisconnected);
        QSignalSpy percents(&link, &DeviceExchanger::FWUpdPercent);
        const FirmwareWindowParts parts = partsOf(window.firmwareWindow());

        // Starts with values that fail the checks below, so the handler must run to pass them.
        struct {
            bool shown = false;
            bool portOpen = true;
            int disconnects = -1;
            int percent = 0;
            bool noteShown = false;
        } atMessage;
        // Connected after the window: runs while the window's box is up.
        connect(&link, &DeviceExchanger::ExchangeError, this, [&] {
            atMessage.shown = true;
            atMessage.portOpen = link.isPortOpen();
            atMessage.disconnects = int(disconnected.size());
            atMessage.percent = percents.isEmpty() ? 0 : percents.last().at(0).toInt();
            atMessage.noteShown = !parts.note->isHidden();
            // The late frame holds 20000 twice, matching the 20000-byte image, followed by a byte
            // of 1. It is sent while the box's loop runs and must change nothing, because the port
            // is already closed.
            if (lateDone) {
                QByteArray done;
                LinkFrame::appendLe32(done, 20000);
                LinkFrame::appendLe32(done, 20000);
                done.append(char(1));
                sim.sendRaw(LinkFrame::build(LinkFrame::FirmwareProgress, done));
                QTest::qWait(200); // the box's own event loop
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(atMessage.shown, 20000);

        // settled first, then one message
        QVERIFY(!atMessage.portOpen);
        QCOMPARE(atMessage.disconnects, 1);
        // The -1 stop was already reported when the box appeared.
        QCOMPARE(atMessage.percent, -1);
        QVERIFY(atMessage.noteShown);
        int critical = 0;
        for (const auto& shown : MessagePresenter::recorded())
            critical += shown.kind == MessagePresenter::Kind::Critical;
        // A single critical box for the whole run.
        QCOMPARE(critical, 1);
        QCOMPARE(MessagePresenter::recorded().last().text,
                 linkText("Connection with device is lost"));
        // nothing after it: the update stays pending with its file
        QCOMPARE(disconnected.size(), 1);
        QCOMPARE(percents.last().at(0).toInt(), -1);
        QVERIFY(!link.isPortOpen());
        QVERIFY(!parts.note->isHidden());
        QVERIFY(parts.note->text().contains(QStringLiteral("quiet.obf")));
        // The exchanger keeps the file, so the next connection can resume the update.
        QVERIFY(link.firmwareFileName().endsWith(QStringLiteral("quiet.obf")));
    }

    void pendingUpdateCanBeCancelled_data() {
        QTest::addColumn<bool>("fromTheButton");
        QTest::newRow("firmware window's Cancel update") << false;
        QTest::newRow("update button") << true;
    }
    void pendingUpdateCanBeCancelled() {
        QFETCH(bool, fromTheButton);
        SimulatorOptions o;
        // The simulator reports the flash as corrupt, which leaves the update pending.
        o.firmwareFault = FirmwareFault::Corrupt;
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, simulatorTimings());
        connectToSimulator(window, sim, kTm40);
        if (QTest::currentTestFailed())
            return;
        MessagePresenter::queueFileName(
            writeFile(QStringLiteral("bad.obf"), SimulatedFirmware::makeImage(20000, 4)));
        window.form()->UpdateFirmwareBtn->click();
        const FirmwareWindowParts parts = partsOf(window.firmwareWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!parts.note->isHidden(), 20000);
        // Ends below 100, so the update never completed.
        QCOMPARE(parts.bar->value() >= 0 && parts.bar->value() < 100, true);
        // Clears the log, so the cancellation's own boxes are counted alone.
        MessagePresenter::clearRecorded();
        if (fromTheButton) {
            // With an update pending, the button asks "Firmware update pending" and no file dialog
            // opens. Yes cancels the update.
            MessagePresenter::queueAnswer(QMessageBox::Yes);
            window.form()->UpdateFirmwareBtn->click();
            QCOMPARE(MessagePresenter::recorded().size(), 1);
            QCOMPARE(MessagePresenter::recorded().first().title,
                     flowText("Firmware update pending"));
        } else {
            parts.cancel->click();
        }
        // Either way of cancelling forgets the file, hides the note and reports the cancellation.
        QVERIFY(window.exchanger()->firmwareFileName().isEmpty());
        QVERIFY(parts.note->isHidden());
        QCOMPARE(parts.text->text(), flowText("The firmware update has been cancelled"));
    }
};

ORVO_WIDGET_TEST_MAIN(TestFirmwareFlow)
#include "tst_firmwareflow.moc"
