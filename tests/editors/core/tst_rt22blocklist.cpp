// The TM-60 r2's polling list as bytes: golden packed lists that load back to
// the same blocks, every way a stored list can fail to load, and packing that
// leaves out what is invalid or does not fit.
#include "crc16.h"
#include "rt22blocklist.h"
#include "testenvironment.h"

#include <QtTest>

using Rt22::Block;
using Rt22::LoadError;

Q_DECLARE_METATYPE(Block)

namespace {

void le16(QByteArray& out, int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// A block as the device stores it; `requestLength` < 0 writes the request's size.
QByteArray rawBlock(const QByteArray& request, const QByteArray& mask = {},
                    const QByteArray& pattern = {}, uint8_t action = 1, int requestLength = -1) {
    QByteArray b("\x55\xAA", 2);
    b.append(char(action));
    b.append(char(Rt22::ModbusRtu));
    b.append(char(10));
    le16(b, 1);
    le16(b, requestLength < 0 ? int(request.size()) : requestLength);
    le16(b, int(mask.size()));
    return b + request + mask + pattern;
}

// Header, blocks and, unless `withCrc` is false, the CRC of it all.
QByteArray rawList(const QList<QByteArray>& blocks, int count = -1, bool withCrc = true) {
    QByteArray body;
    for (const QByteArray& b : blocks)
        body += b;
    QByteArray list;
    le16(list, int(3 + body.size() + 2));
    list.append(char(count < 0 ? blocks.size() : count));
    list += body;
    if (withCrc)
        le16(list,
             crc16(reinterpret_cast<const uint8_t*>(list.constData()), uint16_t(list.size())));
    return list;
}

QByteArray bytes(int n, char fill = '\x11') {
    return QByteArray(n, fill);
}

// Four blocks of 267 bytes: the list is at offset 1071 after them.
QList<QByteArray> fourLongBlocks() {
    return QList<QByteArray>(4, rawBlock(bytes(Rt22::kMaxRequestBytes)));
}

Block block(uint8_t action, uint8_t flags, uint8_t units, uint16_t interval,
            const QByteArray& request, const QByteArray& mask = {},
            const QByteArray& pattern = {}) {
    Block b;
    b.action = action;
    b.flags = flags;
    b.timeoutUnits = units;
    b.interval = interval;
    b.request = request;
    b.mask = mask;
    b.pattern = pattern;
    return b;
}

} // namespace

class TestRt22BlockList : public QObject {
    Q_OBJECT
private slots:
    void golden_data() {
        QTest::addColumn<QVector<Block>>("blocks");
        QTest::addColumn<QByteArray>("packed");
        QTest::newRow("empty list") << QVector<Block>{} << QByteArray("0500006c27");
        QTest::newRow("one Modbus RTU block")
            << QVector<Block>{block(Rt22::SendAlways, Rt22::ModbusRtu, 10, 1,
                                    QByteArray::fromHex("010300000001"))}
            << QByteArray("16000155aa01010a0100060000000103000000010e65");
        QTest::newRow("raw request with mask and pattern")
            << QVector<Block>{block(Rt22::SendIfPatternMatches,
                                    Rt22::OwnInterval | Rt22::Timestamp | Rt22::SendCrc, 255, 65535,
                                    QByteArray::fromHex("aabb"), QByteArray::fromHex("ff"),
                                    QByteArray::fromHex("0f"))}
            << QByteArray("14000155aa020effffff02000100aabbff0fa51f");
    }
    // Loading what was packed gives the same blocks and packs to the same
    // bytes again: the marker 55 AA must be recognised on the way back.
    void golden() {
        QFETCH(QVector<Block>, blocks);
        QFETCH(QByteArray, packed);
        const Rt22::PackResult result = Rt22::pack(blocks);
        QVERIFY(result.ok);
        QCOMPARE(result.bytes.toHex(), packed);
        const Rt22::LoadResult loaded = Rt22::load(result.bytes);
        QVERIFY2(loaded.ok(), Rt22::logText(loaded.error).constData());
        QCOMPARE(loaded.blocks, blocks);
        QCOMPARE(loaded.packed.toHex(), packed);
        QCOMPARE(Rt22::pack(loaded.blocks).bytes.toHex(), packed);
    }

    void load_data() {
        QTest::addColumn<QByteArray>("area");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("errorBlock"); // 0-based
        QTest::addColumn<int>("loaded");
        const QByteArray good = rawList({rawBlock("\x01\x03"), rawBlock("\x02\x04")});
        QTest::newRow("zero area") << QByteArray() << int(LoadError::None) << -1 << 0;
        QTest::newRow("good list") << good << int(LoadError::None) << -1 << 2;
        QByteArray badMagic = rawList({rawBlock("\x01\x03"), rawBlock("\x02\x04")});
        badMagic[3 + 13] = '\xAA'; // second block starts AA AA
        QTest::newRow("bad magic") << badMagic << int(LoadError::Magic) << 1 << 1;
        QByteArray badCrc = good;
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 0x01);
        QTest::newRow("bad CRC") << badCrc << int(LoadError::Crc) << -1 << 2;
        QTest::newRow("no room for the CRC")
            << rawList(fourLongBlocks() << rawBlock(bytes(118)), -1, false) << int(LoadError::Crc)
            << -1 << 5;
        // Whole in the area, but more than the request field can show.
        QTest::newRow("request of 300 bytes")
            << rawList({rawBlock(bytes(300))}) << int(LoadError::RequestTooLong) << 0 << 0;
        QTest::newRow("mask of 257 bytes")
            << rawList({rawBlock("\x01\x03", bytes(257), bytes(257))})
            << int(LoadError::MaskTooLong) << 0 << 0;
        QTest::newRow("header past the end")
            << rawList(fourLongBlocks() << rawBlock(bytes(113)) << QByteArray("\x55\xAA\x01"), 6,
                       false)
            << int(LoadError::Request) << 5 << 5;
        QTest::newRow("request past the end")
            << rawList(fourLongBlocks() << rawBlock(bytes(Rt22::kMaxRequestBytes)).left(100), 5,
                       false)
            << int(LoadError::Request) << 4 << 4;
        QTest::newRow("mask past the end")
            << rawList(fourLongBlocks() << rawBlock({}, bytes(200), bytes(200)).left(50), 5, false)
            << int(LoadError::Mask) << 4 << 4;
        QTest::newRow("pattern past the end")
            << rawList(fourLongBlocks() << rawBlock({}, bytes(100), bytes(100)), 5, false)
            << int(LoadError::Pattern) << 4 << 4;
    }
    void load() {
        QFETCH(QByteArray, area);
        QFETCH(int, error);
        QFETCH(int, errorBlock);
        QFETCH(int, loaded);
        // exactly the area: what runs past it is cut off
        QByteArray whole = area.left(Rt22::kAreaSize);
        whole += QByteArray(Rt22::kAreaSize - whole.size(), '\0');
        const Rt22::LoadResult result =
            Rt22::load(reinterpret_cast<const uint8_t*>(whole.constData()));
        QCOMPARE(int(result.error.kind), error);
        QCOMPARE(result.error.block, errorBlock);
        QCOMPARE(int(result.blocks.size()), loaded);
    }

    // Unknown actions read as "do not send"; the rest of the block stays.
    void unknownActionLoadsAsDoNotSend() {
        const Rt22::LoadResult result = Rt22::load(rawList({rawBlock("\x01\x03", {}, {}, 3)}));
        QVERIFY(result.ok());
        QCOMPARE(int(result.blocks.at(0).action), int(Rt22::DoNotSend));
        QCOMPARE(result.blocks.at(0).request, QByteArray("\x01\x03"));
    }

    // An invalid block and one that does not fit are left out; the blocks
    // after them are still packed.
    void packLeavesOutWhatDoesNotFit() {
        const Block small = block(0, 0, 1, 1, bytes(9));
        const Block invalid = block(2, 0, 1, 1, bytes(2), bytes(2), bytes(3));
        const Block big = block(0, 0, 1, 1, bytes(Rt22::kMaxRequestBytes));
        const QVector<Block> blocks{small, invalid, big, big, big, big, big, small};
        const Rt22::PackResult result = Rt22::pack(blocks);
        QVERIFY(!result.ok);
        QCOMPARE(result.packedBlocks, 6);
        QCOMPARE(result.bytes.size(), 3 + 20 + 4 * 267 + 20 + 2);
        const Rt22::LoadResult loaded = Rt22::load(result.bytes);
        QVERIFY(loaded.ok());
        QCOMPARE(loaded.blocks, (QVector<Block>{small, big, big, big, big, small}));
    }
};

ORVO_TEST_MAIN(TestRt22BlockList)
#include "tst_rt22blocklist.moc"
