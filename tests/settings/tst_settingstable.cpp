/*
 * Tests the global settings table: its rows of id, size, kind and default value, the per-model
 * lists of setting and state ids, reading and writing values as raw bytes, packing a model's
 * settings into a block of records and loading such a block back. A record is a two-byte id, one
 * size byte and that many value bytes. The helpers record and recordIds build and split such
 * records, and storeSnapshot concatenates every row's value so a test can prove that a rejected
 * write changed nothing. The store, the current model and the form-refresh callback are shared by
 * every test, so init puts all three back before each one.
 */
#include "linkframe.h"
#include "modellists.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QSet>
#include <QtTest>

using namespace SettingsTable;

namespace {

// Builds one record: the id through appendLe16, then the value size as a single byte, then the
// value; rows hold 1 to 200 bytes, so one byte fits. Example: a one-byte value gives a four-byte
// record.
QByteArray record(uint16_t id, const QByteArray& value) {
    QByteArray r;
    LinkFrame::appendLe16(r, id);
    r.append(static_cast<char>(value.size()));
    return r + value;
}

// Walks the rows until sizeAt returns 0, which happens first at index kSettingRowCount, the end
// row.
QByteArray storeSnapshot() {
    QByteArray all;
    for (int i = 0; sizeAt(i) != 0; ++i)
        all += valueBytes(idAt(i));
    return all;
}

// Ids of the records in a packed block, in order.
QList<uint16_t> recordIds(const QByteArray& block) {
    QList<uint16_t> ids;
    const auto* p = reinterpret_cast<const uint8_t*>(block.constData());
    // Each step skips the three header bytes plus the size byte at pos + 2, so a 40-byte record
    // moves pos on by 43; once fewer than three bytes remain the loop stops, and a cut-off header
    // adds no id.
    for (qsizetype pos = 0; pos + 3 <= block.size(); pos += 3 + p[pos + 2])
        ids.append(LinkFrame::readLe16(p + pos));
    return ids;
}

} // namespace

class TestSettingsTable : public QObject {
    Q_OBJECT
private slots:
    void init() {
        resetSettingsToDefaults();
        currentDeviceType = 32;
        // An empty callback replaces the counter installed by loadRecords, so refreshes from one
        // test never reach another.
        setFormRefresh({});
    }

    // 167 rows of 1 to 200 bytes with 167 distinct ids; the row just past the end answers size 0
    // and a null value, and an id outside the table gives kNotFound.
    void tableShape() {
        QCOMPARE(kSettingRowCount, 167);
        QSet<uint16_t> ids;
        for (int i = 0; i < kSettingRowCount; ++i) {
            QVERIFY2(sizeAt(i) >= 1 && sizeAt(i) <= 200, qPrintable(QString::number(i)));
            ids.insert(idAt(i));
        }
        QCOMPARE(ids.size(), kSettingRowCount);
        QCOMPARE(sizeAt(kSettingRowCount), uint8_t(0));
        QCOMPARE(valueAt(kSettingRowCount), nullptr);
        QCOMPARE(indexOfId(201), kNotFound);
        QCOMPARE(indexOfId(0x3EF), 105);
        QCOMPARE(indexOfId(0x490), 166);
    }

    // Counts of setting ids and state ids per model number; model 65 has neither list.
    void modelLists_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("settings");
        QTest::addColumn<int>("states");
        QTest::newRow("TM-40") << 32 << 49 << 40;
        QTest::newRow("TM-40 r2") << 61 << 49 << 40;
        QTest::newRow("TM-50") << 34 << 41 << 41;
        QTest::newRow("TM-50 r2") << 62 << 41 << 41;
        QTest::newRow("TM-60") << 33 << 50 << 41;
        QTest::newRow("TM-60 GSM") << 56 << 51 << 41;
        QTest::newRow("TM-60 r2") << 63 << 52 << 40;
        QTest::newRow("TM-70") << 35 << 40 << 43;
        QTest::newRow("TM-70 r2") << 64 << 41 << 43;
        QTest::newRow("WTR") << 36 << 16 << 36;
        QTest::newRow("TM-80") << 29 << 45 << 39;
        QTest::newRow("TM-80 r2 has no lists") << 65 << 0 << 0;
    }
    // Every id in a setting list must be a Setting row and every id in a state list a State row,
    // so the kinds never mix within a list.
    void modelLists() {
        QFETCH(int, model);
        QFETCH(int, settings);
        QFETCH(int, states);
        const auto settingIds = settingsIdsOf(uint8_t(model));
        const auto stateIds = stateIdsOf(uint8_t(model));
        QCOMPARE(settingIds.size(), settings);
        QCOMPARE(stateIds.size(), states);
        for (uint16_t id : settingIds)
            QCOMPARE(kindAt(indexOfId(id)), SettingKind::Setting);
        for (uint16_t id : stateIds)
            QCOMPARE(kindAt(indexOfId(id)), SettingKind::State);
    }

    // The loop checks ModelSettingsList: when the model changes between neighbours, the model that
    // ended is closed, and one that starts again after closing fails. Example: models A, A, B, A
    // fail at the last entry, as A closed when B began.
    void listsAreRunsPerModel() {
        // Each model's pairs form one run, so the totals add up per model.
        QCOMPARE(kModelSettingsPairs, 475);
        QCOMPARE(kModelStatePairs, 445);
        QSet<uint8_t> closed;
        for (int i = 1; i < kModelSettingsPairs; ++i) {
            if (ModelSettingsList[i].model != ModelSettingsList[i - 1].model) {
                QVERIFY(!closed.contains(ModelSettingsList[i].model));
                closed.insert(ModelSettingsList[i - 1].model);
            }
        }
    }

    void defaults_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("guard trigger") << 0x026 << QByteArray("\x01", 1);
        // Multi-byte defaults are stored low byte first: 100 is 0x64 then 0x00.
        QTest::newRow("answer time-out 100") << 0x015 << QByteArray("\x64\x00", 2);
        QTest::newRow("band mask 26") << 0x05E << QByteArray("\x1a", 1);
        QTest::newRow("current-loop threshold 200") << 0x055 << QByteArray("\xc8\x00", 2);
        QTest::newRow("registration time-out 60") << 0x06B << QByteArray("\x3c\x00", 2);
        QTest::newRow("pulse threshold record")
            << 0x0F7 << QByteArray("\x00\x04\x00\x00\x00\x00\x04\x00\x00\x00\x00", 11);
        QTest::newRow("text starts empty") << 0x042 << QByteArray(51, '\0');
        QTest::newRow("state starts at 0") << 0x3F0 << QByteArray(4, '\0');
    }
    // Each row compares the whole stored value, so the default must cover every byte of the row,
    // as with the 51 zero bytes of 0x042.
    void defaults() {
        QFETCH(int, id);
        QFETCH(QByteArray, expected);
        write<uint32_t>(0x3F0, 12345); // a reset clears states as well
        resetSettingsToDefaults();
        QCOMPARE(valueBytes(uint16_t(id)), expected);
    }

    // storeValue copies raw bytes; read<int16_t> takes them low byte first and signed, so 0xFDA8
    // gives 64936 - 65536 = -600. write<uint32_t> stores bytes in the same order.
    void numbersAreLittleEndianAndSigned() {
        const uint8_t tz[] = {0xA8, 0xFD};
        QVERIFY(storeValue(0x037, 2, tz));
        QCOMPARE(read<int16_t>(0x037), int16_t(-600));
        write<uint32_t>(0x3F0, 0x11223344);
        QCOMPARE(valueBytes(0x3F0), QByteArray("\x44\x33\x22\x11", 4));
    }

    // Ids 0x42F and 0x400 read the same byte, as do 0x401 and 0x430: a value stored through one is
    // seen through the other.
    void sharedStorage() {
        const uint8_t a = 0x5A, b = 0xA5;
        QVERIFY(storeValue(0x42F, 1, &a));
        QCOMPARE(read<uint8_t>(0x400), a);
        QVERIFY(storeValue(0x401, 1, &b));
        QCOMPARE(read<uint8_t>(0x430), b);
    }

    void oneWireBlockIsOneRun() {
        // The form addresses 0x0FF, 0x100 and 0x101 as bytes 40 to 49 of 0x0FA.
        write<uint8_t>(0x0FF, 7);
        write<uint8_t>(0x100, 9);
        write<uint8_t>(0x101, 192);
        // Each single-byte id lands at its own offset inside 0x0FA's value, in id order from byte
        // 40.
        QCOMPARE(valueOf(0x0FA)[40], uint8_t(7));
        QCOMPARE(valueOf(0x0FA)[41], uint8_t(9));
        QCOMPARE(valueOf(0x0FA)[42], uint8_t(192));
    }

    // Sizes must match the row exactly: 0x0D2 holds 13 bytes and refuses 12, 0x3EF holds one and
    // refuses 2; ids outside the table and the 202 row are refused as well.
    void storeValueRejects_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("size");
        QTest::newRow("id not in table") << 0x999 << 1;
        QTest::newRow("marker") << 202 << 1;
        QTest::newRow("size too small") << 0x0D2 << 12;
        QTest::newRow("size too large") << 0x3EF << 2;
    }
    // A refused store must leave every byte of every row alone and must not touch
    // currentDeviceType, which a store into 0x3EF otherwise sets.
    void storeValueRejects() {
        QFETCH(int, id);
        QFETCH(int, size);
        const QByteArray before = storeSnapshot();
        const QByteArray bytes(size, '\x77');
        QVERIFY(!storeValue(uint16_t(id), uint8_t(size),
                            reinterpret_cast<const uint8_t*>(bytes.constData())));
        QCOMPARE(storeSnapshot(), before);
        QCOMPARE(currentDeviceType, uint8_t(32));
    }

    // Storing into 0x3EF also sets currentDeviceType to the stored byte.
    void deviceTypeAnswerSetsCurrentModel() {
        const uint8_t wtr = 36;
        QVERIFY(storeValue(0x3EF, 1, &wtr));
        QCOMPARE(currentDeviceType, wtr);
    }

    void packingFollowsRowOrder() {
        // TM-40 r2 lists 0x05E last, but the block carries it in its row place.
        const QList<uint16_t> ids = recordIds(packSettings(61));
        QCOMPARE(ids.size(), 49);
        QCOMPARE(ids.indexOf(0x05E), ids.indexOf(0x037) + 1);
        QList<uint16_t> inRowOrder;
        // Rebuilds the expected order by walking the rows and keeping those present in the block;
        // any other order in the block fails the comparison.
        for (int i = 0; sizeAt(i) != 0; ++i)
            if (ids.contains(idAt(i)))
                inRowOrder.append(idAt(i));
        QCOMPARE(ids, inRowOrder);
    }

    void packedRecordsCarryValues() {
        const QByteArray apn("nb.test\0", 8);
        // Copies 8 bytes into the start of 0x04A's value; the block must then carry that record
        // with its whole value, not just those bytes.
        std::memcpy(valueOf(0x04A), apn.constData(), size_t(apn.size()));
        const QByteArray block = packSettings(36);
        const QByteArray expected = record(0x04A, valueBytes(0x04A));
        QVERIFY(block.contains(expected));
        // WTR has 16 settings; every record is id, size and the full value.
        int bytes = 0;
        for (uint16_t id : settingsIdsOf(36))
            bytes += 3 + sizeOf(id);
        // The block size must equal the sum of 3 + size over the model's list, so there is no
        // padding and no extra record.
        QCOMPARE(block.size(), bytes);
    }

    // A model without lists still gets the fixed eight-byte payload shown, while model 0 packs to
    // an empty block.
    void writeAllPayloadOfModelWithoutList() {
        QCOMPARE(LinkFrame::writeSettingsPayload(65),
                 QByteArray("\x01\x00\x00\x00\x02\x00\xff\xff", 8));
        currentDeviceType = 0;
        QVERIFY(packSettings(currentDeviceType).isEmpty());
    }

    // Each row gives an input block, the expected first bytes of 0x04A, the value of 0x010 and the
    // count of settings taken; 0x010 reads 4 when nothing is loaded into it.
    void loadRecords_data() {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QByteArray>("apn");   // expected 0x04A afterwards (first 4 bytes)
        QTest::addColumn<int>("transmission"); // expected 0x010 afterwards
        QTest::addColumn<int>("stored");       // settings taken
        const QByteArray apn = QByteArray("abc") + QByteArray(37, '\0');
        const QByteArray good = record(0x04A, apn) + record(0x010, QByteArray(1, '\x02'));
        QTest::newRow("all read") << good << QByteArray("abc\0", 4) << 2 << 2;
        // A wrong-size record, an unknown id or a state id is skipped, yet its size byte still
        // says where the next record begins, so the good records after it load.
        QTest::newRow("wrong size skipped, next read")
            << record(0x0D2, QByteArray(12, '\x01')) + good << QByteArray("abc\0", 4) << 2 << 2;
        QTest::newRow("unknown id skipped, next read")
            << record(0x777, QByteArray(3, '\x01')) + good << QByteArray("abc\0", 4) << 2 << 2;
        QTest::newRow("state skipped, next read")
            << record(0x3F0, QByteArray(4, '\x01')) + good << QByteArray("abc\0", 4) << 2 << 2;
        // After the 0x04A record comes a header with size 0, skipped for wrong size, then a header
        // promising 5 bytes that never come; loading stops there and keeps the one record already
        // taken.
        QTest::newRow("truncated value stops, earlier kept")
            << record(0x04A, apn) + record(0x010, {}).left(3) + QByteArray("\x10\x00\x05", 3)
            << QByteArray("abc\0", 4) << 4 << 1;
        // good is 47 bytes, 43 for the 0x04A record and 4 for 0x010; keeping 45 cuts the last
        // record to 2 header bytes, so only the first loads.
        QTest::newRow("truncated header stops")
            << good.left(good.size() - 4 + 2) << QByteArray("abc\0", 4) << 4 << 1;
        // Empty input stores nothing and leaves both values at their defaults.
        QTest::newRow("empty") << QByteArray() << QByteArray(4, '\0') << 4 << 0;
    }
    void loadRecords() {
        QFETCH(QByteArray, records);
        QFETCH(QByteArray, apn);
        QFETCH(int, transmission);
        QFETCH(int, stored);
        int refreshes = 0;
        setFormRefresh([&] { ++refreshes; });
        // The result counts settings actually stored, not records seen.
        QCOMPARE(loadSettingsToArray(records), stored);
        QCOMPARE(valueBytes(0x04A).left(4), apn);
        QCOMPARE(int(read<uint8_t>(0x010)), transmission);
        // The refresh callback runs exactly once per load, also for empty or cut-off input.
        QCOMPARE(refreshes, 1);
        // The 13-byte 0x0D2 stays all zero in every row, so a wrong-size record never writes part
        // of its bytes.
        QCOMPARE(valueBytes(0x0D2), QByteArray(13, '\0'));
    }
};

ORVO_TEST_MAIN(TestSettingsTable)
#include "tst_settingstable.moc"
