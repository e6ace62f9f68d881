// The link's traffic record: its age and byte bounds, the switch, what the
// exchanger puts in it, and how recorded frames lose their secrets.
#include "deviceexchanger.h"
#include "linkframe.h"
#include "testenvironment.h"
#include "trafficredaction.h"
#include "trafficring.h"

#include <QtTest>

namespace {

using Direction = TrafficRing::Direction;
constexpr qint64 kMinute = 60 * 1000;

QList<QByteArray> framesOf(const QList<TrafficRing::Entry>& entries) {
    QList<QByteArray> frames;
    for (const TrafficRing::Entry& e : entries)
        frames.append(e.frame);
    return frames;
}

} // namespace

class TestLinkTraffic : public QObject {
    Q_OBJECT
private slots:
    void keepsTenMinutes() {
        const qint64 start = 1'700'000'000'000;
        qint64 now = start;
        TrafficRing ring([&] { return now; });
        ring.record(Direction::Sent, "a");
        now = start + 5 * kMinute;
        ring.record(Direction::Received, "b");
        now = start + 10 * kMinute; // "a" is exactly ten minutes old: still kept
        ring.record(Direction::Sent, "c");
        QCOMPARE(framesOf(ring.snapshot()), (QList<QByteArray>{"a", "b", "c"}));
        now += 1;
        ring.record(Direction::Sent, "d");
        QCOMPARE(ring.size(), 3); // dropped as it aged, not only when looked at
        QCOMPARE(framesOf(ring.snapshot()), (QList<QByteArray>{"b", "c", "d"}));
        // Nothing recorded for a while: the age still counts up to now.
        now = start + 15 * kMinute + 1;
        const QList<TrafficRing::Entry> left = ring.snapshot();
        QCOMPARE(framesOf(left), (QList<QByteArray>{"c", "d"}));
        QCOMPARE(left.first().msecsSinceEpoch, start + 10 * kMinute);
        QCOMPARE(left.first().direction, Direction::Sent);
        now += 60 * kMinute;
        QVERIFY(ring.snapshot().isEmpty());
        QCOMPARE(ring.bytes(), 0);
    }

    // Frames of different sizes, so that one ends up across the end of the block.
    void dropsTheOldestPastTheByteCap() {
        const qint64 header = TrafficRing::kEntryOverhead;
        TrafficRing ring([] { return qint64(0); }, TrafficRing::kMaxAgeMs, 3 * header + 61);
        const QByteArray a(10, 'a'), b(20, 'b'), c(30, 'c');
        QByteArray d;
        for (char i = 0; i < 30; ++i)
            d.append(i);
        for (const QByteArray& frame : {a, b, c})
            ring.record(Direction::Sent, frame);
        QCOMPARE(ring.bytes(), 3 * header + 60);
        // One byte left: "a" and "b" make room, and "d" starts at the block's
        // last byte.
        ring.record(Direction::Received, d);
        const QList<TrafficRing::Entry> got = ring.snapshot();
        QCOMPARE(framesOf(got), (QList<QByteArray>{c, d}));
        QCOMPARE(got.last().direction, Direction::Received);
        QCOMPARE(ring.bytes(), 2 * header + 60);
        // A frame the block cannot hold is not kept, and nothing goes for it.
        ring.record(Direction::Sent, QByteArray(3 * header + 61, 'x'));
        QCOMPARE(framesOf(ring.snapshot()), (QList<QByteArray>{c, d}));
    }

    // Old frames leave the front of the first block, new ones wrap round its
    // end, and the block then grows with the frames kept in order.
    void growsWithFramesInOrder() {
        qint64 now = 0;
        TrafficRing ring([&] { return now; });
        const auto frame = [](int i) { return QByteArray(1000, char(i)); };
        const int perBlock =
            int(TrafficRing::kFirstBlockBytes / (1000 + TrafficRing::kEntryOverhead));
        for (int i = 0; i < 10; ++i)
            ring.record(Direction::Sent, frame(i));
        now = 11 * kMinute;
        QList<QByteArray> expected;
        for (int i = 10; i < 10 + 2 * perBlock; ++i) {
            ring.record(Direction::Sent, frame(i));
            expected.append(frame(i));
        }
        QCOMPARE(framesOf(ring.snapshot()), expected);
    }

    void defaultCapHoldsFourMebibytes() {
        TrafficRing ring;
        const QByteArray frame(1000, 'x');
        for (int i = 0; i < 8000; ++i) // 8 MB of frames within a second
            ring.record(Direction::Received, frame);
        QVERIFY(ring.bytes() <= 4 * 1024 * 1024);
        QVERIFY(ring.bytes() > 4 * 1024 * 1024 - (frame.size() + TrafficRing::kEntryOverhead));
    }

    void switchedOffRecordsNothing() {
        TrafficRing ring;
        ring.record(Direction::Sent, "a");
        ring.setEnabled(false);
        ring.record(Direction::Sent, "b");
        const uint8_t bytes[] = {1, 2, 3};
        ring.record(Direction::Received, bytes, 3, 0);
        QCOMPARE(framesOf(ring.snapshot()), QList<QByteArray>{"a"});
    }

    // Whole frames cut from the received bytes, not the pieces they came in;
    // text between frames is no frame.
    void exchangerRecordsReceivedFrames() {
        DeviceExchanger link;
        const QByteArray first = LinkFrame::build(LinkFrame::DebugText, "hello\r\n");
        const QByteArray second = LinkFrame::build(LinkFrame::PasswordAnswer, "\0\0\0\0\x34");
        const QByteArray stream = first + "+CEREG: 5\r\n" + second;
        link.processIncoming(stream.left(5));
        link.processIncoming(stream.mid(5));
        const QList<TrafficRing::Entry> got = link.traffic().snapshot();
        QCOMPARE(framesOf(got), (QList<QByteArray>{first, second}));
        QCOMPARE(got.last().direction, Direction::Received);

        link.setTrafficRecording(false);
        link.processIncoming(first);
        QCOMPARE(link.traffic().snapshot().size(), 2);
    }

    // Frames written down from the frame layout: 0xAA, payload length (LE16),
    // code, payload, checksum (any two bytes here: it is not checked).
    void redaction_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QList<QByteArray>>("secrets");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("masked");
        const auto row = [](const char* name, const char* frame, const char* expected,
                            QList<QByteArray> secrets = {}) {
            QTest::newRow(name) << QByteArray::fromHex(frame) << secrets
                                << QByteArray::fromHex(expected)
                                << (QByteArray(frame) != QByteArray(expected));
        };
        // counter 5, id 0x07F, size 7, "Sekr3t!"
        row("MQTT password written alone", //
            "aa0e0004 05000000 7f00 07 53656b72337421 1234",
            "aa0e0004 05000000 7f00 07 2a2a2a2a2a2a2a 2a2a");
        row("APN password read", //
            "aa0f0007 01000000 4c00 08 41706e2d50613535 9988",
            "aa0f0007 01000000 4c00 08 2a2a2a2a2a2a2a2a 2a2a");
        row("settings-topic password read",            //
            "aa0b0007 02000000 f100 04 70347373 0102", //
            "aa0b0007 02000000 f100 04 2a2a2a2a 2a2a");
        row("broker address read: no secret",          //
            "aa0b0007 01000000 4200 04 6d717474 5566", //
            "aa0b0007 01000000 4200 04 6d717474 5566");
        row("a size byte that lies: the rest of the payload", //
            "aa0b0007 01000000 7f00 02 61626364 5566",        //
            "aa0b0007 01000000 7f00 02 2a2a2a2a 2a2a");
        row("access password",             //
            "aa06000c 09000000 efbe abcd", //
            "aa06000c 09000000 2a2a 2a2a");
        row("access password answer: no secret", //
            "aa05000d 09000000 34 abcd",         //
            "aa05000d 09000000 34 abcd");
        // constant 1, block size 24, records (0x010: 4) (0x07F: "abcd")
        // (0x04A: "apn") (0x0F1: "xy"), block CRC, frame CRC
        row("write-all block", //
            "aa1e000a 01000000 1800 10000104 7f000461626364 4a000361706e f1000278 79 5678 eeff",
            "aa1e000a 01000000 1800 10000104 7f00042a2a2a2a 4a000361706e f100022a 2a 2a2a 2a2a");
        row("write-all block without secrets", //
            "aa0c000a 01000000 0600 10000104 5678 eeff",
            "aa0c000a 01000000 0600 10000104 5678 eeff");
        // the second record claims 51 bytes in a block of 11
        row("write-all record running past its block", //
            "aa11000a 01000000 0b00 10000104 7f00336162 5678 eeff",
            "aa11000a 01000000 0b00 10000104 2a2a2a2a2a 2a2a 2a2a");
        // "x=N3w-Sekr3t ab": known secrets of four bytes and more are masked
        row("debug text with a known secret", //
            "aa0f0008 783d4e33772d53656b72337420 6162 1122",
            "aa0f0008 783d2a2a2a2a2a2a2a2a2a2a20 6162 2a2a", {"N3w-Sekr3t", "ab"});
        row("too short to hold an id", "aa030007 010000 1122", "aa030007 010000 1122");
    }
    void redaction() {
        QFETCH(QByteArray, frame);
        QFETCH(QList<QByteArray>, secrets);
        QFETCH(QByteArray, expected);
        QFETCH(bool, masked);
        bool wasMasked = !masked;
        QCOMPARE(TrafficRedaction::redacted(frame, secrets, &wasMasked).toHex(' '),
                 expected.toHex(' '));
        QCOMPARE(wasMasked, masked);
    }
};

ORVO_TEST_MAIN(TestLinkTraffic)
#include "tst_linktraffic.moc"
