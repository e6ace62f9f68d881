// The receive path and the request queue of the device link, driven with bytes
// directly: no port is open, so every request the link sends shows up only as
// a step of its request counter.
#include "deviceexchanger.h"
#include "linktestframes.h"
#include "modellists.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DeviceFrames;

// Feeds raw bytes into a DeviceExchanger through processIncoming and checks how it reacts, without
// any port being open. The tests cover frames split or merged across deliveries, and corrupt,
// echoed, oversized and text input. They also check how the request queue and request counter
// respond to loads, writes, commands, passwords and clock corrections. init gives each test a
// fresh link and default settings, and most tests call connectAs first so the link counts as
// connected. Results are read from the queue, the counter, SettingsTable and QSignalSpy objects on
// the link's signals, and the metatype lets QTest data rows carry ExchangeRequest lists.
Q_DECLARE_METATYPE(ExchangeRequest)

class TestReceivePath : public QObject {
    Q_OBJECT

    DeviceExchanger* link = nullptr;

    // A link that has seen the device type answer.
    void connectAs(uint8_t model) {
        // settingValue builds the device's answer frame for one setting; the checks after it
        // expect a one-byte value under 0x3EF to both connect the link and set currentDeviceType.
        link->processIncoming(settingValue(0x3EF, QByteArray(1, char(model))));
        // QVERIFY and QCOMPARE return only from this helper, not from the calling test, so the
        // caller keeps running after a failure here, though QTest still marks the test failed.
        QVERIFY(link->isConnected());
        QCOMPARE(currentDeviceType, model);
    }

private slots:
    // SettingsTable and currentDeviceType outlive a single link, so both are reset before each
    // test; 32 is the model that connectAs uses in most tests.
    void init() {
        SettingsTable::resetSettingsToDefaults();
        currentDeviceType = 32;
        link = new DeviceExchanger(this);
    }
    // The link is deleted here instead of being left to its parent, because the parent is the test
    // object and lives through every test, so queue and state would otherwise carry over.
    void cleanup() {
        delete link;
        link = nullptr;
    }

    // With nothing queued, the device type answer alone connects the link, and the signal carries
    // the mapped type: the raw value 36 arrives as EDeviceType::WTR.
    void deviceTypeAnswerWithEmptyQueueConnects() {
        QSignalSpy connected(link, &DeviceExchanger::DeviceConnected);
        link->processIncoming(settingValue(0x3EF, QByteArray(1, char(36))));
        QCOMPARE(connected.size(), 1);
        QCOMPARE(connected.at(0).at(0).value<EDeviceType>(), EDeviceType::WTR);
        QVERIFY(link->isConnected());
    }

    // The answer is fed one byte at a time, and until the last byte arrives the frame is
    // incomplete, so the head request must stay. The last byte completes the frame, pops one
    // request and stores the value 3.
    void frameSplitOverDeliveries() {
        connectAs(32);
        link->LoadSettings();
        const int queued = link->queue().size();
        const QByteArray answer = settingValue(0x026, QByteArray(1, char(3)));
        for (int i = 0; i < answer.size() - 1; ++i) {
            link->processIncoming(answer.mid(i, 1));
            QCOMPARE(link->queue().size(), queued);
        }
        link->processIncoming(answer.right(1));
        QCOMPARE(link->queue().size(), queued - 1);
        QCOMPARE(SettingsTable::read<uint8_t>(0x026), uint8_t(3));
    }

    // Two whole answers and the first five bytes of a third arrive together, so exactly two
    // requests are answered and the partial third pops nothing yet.
    void framesMergedInOneDelivery() {
        connectAs(32);
        link->LoadSettings();
        const int queued = link->queue().size();
        link->processIncoming(settingValue(0x026, QByteArray(1, char(2))) +
                              settingValue(0x027, QByteArray(1, char(3))) +
                              settingValue(0x028, QByteArray(1, char(2))).left(5));
        QCOMPARE(link->queue().size(), queued - 2);
        QCOMPARE(SettingsTable::read<uint8_t>(0x027), uint8_t(3));
    }

    // The echo is the read request for 0x026 built with the counter value just before the current
    // one, and it comes ahead of the real answer. Only the answer counts: it pops the head, 0x027
    // moves up and is sent, which steps the counter once.
    void echoedRequestSkipped() {
        connectAs(32);
        link->LoadSettings();
        const uint32_t counter = link->requestCounter();
        QByteArray echo = LinkFrame::readSettingRequest(counter - 1, 0x026);
        echo[echo.size() - 1] = char(echo.back() ^ 0xFF); // not even checked
        link->processIncoming(echo + settingValue(0x026, QByteArray(1, char(2))));
        QCOMPARE(link->queue().first().value, uint16_t(0x027));
        QCOMPARE(link->requestCounter(), counter + 1); // only the next request went out
    }

    // A checksum error leaves the head in place and sends it again, which steps the counter once,
    // and the stored value stays at its default of 1.
    void badCrcResendsHead() {
        connectAs(32);
        link->LoadSettings();
        const uint32_t counter = link->requestCounter();
        QByteArray answer = settingValue(0x026, QByteArray(1, char(2)));
        answer[answer.size() - 1] = char(answer.back() ^ 0x01);
        link->processIncoming(answer);
        QCOMPARE(link->queue().first().value, uint16_t(0x026));
        QCOMPARE(link->requestCounter(), counter + 1);
        QCOMPARE(SettingsTable::read<uint8_t>(0x026), uint8_t(1));
    }

    // Debug text answers no request, so it is only emitted as a decoded QString, and the counter
    // shows that nothing was sent.
    void debugTextIsShownAndWritesNothing() {
        connectAs(32);
        link->LoadSettings();
        const uint32_t counter = link->requestCounter();
        QSignalSpy printf(link, &DeviceExchanger::PrintfReceived);
        // "Привет" in the device's Windows-1251 code page
        link->processIncoming(debugText(QByteArray::fromHex("cff0e8e2e5f20d0a")));
        QCOMPARE(printf.size(), 1);
        QCOMPARE(printf.at(0).at(0).toString(), QString::fromUtf8("Привет\r\n"));
        QCOMPARE(link->requestCounter(), counter);
    }

    // The length byte claims more than the frame holds, yet the frame still answers the head and
    // pops it. The value itself is not read, so the 51 stored bytes stay zero.
    void valueRunningPastItsFrameIsNotRead() {
        connectAs(32);
        link->LoadSettings();
        const int queued = link->queue().size();
        QByteArray p;
        LinkFrame::appendLe32(p, 0);
        LinkFrame::appendLe16(p, 0x042);
        p.append(char(51)); // claims 51 bytes, carries 2
        p.append("ab");
        link->processIncoming(LinkFrame::build(LinkFrame::SettingValue, p));
        QCOMPARE(link->queue().size(), queued - 1);
        QCOMPARE(SettingsTable::valueBytes(0x042), QByteArray(51, '\0'));
    }

    void lengthNearLimitDoesNotWrap() {
        connectAs(32);
        link->LoadSettings();
        const int queued = link->queue().size();
        // 0xFFFE + 6 wraps to 4 in 16 bits; the link must wait for the whole frame.
        QByteArray huge("\xaa\xfe\xff\x07", 4);
        link->processIncoming(huge + QByteArray(100, '\x11'));
        QCOMPARE(link->queue().size(), queued);
        // The frame needs 0xFFFE + 6 = 65540 bytes in all and 104 have arrived, so 65436 more
        // complete it exactly; the checksum then fails and the frame is dropped.
        link->processIncoming(QByteArray(0xFFFE + 6 - 104, '\x22'));
        QCOMPARE(link->queue().size(), queued); // bad CRC: dropped, head kept
        // Only after the huge frame has been consumed does a normal answer reach the head and pop
        // it.
        link->processIncoming(settingValue(0x026, QByteArray(1, char(2))));
        QCOMPARE(link->queue().size(), queued - 1);
    }

    // A text line ending in CR LF is consumed as text, and the frame after it in the same delivery
    // is still parsed and answers the head.
    void textLineThenFrameInOneDelivery() {
        connectAs(32);
        link->LoadSettings();
        const int queued = link->queue().size();
        link->processIncoming(QByteArray("+CEREG: 5\r\n") +
                              settingValue(0x026, QByteArray(1, char(2))));
        QCOMPARE(link->queue().size(), queued - 1);
    }

    // The bootloader line arrives split over two deliveries, and nothing happens until its
    // newline. With no update pending, the link then disconnects and empties its queue.
    void bootloaderLineWithoutPendingUpdateDisconnects() {
        connectAs(32);
        QSignalSpy disconnected(link, &DeviceExchanger::DeviceDisconnected);
        link->processIncoming("boot v1.2\r\nbootloader ready to rec");
        QCOMPARE(disconnected.size(), 0);
        link->processIncoming("eive firmware\n");
        QCOMPARE(disconnected.size(), 1);
        QVERIFY(link->queue().isEmpty());
        QVERIFY(!link->isConnected());
    }

    // LoadState adds nothing while a settings load is queued. On an empty queue it queues one read
    // per state id of model 32, with kStateLoadedMarker last.
    void stateLoadDoesNotPileUp() {
        connectAs(32);
        link->LoadSettings();
        const auto before = link->queue();
        link->LoadState();
        QCOMPARE(link->queue(), before);
        link->clearQueue();
        link->LoadState();
        QCOMPARE(link->queue().size(), stateIdsOf(32).size() + 1);
        QCOMPARE(link->queue().last().value, kStateLoadedMarker);
    }

    // After one answer of the settings load, setParam drops the remaining reads and leaves the
    // write as the only request.
    void setParamDropsPendingLoad() {
        connectAs(32);
        link->LoadSettings();
        link->processIncoming(settingValue(0x026, QByteArray(1, char(2))));
        link->setParam(0x3FC);
        QCOMPARE(link->queue().size(), 1);
        QCOMPARE(link->queue().first(), (ExchangeRequest{0x3FC, ExchangeRequest::SetParam}));
    }

    // This test runs on a link that was never connected: an idle setParam steps the counter by
    // two, and a zero result answer removes it.
    void requestCounterRules() {
        link->clearQueue();
        const uint32_t start = link->requestCounter();
        link->setParam(0x3FC); // sent at once: the link is idle
        QCOMPARE(link->requestCounter(), start + 2);
        link->processIncoming(withResult(LinkFrame::SetParamAnswer, 0));
        QVERIFY(link->queue().isEmpty());
        connectAs(32);
        const uint32_t beforeSave = link->requestCounter();
        link->SaveSettings();
        // SaveSettings runs after connectAs here, because on an unconnected link it only reports
        // an error, as saveWithoutDeviceIsReported shows.
        QCOMPARE(link->requestCounter(), beforeSave); // write-all carries 1
    }

    // Each state id is answered in queue order with a zeroed value of its size. The device type id
    // gets 32 so that the model stays the same. StateLoaded fires only after the last id, and the
    // marker behind them needs no answer of its own.
    void markersEndTheirLoads() {
        connectAs(32);
        QSignalSpy state(link, &DeviceExchanger::StateLoaded);
        QSignalSpy settings(link, &DeviceExchanger::SettingsLoaded);
        QSignalSpy info(link, &DeviceExchanger::InfoMessage);
        link->LoadState();
        for (uint16_t id : stateIdsOf(32)) {
            QCOMPARE(state.size(), 0);
            QByteArray value(SettingsTable::sizeOf(id), '\0');
            if (id == 0x3EF)
                value[0] = char(32);
            link->processIncoming(settingValue(id, value));
        }
        QCOMPARE(state.size(), 1);
        QVERIFY(link->queue().isEmpty());

        // A model without a settings list sends the marker alone; its answer ends the load.
        currentDeviceType = 65;
        link->LoadSettings();
        QCOMPARE(link->queue().size(), 1);
        // The marker is answered like a setting with an empty value; that answer pops it and
        // raises SettingsLoaded and InfoMessage once each.
        link->processIncoming(settingValue(kSettingsLoadedMarker, {}));
        QCOMPARE(settings.size(), 1);
        QCOMPARE(info.size(), 1);
        QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("Device settings received"));
    }

    // Each row gives a result byte for the write-all answer and the one info or error text it must
    // raise. An empty text stands for no signal, since it compares equal to the null QString used
    // for an empty spy.
    void writeSettingsResults_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("error");
        QTest::newRow("applied") << 0 << "Device settings applied"
                                 << "";
        QTest::newRow("access denied") << 4 << ""
                                       << "Access denied";
        QTest::newRow("failed") << 7 << ""
                                << "Error save settings";
    }
    void writeSettingsResults() {
        QFETCH(int, result);
        QFETCH(QString, info);
        QFETCH(QString, error);
        connectAs(32);
        QSignalSpy infos(link, &DeviceExchanger::InfoMessage);
        QSignalSpy errors(link, &DeviceExchanger::ErrorMessage);
        link->SaveSettings();
        link->processIncoming(withResult(LinkFrame::WriteSettingsAnswer, uint8_t(result)));
        // Whatever the result, the answer removes the write-all request.
        QVERIFY(link->queue().isEmpty());
        QCOMPARE(infos.isEmpty() ? QString() : infos.at(0).at(0).toString(), info);
        QCOMPARE(errors.isEmpty() ? QString() : errors.at(0).at(0).toString(), error);
    }

    // The link never saw a device type answer here, so SaveSettings reports an error and queues
    // nothing.
    void saveWithoutDeviceIsReported() {
        QSignalSpy errors(link, &DeviceExchanger::ErrorMessage);
        link->SaveSettings();
        QCOMPARE(errors.size(), 1);
        QVERIFY(link->queue().isEmpty());
    }

    // Codes 0x34 to 0x36 each map to one message, and only 0x34 emits correctPin; 0x12 and an
    // unknown code end the request without any signal.
    void passwordAnswers_data() {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("pin");
        QTest::newRow("not supported") << 0x12 << ""
                                       << "" << false;
        QTest::newRow("granted") << 0x34 << "Access granted"
                                 << "" << true;
        QTest::newRow("wrong") << 0x35 << ""
                               << "Wrong password" << false;
        QTest::newRow("attempts") << 0x36 << ""
                                  << "Exceed number of attempts" << false;
        QTest::newRow("unknown") << 0x99 << ""
                                 << "" << false;
    }
    // There is no connectAs in this test: the password is sent to an unconnected link, and in
    // every row its answer empties the queue.
    void passwordAnswers() {
        QFETCH(int, result);
        QFETCH(QString, info);
        QFETCH(QString, error);
        QFETCH(bool, pin);
        QSignalSpy infos(link, &DeviceExchanger::InfoMessage);
        QSignalSpy errors(link, &DeviceExchanger::ErrorMessage);
        QSignalSpy pins(link, &DeviceExchanger::correctPin);
        link->sendPassword(0x1234);
        link->processIncoming(withResult(LinkFrame::PasswordAnswer, uint8_t(result)));
        QVERIFY(link->queue().isEmpty());
        QCOMPARE(infos.isEmpty() ? QString() : infos.at(0).at(0).toString(), info);
        QCOMPARE(errors.isEmpty() ? QString() : errors.at(0).at(0).toString(), error);
        QCOMPARE(pins.size(), pin ? 1 : 0);
    }

    // A command answer cannot answer a queued settings read, so it is ignored and the head stays.
    void answerNotMatchingHeadKeepsIt() {
        connectAs(32);
        link->LoadSettings();
        const int queued = link->queue().size();
        link->processIncoming(withResult(LinkFrame::CommandAnswer, 0));
        QCOMPARE(link->queue().size(), queued);
    }

    // The clock check asks for a correction on every state update, also the
    // one right after a single-value write. Pending reads make way for it;
    // what the user asked the device to do stays, in order, and the clock is
    // written behind it.
    void clockCorrectionKeepsWhatTheUserAsked_data() {
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<QList<ExchangeRequest>>("after");
        // time is what each SetDevTime must leave at the end of the queue, while pulses and reg
        // stand for user requests that must stay in front of it.
        const ExchangeRequest time{kDeviceTimeId, ExchangeRequest::SetParam};
        const ExchangeRequest pulses{0x3FC, ExchangeRequest::SetParam};
        const ExchangeRequest reg{CmdNetworkRegister, ExchangeRequest::Command};
        QTest::newRow("state reads") << QStringList{"state"} << QList<ExchangeRequest>{time};
        QTest::newRow("single write")
            << QStringList{"pulses"} << QList<ExchangeRequest>{pulses, time};
        // The state reads queued before the write are dropped, but the write stays ahead of the
        // clock.
        QTest::newRow("single write behind a read in flight")
            << QStringList{"state", "pulses"} << QList<ExchangeRequest>{pulses, time};
        QTest::newRow("command, then a settings read")
            << QStringList{"register", "settings"} << QList<ExchangeRequest>{reg, time};
        QTest::newRow("write-all")
            << QStringList{"save"}
            << QList<ExchangeRequest>{{kWriteSettingsMarker, ExchangeRequest::WriteSettings}, time};
        QTest::newRow("password") << QStringList{"password"}
                                  << QList<ExchangeRequest>{{0x1234, ExchangeRequest::Password},
                                                            time};
        // A second SetDevTime does not add a second time write: the queue still ends in exactly
        // one.
        QTest::newRow("time write still queued")
            << QStringList{"register", "clock"} << QList<ExchangeRequest>{reg, time};
    }
    // Runs the named steps in order on a connected link, calls SetDevTime, and compares the whole
    // queue, so both the order and the dropped reads are checked.
    void clockCorrectionKeepsWhatTheUserAsked() {
        QFETCH(QStringList, pending);
        QFETCH(QList<ExchangeRequest>, after);
        connectAs(32);
        for (const QString& step : pending) {
            if (step == QLatin1String("state"))
                link->LoadState();
            else if (step == QLatin1String("settings"))
                link->LoadSettings();
            else if (step == QLatin1String("pulses"))
                link->setParam(0x3FC);
            else if (step == QLatin1String("register"))
                link->SendCommand(CmdNetworkRegister);
            else if (step == QLatin1String("save"))
                link->SaveSettings();
            else if (step == QLatin1String("password"))
                link->sendPassword(0x1234);
            else if (step == QLatin1String("clock"))
                link->SetDevTime();
            else
                QFAIL(qPrintable(step));
        }
        link->SetDevTime();
        QCOMPARE(link->queue(), after);
    }
};

// The moc include after this line is needed because TestReceivePath, a Q_OBJECT class, is declared
// in this source file.
ORVO_TEST_MAIN(TestReceivePath)
#include "tst_receivepath.moc"
