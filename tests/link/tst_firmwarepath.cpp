// The firmware side of the receive path, and answers to requests dropped from
// the queue, driven with bytes directly: no port is open, so a request the
// link sends shows up only as a step of its request counter.
#include "deviceexchanger.h"
#include "linktestframes.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

using namespace DeviceFrames;

namespace {

// Builds a FirmwareProgress frame. The payload is done and total as little-endian 32-bit values,
// followed by one state byte. The rows below expect state 0 to report progress, 1 to finish, 2 to
// fail and 3 to report flash corruption.
QByteArray progress(uint32_t done, uint32_t total, uint8_t state) {
    QByteArray p;
    LinkFrame::appendLe32(p, done);
    LinkFrame::appendLe32(p, total);
    p.append(static_cast<char>(state));
    return LinkFrame::build(LinkFrame::FirmwareProgress, p);
}

// The boot loader's ready line as the link receives it, trailing newline included. Tests split it
// to check that the link reassembles it.
const QByteArray kReadyLine("bootloader ready to receive firmware\n");

} // namespace

class TestFirmwarePath : public QObject {
    Q_OBJECT

    DeviceExchanger* link = nullptr;

private slots:
    // The link is parented to the test object, but cleanup deletes it, so every test gets a fresh
    // link with the device type set first.
    void init() {
        SettingsTable::resetSettingsToDefaults();
        currentDeviceType = 32;
        link = new DeviceExchanger(this);
    }
    void cleanup() {
        delete link;
        link = nullptr;
    }

    // Worked cases: 500/1000 gives 50, and 2/3 gives 66, the integer part rather than 67. Any done
    // count above the total gives 100. A total of 0 emits no percent at all. Only "done" clears
    // the pending file, and only states 1, 2 and 3 disconnect. State 7 emits nothing.
    void progressFrames_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<int>>("percents");
        QTest::addColumn<bool>("stillPending");
        QTest::addColumn<int>("disconnects");
        const QString uploading = QStringLiteral("Uploading firmware...");
        QTest::newRow("running") << progress(500, 1000, 0) << QStringList{uploading}
                                 << QList<int>{50} << true << 0;
        QTest::newRow("running, integer part")
            << progress(2, 3, 0) << QStringList{uploading} << QList<int>{66} << true << 0;
        // Counts beyond the total end the bar at 100; they never read as a failure.
        QTest::newRow("running, done far beyond total")
            << progress(0xFFFFFFFF, 1, 0) << QStringList{uploading} << QList<int>{100} << true << 0;
        QTest::newRow("running, done 300 times total")
            << progress(30000, 100, 0) << QStringList{uploading} << QList<int>{100} << true << 0;
        QTest::newRow("running, total not known yet")
            << progress(500, 0, 0) << QStringList{uploading} << QList<int>{} << true << 0;
        QTest::newRow("done") << progress(1000, 1000, 1)
                              << QStringList{QStringLiteral(
                                     "Frimware uploading done, device disconnected")}
                              << QList<int>{100} << false << 1;
        QTest::newRow("failed") << progress(10, 1000, 2)
                                << QStringList{QStringLiteral(
                                       "Frimware uploading failed, device disconnected")}
                                << QList<int>{-1} << true << 1;
        QTest::newRow("flash corrupt")
            << progress(10, 1000, 3)
            << QStringList{QStringLiteral(
                   "Can't update firmware, flash memory corruption. Device disconnected")}
            << QList<int>{-2} << true << 1;
        QTest::newRow("unknown state")
            << progress(10, 1000, 7) << QStringList{} << QList<int>{} << true << 0;
    }
    void progressFrames() {
        QFETCH(QByteArray, frame);
        QFETCH(QStringList, messages);
        QFETCH(QList<int>, percents);
        QFETCH(bool, stillPending);
        QFETCH(int, disconnects);
        // The file name only marks an update as pending. Progress frames never read the file, so
        // the path need not exist.
        link->SetFirmwareFilename(QStringLiteral("/tmp/x.obf"));
        QSignalSpy message(link, &DeviceExchanger::FWUpdMessage);
        QSignalSpy percent(link, &DeviceExchanger::FWUpdPercent);
        QSignalSpy disconnected(link, &DeviceExchanger::DeviceDisconnected);
        QSignalSpy interrupted(link, &DeviceExchanger::firmwareUpdateInterrupted);
        link->processIncoming(frame);
        QStringList shown;
        for (const auto& args : message)
            shown.append(args.at(0).toString());
        QList<int> values;
        for (const auto& args : percent)
            values.append(args.at(0).toInt());
        QCOMPARE(shown, messages);
        QCOMPARE(values, percents);
        QCOMPARE(!link->firmwareFileName().isEmpty(), stillPending);
        QCOMPARE(disconnected.size(), disconnects);
        // an update that ended badly says that it is still pending
        QCOMPARE(interrupted.size(), stillPending && disconnects ? 1 : 0);
    }

    // The first delivery holds an earlier line plus 20 bytes of the ready line, and no transfer
    // may start on it. The rest completes the line, and the start signal then reports the file's
    // 300 bytes.
    void readyLineSplitOverTwoDeliveries() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(QByteArray(300, 'x'));
        file.flush();
        link->SetFirmwareFilename(file.fileName());
        QSignalSpy started(link, &DeviceExchanger::firmwareTransferStarted);
        link->processIncoming("boot\r\n" + kReadyLine.left(20));
        QCOMPARE(started.size(), 0);
        // No port is open, so writing the image logs a "device not open" warning. The test
        // declares it as expected.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("device not open")));
        link->processIncoming(kReadyLine.mid(20));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.at(0).at(0).toLongLong(), 300);
    }

    // While an update is pending, setParam queues nothing. After the cancel, the same call queues
    // a SetParam request. A later ready line then closes the link instead of starting a transfer.
    void cancelledUpdateLeavesFirmwareMode() {
        link->SetFirmwareFilename(QStringLiteral("/tmp/x.obf"));
        link->setParam(0x3FC);
        QVERIFY(link->queue().isEmpty()); // single writes wait while an update is pending
        link->cancelFirmwareUpdate();
        QVERIFY(link->firmwareFileName().isEmpty());
        link->setParam(0x3FC);
        QCOMPARE(link->queue(), (QList<ExchangeRequest>{{0x3FC, ExchangeRequest::SetParam}}));
        QSignalSpy started(link, &DeviceExchanger::firmwareTransferStarted);
        QSignalSpy disconnected(link, &DeviceExchanger::DeviceDisconnected);
        link->processIncoming(kReadyLine);
        QCOMPARE(started.size(), 0);
        QCOMPARE(disconnected.size(), 1);
    }

    // The queue is emptied while a request is in flight: the answer to that
    // request must not be taken for the answer to the new head, which goes
    // out once the old answer is in.
    void answerToDroppedRequestKeepsNewHead_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("headAnswer");
        QTest::addColumn<bool>("command");
        QTest::newRow("set-parameter while the clock write is in flight")
            << 32 << withResult(LinkFrame::SetParamAnswer, 0)
            << withResult(LinkFrame::SetParamAnswer, 0) << false;
        QTest::newRow("WTR restart while its state request is in flight")
            << 36 << withResult(LinkFrame::CommandAnswer, 0)
            << withResult(LinkFrame::CommandAnswer, 0) << true;
    }
    void answerToDroppedRequestKeepsNewHead() {
        QFETCH(int, model);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, headAnswer);
        QFETCH(bool, command);
        // Feeds the row's model as the value of setting 0x3EF, so the link treats the device as
        // that model before anything is queued.
        link->processIncoming(settingValue(0x3EF, QByteArray(1, char(model))));
        if (command) {
            // the state poll's last request, the water meter's state command, goes out
            link->SendCommand(CmdWtrStateRequest);
            link->LoadState();
        } else {
            link->SetDevTime();
        }
        // No port is open, so the request counter is the only sign that a request went out. It
        // must have stepped for the request now in flight.
        const uint32_t sentBefore = link->requestCounter();
        QVERIFY(sentBefore > 0);
        ExchangeRequest expected{0x3FC, ExchangeRequest::SetParam};
        if (command) {
            link->SendCommand(CmdGoToBootloader);
            expected = {CmdGoToBootloader, ExchangeRequest::Command};
        } else {
            link->setParam(0x3FC);
        }
        // The new head is queued but not sent while the dropped request's answer is still owed.
        QCOMPARE(link->queue(), QList<ExchangeRequest>{expected});
        QCOMPARE(link->requestCounter(), sentBefore); // it waits for the request in flight
        // That answer must leave the new head in place and release it, which the counter step
        // shows. Only the head's own answer then empties the queue.
        link->processIncoming(answer);
        QCOMPARE(link->queue(), QList<ExchangeRequest>{expected});
        QVERIFY(link->requestCounter() > sentBefore); // and goes now
        link->processIncoming(headAnswer);
        QVERIFY(link->queue().isEmpty());
    }
};

ORVO_TEST_MAIN(TestFirmwarePath)
#include "tst_firmwarepath.moc"
