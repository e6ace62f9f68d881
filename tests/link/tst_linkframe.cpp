/*
 * Checks the device link's frame coding: the 16-bit checksum against fixed check values, each
 * request builder against expected bytes, the frame built around an empty payload, and the
 * write-settings payload built from the packed settings table. Each data-driven slot reads its
 * _data rows through QFETCH, and the byte comparisons go through spaced hex so a failure shows
 * which byte differs.
 */
#include "crc16.h"
#include "linkframe.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QtTest>

class TestLinkFrame : public QObject {
    Q_OBJECT
private slots:
    void crcCheckValues_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("crc");
        QTest::newRow("123456789") << QByteArray("123456789") << 0x29B1;
        QTest::newRow("abc") << QByteArray("abc") << 0x514A;
        // Empty input leaves the checksum at its start value, 0xFFFF.
        QTest::newRow("nothing") << QByteArray() << 0xFFFF;
        // These ten bytes are the read-1007 frame below without its last two; that frame's
        // expected tail 83 63 is this 0x6383 stored low byte first.
        QTest::newRow("worked read frame") << QByteArray::fromHex("aa06000600000000ef03") << 0x6383;
    }
    void crcCheckValues() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, crc);
        QCOMPARE(
            int(crc16(reinterpret_cast<const uint8_t*>(bytes.constData()), uint16_t(bytes.size()))),
            crc);
    }

    void requestFrames_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("read 1007, counter 0") << LinkFrame::readSettingRequest(0, 1007)
                                              << QByteArray::fromHex("aa06000600000000ef038363");
        QTest::newRow("command 19, counter 5")
            << LinkFrame::commandRequest(5, 19) << QByteArray::fromHex("aa05000205000000135f2d");
        // This row and the next are checked against build() with a hand-written payload, so they
        // test only the payload layout, while the first two rows pin every byte of the frame.
        QTest::newRow("set param 1008")
            << LinkFrame::setParamRequest(1, 1008, QByteArray::fromHex("78563412"))
            << LinkFrame::build(4, QByteArray::fromHex("01000000f0030478563412"));
        QTest::newRow("password 0xBEEF")
            << LinkFrame::passwordRequest(7, 0xBEEF)
            << LinkFrame::build(12, QByteArray::fromHex("07000000efbe"));
    }
    void requestFrames() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    }

    void emptyPayloadFrameCoversHeaderOnly() {
        const QByteArray f = LinkFrame::build(8, {});
        // Four header bytes and two checksum bytes; the checksum covers only the header and sits
        // little-endian at offset 4.
        QCOMPARE(f.size(), 6);
        const uint16_t crc = crc16(reinterpret_cast<const uint8_t*>(f.constData()), 4);
        QCOMPARE(LinkFrame::readLe16(reinterpret_cast<const uint8_t*>(f.constData()) + 4), crc);
    }

    void writeSettingsFrame() {
        // Defaults first, so packSettings and writeSettingsPayload pack the same records.
        SettingsTable::resetSettingsToDefaults();
        const QByteArray records = SettingsTable::packSettings(36);
        const QByteArray payload = LinkFrame::writeSettingsPayload(36);
        // constant 1, block size N, records, CRC of the records; N counts the CRC
        QCOMPARE(payload.left(4), QByteArray("\x01\x00\x00\x00", 4));
        const auto* p = reinterpret_cast<const uint8_t*>(payload.constData());
        // The block size counts the records plus the two CRC bytes that follow them.
        QCOMPARE(int(LinkFrame::readLe16(p + 4)), records.size() + 2);
        QCOMPARE(payload.mid(6, records.size()), records);
        QCOMPARE(
            LinkFrame::readLe16(p + 6 + records.size()),
            crc16(reinterpret_cast<const uint8_t*>(records.constData()), uint16_t(records.size())));
        const QByteArray frame = LinkFrame::writeSettingsRequest(payload);
        // The frame's little-endian length at offset 1 equals the payload size, and byte 3 carries
        // the code 10.
        QCOMPARE(int(LinkFrame::readLe16(reinterpret_cast<const uint8_t*>(frame.constData()) + 1)),
                 payload.size());
        QCOMPARE(frame.at(3), char(10));
    }
};

ORVO_TEST_MAIN(TestLinkFrame)
#include "tst_linkframe.moc"
