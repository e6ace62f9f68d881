// Device commands, pulse counter writes, the access password and the water
// meter's serial number and verification date, driven from the window
// against the simulated device.
#include "connectionpanel.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "linkframe.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Model codes handed to the simulator and to connectToSimulator. connectWindow also gives every
// simulator kWtrPassword as its access password, so typing "BEEF" is the entry that the password
// tests expect to be granted.
constexpr uint8_t kTm40 = 32;
constexpr uint8_t kTm40r2 = 61;
constexpr uint8_t kWtr = 36;
constexpr uint16_t kWtrPassword = 0xBEEF;

// Looks the text up in the "CommandPanel" translation context, so expected box texts match the
// window's texts under whatever translation is loaded.
QString panelText(const char* text) {
    return QCoreApplication::translate("CommandPanel", text);
}

// Encodes v the way LinkFrame::appendLe32 writes it, the form in which the tests store and compare
// 32-bit device values. For example, 777 gives the four bytes 09 03 00 00.
QByteArray le32(uint32_t v) {
    QByteArray b;
    LinkFrame::appendLe32(b, v);
    return b;
}

// Commands the device received after the first `from`, without the water
// meter's state requests that every state poll ends with.
QList<uint8_t> commandsSince(const DeviceSimulator& sim, int from) {
    // Skips the first `from` codes, taken as a count before the click, so the handshake and
    // earlier polls drop out. With from = 5 and the received list {…five codes…, 14,
    // CmdWtrStateRequest, 19}, the result is {14, 19}.
    QList<uint8_t> codes;
    // device() is reached through a const_cast, but the received list is only copied into `all`
    // and read.
    const QList<uint8_t> all = const_cast<DeviceSimulator&>(sim).device().commandsReceived();
    for (int i = from; i < all.size(); ++i)
        if (all.at(i) != CmdWtrStateRequest)
            codes.append(all.at(i));
    return codes;
}

// Identifiers of the single-value writes the device received after the first `from` frames.
QList<uint16_t> setParamIds(const DeviceSimulator& sim, int from) {
    QList<uint16_t> ids;
    // Reads the frame kind from byte 3 and the written value's identifier as a little-endian
    // 16-bit number at byte 8. Only set-parameter frames after the first `from` are counted.
    for (const QByteArray& frame : sim.receivedFrames().mid(from))
        if (uint8_t(frame.at(3)) == LinkFrame::SetParamRequest)
            ids.append(
                LinkFrame::readLe16(reinterpret_cast<const uint8_t*>(frame.constData()) + 8));
    return ids;
}

} // namespace

// Each test owns at most one simulator and one window. connectWindow creates them, and cleanup
// destroys them before the next row.
class TestCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<DeviceSimulator> sim;
    std::unique_ptr<MainWindow> window;

    // A QVERIFY failure here returns only from this helper, so each caller checks
    // QTest::currentTestFailed() before going on. A long statePollMs, such as 60000, keeps the
    // poll from ticking during a test, which then steps the poll itself with LoadState.
    void connectWindow(uint8_t model, int statePollMs = 200) {
        SimulatorOptions o;
        o.model = model;
        o.password = kWtrPassword;
        sim = std::make_unique<DeviceSimulator>(o);
        QVERIFY(sim->start());
        window = std::make_unique<MainWindow>(nullptr, simulatorTimings(statePollMs));
        connectToSimulator(*window, *sim, model);
    }

    // Looks the button up by objectName and gives null when the form has none. Callers QVERIFY the
    // result before clicking.
    QPushButton* findButton(const QString& name) const {
        return window->findChild<QPushButton*>(name);
    }

private slots:
    // Switches MessagePresenter to recording. Clearing its log makes counts such as shown.size()
    // start at zero for every row.
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::clearRecorded();
    }
    // The window goes first, then the simulator it was connected to.
    void cleanup() {
        window.reset();
        sim.reset();
    }

    // Each row gives the model to connect as, the button's objectName, the exact command codes
    // expected with water meter state requests left out, and optionally a value identifier with
    // the leading bytes it must hold afterwards. A stateId of 0 skips that value check.
    void commandButtons_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<uint8_t>>("codes");
        QTest::addColumn<int>("stateId");
        QTest::addColumn<QByteArray>("stateAfter");
        const auto row = [](const char* name, uint8_t model, const char* button,
                            QList<uint8_t> codes, int id = 0, QByteArray after = {}) {
            QTest::newRow(name) << int(model) << QString::fromLatin1(button) << codes << id
                                << after;
        };
        row("Register", kTm40, "RegisterButton", {19}, 0x40B, QByteArray(1, 5));
        // The water meter row expects 14 before 19. waterMeterCommandWaitsForThePoll shows that
        // these are CmdWtrPrefix and CmdNetworkRegister, queued in that order.
        row("Register, WTR: prefix first", kWtr, "RegisterButton", {14, 19}, 0x40B,
            QByteArray(1, 5));
        row("Disconnect", kTm40, "DisconnectNetworkButton", {20}, 0x40B, QByteArray(1, 1));
        row("Send data", kTm40, "SendButton", {12});
        row("Compose", kTm40, "AddbbDataButton", {17});
        // The six reset rows use 0x3FC to 0x3FF, then 0x42D and 0x42E. commandButtons preloads 777
        // into values in that range, so each reset has something to bring back to 0.
        row("Reset 1", kTm40r2, "pulseReset1Button", {4}, 0x3FC, le32(0));
        row("Reset 2", kTm40r2, "pulseReset2Button", {5}, 0x3FD, le32(0));
        row("Reset 3", kTm40r2, "pulseReset3Button", {6}, 0x3FE, le32(0));
        row("Reset 4", kTm40r2, "pulseReset4Button", {7}, 0x3FF, le32(0));
        row("Reset 5", kTm40r2, "pulseReset5Button", {38}, 0x42D, le32(0));
        row("Reset 6", kTm40r2, "pulseReset6Button", {39}, 0x42E, le32(0));
        // click() works on an enabled widget even when it is not visible, and the test checks only
        // isEnabled().
        row("Lock reset (hidden button)", kTm40, "resetBlockButton", {23});
        // After the delete command, all ten bytes of 0x482 must read 0xFF. After "add all", the
        // same value must start with 00 01 02, followed by seven 0xFF bytes.
        row("Delete all sensors", 29, "KM1OneWireDeleteAllSensorsBtn", {11}, 0x482,
            QByteArray(10, char(0xFF)));
        row("Add sensors one by one", 29, "addOneSesorsButton", {10});
        row("Add all sensors", 29, "addAllSesorsButton", {37}, 0x482,
            QByteArray("\x00\x01\x02", 3) + QByteArray(7, char(0xFF)));
    }
    void commandButtons() {
        QFETCH(int, model);
        QFETCH(QString, button);
        QFETCH(QList<uint8_t>, codes);
        QFETCH(int, stateId);
        QFETCH(QByteArray, stateAfter);
        connectWindow(uint8_t(model));
        // Stops the row if connectWindow's own QVERIFY failed, since its return leaves sim or
        // window unusable.
        if (QTest::currentTestFailed())
            return;
        // a counter with something to reset
        if (stateId >= 0x3FC && stateId <= 0x42E)
            sim->device().setValue(uint16_t(stateId), le32(777));
        // Counts the commands received so far, so commandsSince ignores everything before the
        // click.
        const int before = sim->device().commandsReceived().size();
        QPushButton* b = findButton(button);
        QVERIFY(b);
        if (!b->isEnabled()) // the 1-Wire buttons work once the line is switched on
            window->findChild<QCheckBox*>(QStringLiteral("ext1WireEnable"))->setChecked(true);
        QVERIFY(b->isEnabled());
        b->click();
        // Retries for up to 10 s, because queued commands reach the simulator only on later
        // event-loop turns. The exact comparison also shows that nothing else was sent.
        QTRY_COMPARE_WITH_TIMEOUT(commandsSince(*sim, before), codes, 10000);
        if (stateId)
            QCOMPARE(sim->device().value(uint16_t(stateId)).left(stateAfter.size()), stateAfter);
        // Any recorded box, such as an error, fails the row even when the commands arrived.
        QVERIFY(MessagePresenter::recorded().isEmpty());
    }

    // A water meter takes its commands with the next send step, not at once.
    void waterMeterCommandWaitsForThePoll() {
        // With a 60 s poll, nothing ticks during the test, so LoadState below decides when the
        // queue is served.
        connectWindow(kWtr, 60000);
        if (QTest::currentTestFailed())
            return;
        DeviceExchanger& link = *window->exchanger();
        // An unchanged requestCounter after the click shows that the click only queued the two
        // commands and sent nothing.
        const uint32_t sent = link.requestCounter();
        const int before = sim->device().commandsReceived().size();
        window->form()->RegisterButton->click();
        QCOMPARE(link.queue(),
                 (QList<ExchangeRequest>{{CmdWtrPrefix, ExchangeRequest::Command},
                                         {CmdNetworkRegister, ExchangeRequest::Command}}));
        QCOMPARE(link.requestCounter(), sent);
        // One LoadState pass sends the queued prefix and register commands, in that order.
        link.LoadState(); // the poll's next tick
        QTRY_COMPARE(commandsSince(*sim, before), (QList<uint8_t>{14, 19}));
    }

    // The state display shows what the command did on the next poll.
    void registrationShowsOnTheStatePage() {
        connectWindow(kTm40);
        if (QTest::currentTestFailed())
            return;
        // The state text is compared in English, so the language is chosen before anything is
        // read.
        window->form()->AppLanguage->setCurrentText(QStringLiteral("English"));
        // Starts from the value that the Disconnect row leaves (1). The text can then begin with
        // "Registered" only after the command has changed it and a later poll has read it back.
        sim->device().setValue(0x40B, QByteArray(1, 1));
        window->form()->RegisterButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            window->form()->connectionStateTxt->text().startsWith(QStringLiteral("Registered")),
            10000);
    }

    // The warning is asked in every row. Only the connected, confirmed row sends anything, and the
    // disconnected row adds a "Device not connected" box after the warning.
    void clearBlackBox_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("sent");
        QTest::newRow("confirmed") << true << int(QMessageBox::Ok) << true;
        QTest::newRow("cancelled") << true << int(QMessageBox::Cancel) << false;
        QTest::newRow("confirmed while disconnected") << false << int(QMessageBox::Ok) << false;
    }
    void clearBlackBox() {
        QFETCH(bool, connected);
        QFETCH(int, answer);
        QFETCH(bool, sent);
        connectWindow(kTm40);
        if (QTest::currentTestFailed())
            return;
        // A nonzero value makes the outcome visible: 0 after a clear, still 42 when nothing was
        // cleared.
        sim->device().setValue(0x436, le32(42));
        if (!connected)
            window->form()->DisconnectFromDeviceBtn->click();
        const int before = sim->device().commandsReceived().size();
        // The queued answer goes to the warning that the click raises.
        MessagePresenter::queueAnswer(QMessageBox::StandardButton(answer));
        window->form()->clearBBButton->click();
        const auto& shown = MessagePresenter::recorded();
        // The warning comes first in every row, so the connection is checked only after the user
        // confirms.
        QCOMPARE(shown.first().kind, MessagePresenter::Kind::Warning);
        QCOMPARE(shown.first().title, panelText("Warning"));
        QCOMPARE(shown.first().text, panelText("Are you sure you want to clear the black box?"));
        if (sent) {
            QTRY_COMPARE(commandsSince(*sim, before), QList<uint8_t>{CmdClearBlackBox});
            QCOMPARE(sim->device().value(0x436), le32(0));
            QCOMPARE(shown.size(), 1);
            return;
        }
        // In both refusing rows, nothing is left in the exchanger's queue.
        QVERIFY(window->exchanger()->queue().isEmpty());
        if (!connected) {
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown.at(1).kind, MessagePresenter::Kind::Critical);
            QCOMPARE(shown.at(1).text, panelText("Device not connected"));
        }
        QTest::qWait(300); // a poll or two: still nothing cleared
        QCOMPARE(commandsSince(*sim, before), QList<uint8_t>{});
        QCOMPARE(sim->device().value(0x436), le32(42));
    }

    // Inputs 1 to 4 use consecutive ids 0x3FC to 0x3FF. Input 5 jumps to 0x42D (1069), where
    // continuing the run would give 0x400 (1024), as the row name notes.
    void pulseCounterWrite_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("id");
        QTest::newRow("input 1") << 1 << 0x3FC;
        QTest::newRow("input 2") << 2 << 0x3FD;
        QTest::newRow("input 3") << 3 << 0x3FE;
        QTest::newRow("input 4") << 4 << 0x3FF;
        QTest::newRow("input 5 (1069, not 1024)") << 5 << 0x42D;
        QTest::newRow("input 6") << 6 << 0x42E;
    }
    void pulseCounterWrite() {
        QFETCH(int, input);
        QFETCH(int, id);
        connectWindow(kTm40r2);
        if (QTest::currentTestFailed())
            return;
        QPushButton* set = findButton(QStringLiteral("pulseSet%1Button").arg(input));
        QVERIFY(set && set->isEnabled());
        // The largest int, so the top of the input's range must reach the device unchanged, as FF
        // FF FF 7F.
        MessagePresenter::queueInt(2147483647);
        // Counts frames rather than commands, because single-value writes are set-parameter frames
        // read by setParamIds.
        const int before = sim->receivedFrames().size();
        set->click();
        const auto& shown = MessagePresenter::recorded();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, MessagePresenter::Kind::IntInput);
        QCOMPARE(shown.first().title, panelText("Input %1 pulse count set").arg(input));
        QCOMPARE(shown.first().text, panelText("Enter pulse count:"));
        QTRY_COMPARE(sim->device().value(uint16_t(id)), le32(2147483647));
        // one write, of this input's counter and of nothing else
        QTRY_COMPARE(setParamIds(*sim, before), QList<uint16_t>{uint16_t(id)});

        // cancelled: nothing more written
        const auto writes = [&] {
            int n = 0;
            for (const QByteArray& frame : sim->receivedFrames())
                n += uint8_t(frame.at(3)) == LinkFrame::SetParamRequest &&
                     LinkFrame::readLe16(reinterpret_cast<const uint8_t*>(frame.constData()) + 8) ==
                         id;
            return n;
        };
        const int written = writes();
        set->click();
        // A fixed wait, because the absence of a write cannot be polled for with QTRY.
        QTest::qWait(300);
        QCOMPARE(writes(), written);
    }

    // Without a device nothing is written, and the counter is not shown as set.
    void pulseCounterWhileDisconnected() {
        connectWindow(kTm40r2);
        if (QTest::currentTestFailed())
            return;
        window->form()->DisconnectFromDeviceBtn->click();
        // Waits until the window's connection reports it is disconnected before trying the write.
        QTRY_VERIFY(!window->connection().isConnected());
        const QString shownBefore = window->form()->Input5PulseCntLabel->text();
        // The window's own copy of 0x42D must stay as it was too, so a refused write is not
        // recorded as done.
        const QByteArray storedBefore = SettingsTable::valueBytes(0x42D);
        const int before = sim->receivedFrames().size();
        MessagePresenter::queueInt(555);
        window->form()->pulseSet5Button->click();
        const auto& shown = MessagePresenter::recorded();
        // The count is asked for first; the error follows, so the connection is checked only after
        // the value has been entered.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).kind, MessagePresenter::Kind::IntInput);
        QCOMPARE(shown.at(1).kind, MessagePresenter::Kind::Critical);
        QCOMPARE(shown.at(1).title, panelText("Error"));
        QCOMPARE(shown.at(1).text, panelText("Device not connected"));
        QVERIFY(window->exchanger()->queue().isEmpty());
        QCOMPARE(SettingsTable::valueBytes(0x42D), storedBefore);
        QCOMPARE(window->form()->Input5PulseCntLabel->text(), shownBefore);
        QTest::qWait(300);
        QCOMPARE(setParamIds(*sim, before), QList<uint16_t>{});
    }

    // Each row gives the typed text, the error box expected ("" when the text passes and goes to
    // the device), and whether access follows. "0BEEF" has the password's value but five digits
    // and is still refused, so the check counts digits. "1" and "1234" pass the check but are
    // wrong.
    void password_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("granted");
        QTest::newRow("nothing typed") << ""
                                       << "Password required" << false;
        QTest::newRow("not hexadecimal") << "12G4"
                                         << "Wrong input" << false;
        QTest::newRow("fifth significant digit") << "1BEEF"
                                                 << "Wrong input" << false;
        QTest::newRow("lower case") << "beef"
                                    << "" << true;
        QTest::newRow("upper case") << "BEEF"
                                    << "" << true;
        QTest::newRow("leading zero, five digits") << "0BEEF"
                                                   << "Wrong input" << false;
        QTest::newRow("hexadecimal prefix") << "0x1"
                                            << "Wrong input" << false;
        QTest::newRow("sign") << "+12"
                              << "Wrong input" << false;
        QTest::newRow("leading blank") << " 12"
                                       << "Wrong input" << false;
        QTest::newRow("trailing blank") << "BEE "
                                        << "Wrong input" << false;
        QTest::newRow("one digit") << "1"
                                   << "" << false;
        QTest::newRow("wrong password") << "1234"
                                        << "" << false;
    }
    void password() {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(bool, granted);
        connectWindow(kWtr);
        if (QTest::currentTestFailed())
            return;
        Ui::MainWindow& f = *window->form();
        // Both water meter write buttons start disabled and stay so until a password is accepted.
        QVERIFY(!f.changeWtrSnBtn->isEnabled() && !f.changeWtrVerifBtn->isEnabled());
        const int frames = sim->receivedFrames().size();
        QTest::keyClicks(f.pswdLineEdit, typed);
        // Checking the text after typing shows that the field took every character, so rejections
        // come from the send button's check.
        QCOMPARE(f.pswdLineEdit->text(), typed);
        f.sendPswdBtn->click();
        const auto& shown = MessagePresenter::recorded();
        if (!error.isEmpty()) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().kind, MessagePresenter::Kind::Error);
            QCOMPARE(shown.first().text, panelText(qPrintable(error)));
            QVERIFY(window->exchanger()->queue().isEmpty());
            QTest::qWait(300);
            // No password frame may reach the device after a refused entry.
            for (const QByteArray& frame : sim->receivedFrames().mid(frames))
                QVERIFY(uint8_t(frame.at(3)) != LinkFrame::PasswordRequest);
            return;
        }
        // The verdict box comes from DeviceExchanger once the device answers, so it can take up to
        // 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 10000);
        const QString answer = QCoreApplication::translate(
            "DeviceExchanger", granted ? "Access granted" : "Wrong password");
        QCOMPARE(shown.first().text, answer);
        QCOMPARE(f.changeWtrSnBtn->isEnabled(), granted);
        QCOMPARE(f.changeWtrVerifBtn->isEnabled(), granted);
        QCOMPARE(window->connection().passwordAccepted(), granted);
        // Disconnecting withdraws access: both buttons are disabled again, and passwordAccepted
        // goes back to false.
        f.DisconnectFromDeviceBtn->click();
        QVERIFY(!f.changeWtrSnBtn->isEnabled() && !f.changeWtrVerifBtn->isEnabled());
        QVERIFY(!window->connection().passwordAccepted());
    }

    // Needs no device: the eye button toggles the echo mode both ways on a bare window.
    void eyeButtonShowsAndHidesThePassword() {
        MainWindow w;
        Ui::MainWindow& f = *w.form();
        QCOMPARE(f.pswdLineEdit->echoMode(), QLineEdit::Password);
        f.tidalPassVision->click();
        QCOMPARE(f.pswdLineEdit->echoMode(), QLineEdit::Normal);
        f.tidalPassVision->click();
        QCOMPARE(f.pswdLineEdit->echoMode(), QLineEdit::Password);
    }

    // Each row gives serial or date, the serial text, the date to set (an invalid QDate leaves the
    // editor as it opens), whether the dialog is accepted, and the stored bytes expected. An
    // accepted row with empty bytes must be refused with "Wrong input".
    void waterMeterWrites_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("serial number") << true << "12345678" << QDate() << true << le32(12345678);
        QTest::newRow("empty serial number is 0") << true << "" << QDate() << true << le32(0);
        QTest::newRow("serial number cancelled") << true << "1" << QDate() << false << QByteArray();
        // Texts a locale's number validator lets through: never written as 0.
        QTest::newRow("grouped, English") << true << "123,456" << QDate() << true << QByteArray();
        QTest::newRow("grouped, Russian")
            << true << QString::fromUtf8("123\u00A0456") << QDate() << true << QByteArray();
        QTest::newRow("signed") << true << "+42" << QDate() << true << QByteArray();
        QTest::newRow("date left as it opens")
            << false << "" << QDate() << true << QByteArray("\x00\x01\x01", 3);
        QTest::newRow("5 March 2031")
            << false << "" << QDate(2031, 3, 5) << true << QByteArray("\x0b\x03\x05", 3);
        QTest::newRow("2254-01-01")
            << false << "" << QDate(2254, 1, 1) << true << QByteArray("\xea\x01\x01", 3);
    }
    void waterMeterWrites() {
        QFETCH(bool, serial);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(bool, accept);
        QFETCH(QByteArray, written);
        connectWindow(kWtr);
        if (QTest::currentTestFailed())
            return;
        Ui::MainWindow& f = *window->form();
        // The write buttons stay disabled until the password is granted, so it is sent first.
        QTest::keyClicks(f.pswdLineEdit, QStringLiteral("BEEF"));
        f.sendPswdBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(f.changeWtrSnBtn->isEnabled(), 10000);
        // 0x44B holds the serial number and 0x44C the verification date.
        const uint16_t id = serial ? 0x44B : 0x44C;
        const QByteArray before = sim->device().value(id);
        // Drops the "Access granted" box, so the counts below concern the write alone.
        MessagePresenter::clearRecorded();
        // Runs when the presenter opens the dialog, the only time its editors exist. findChild
        // takes the first line edit or date edit it finds.
        MessagePresenter::queueDialog([&](QDialog* dialog) {
            if (serial)
                dialog->findChild<QLineEdit*>()->setText(text);
            else if (date.isValid())
                dialog->findChild<QDateEdit*>()->setDate(date);
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        (serial ? f.changeWtrSnBtn : f.changeWtrVerifBtn)->click();
        // Refused means accepted but with nothing to store, such as "123,456". Such rows expect a
        // second box, the error, after the dialog's record.
        const bool refused = accept && written.isEmpty();
        QCOMPARE(MessagePresenter::recorded().size(), refused ? 2 : 1);
        QCOMPARE(
            MessagePresenter::recorded().first().title,
            serial ? QCoreApplication::translate("SerialNumberDialog", "Change serial number")
                   : QCoreApplication::translate("InspectionDateDialog", "Change inspection date"));
        if (refused) {
            QCOMPARE(MessagePresenter::recorded().last().kind, MessagePresenter::Kind::Error);
            QCOMPARE(MessagePresenter::recorded().last().text, panelText("Wrong input"));
        }
        // Cancelled and refused rows wait a fixed time, then require the stored value to be
        // unchanged.
        if (!accept || refused) {
            QTest::qWait(300);
            QCOMPARE(sim->device().value(id), before);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(sim->device().value(id), written, 10000);
    }

    // Right after a single-value write the state display runs; with the
    // device clock far off it asks for a time correction. The write must
    // still reach the device when another request was in flight, and the
    // clock is set behind it.
    void singleWriteSurvivesClockCorrection_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("pulse count") << int(kTm40r2) << "pulseSet1Button" << 0x3FC << le32(4242);
        QTest::newRow("serial number") << int(kWtr) << "changeWtrSnBtn" << 0x44B << le32(87654321);
        QTest::newRow("verification date")
            << int(kWtr) << "changeWtrVerifBtn" << 0x44C << QByteArray("\x0b\x03\x05", 3);
    }
    void singleWriteSurvivesClockCorrection() {
        QFETCH(int, model);
        QFETCH(QString, button);
        QFETCH(int, id);
        QFETCH(QByteArray, written);
        // The long poll period leaves LoadState, called below, as the only thing starting a state
        // pass.
        connectWindow(uint8_t(model), 60000);
        if (QTest::currentTestFailed())
            return;
        Ui::MainWindow& f = *window->form();
        DeviceExchanger& link = *window->exchanger();
        if (model == kWtr) {
            QTest::keyClicks(f.pswdLineEdit, QStringLiteral("BEEF"));
            f.sendPswdBtn->click();
            QTRY_VERIFY_WITH_TIMEOUT(f.changeWtrSnBtn->isEnabled(), 10000);
            // Waits for the password exchange to drain, so the non-empty queue checked later comes
            // from the poll pass alone.
            QTRY_VERIFY(link.queue().isEmpty());
        }
        if (model == kWtr) {
            // One callback serves both dialogs: whichever editor the opened dialog has gets
            // filled.
            MessagePresenter::queueDialog([](QDialog* dialog) {
                if (auto* serial = dialog->findChild<QLineEdit*>())
                    serial->setText(QStringLiteral("87654321"));
                if (auto* date = dialog->findChild<QDateEdit*>())
                    date->setDate(QDate(2031, 3, 5));
                return int(QDialog::Accepted);
            });
        } else {
            MessagePresenter::queueInt(4242);
        }
        // The last state read brought a device clock far off.
        const auto now = uint32_t(QDateTime::currentSecsSinceEpoch());
        // Sets the clock 30000 s (over eight hours) behind, both in the simulator and in the
        // window's settings table, so the pass sees it as far off.
        sim->device().setValue(0x3F0, le32(now - 30000));
        SettingsTable::write<uint32_t>(0x3F0, now - 30000);
        const int before = sim->receivedFrames().size();
        link.LoadState(); // the poll's next pass: its first read is in flight
        // A request is still waiting, so the click below has to queue its write behind or around
        // it.
        QVERIFY(!link.queue().isEmpty());
        findButton(button)->click();

        QTRY_COMPARE_WITH_TIMEOUT(sim->device().value(uint16_t(id)), written, 10000);
        const auto writes = [&] {
            QList<uint16_t> ids;
            for (const QByteArray& frame : sim->receivedFrames().mid(before))
                if (uint8_t(frame.at(3)) == LinkFrame::SetParamRequest)
                    ids.append(LinkFrame::readLe16(
                        reinterpret_cast<const uint8_t*>(frame.constData()) + 8));
            return ids;
        };
        // The order matters: the value's own write comes first, and the clock write to 0x3F0
        // follows it.
        QTRY_COMPARE(writes(), (QList<uint16_t>{uint16_t(id), 0x3F0}));
        const QByteArray clock = sim->device().value(0x3F0);
        // The corrected clock is at least `now`, the time read before the test set it back 30000
        // s.
        QVERIFY(LinkFrame::readLe32(reinterpret_cast<const uint8_t*>(clock.constData())) >= now);
    }

    void aboutButtonShowsVersionAndBuild() {
        MainWindow w;
        QString text;
        // Reads the label inside the callback, while the dialog exists, and closes it by returning
        // Rejected.
        MessagePresenter::queueDialog([&](QDialog* dialog) {
            text = dialog->findChild<QLabel*>(QStringLiteral("label"))->text();
            return int(QDialog::Rejected);
        });
        w.form()->aboutButton->click();
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded().first().kind, MessagePresenter::Kind::Dialog);
        QVERIFY(text.contains(QStringLiteral("1.11.7")));
        // The about text must include the __DATE__ of this test's build.
        QVERIFY(text.contains(QLatin1String(__DATE__)));
    }
};

ORVO_WIDGET_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
