// The 1-Wire order list as every part of the program reads it, and the
// threshold records it points into.
#include "onewireorder.h"
#include "onewirethresholds.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QtTest>

using OneWireOrder::kEmpty;
using Places = OneWireOrder::Places;

Q_DECLARE_METATYPE(Places)

class TestOneWireOrder : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from the default store, so bytes written into a row by one test never
    // reach the next.
    void init() { SettingsTable::resetSettingsToDefaults(); }

    void placesFromTheDevicesList_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Places>("places");
        constexpr int E = kEmpty;
        // Each input byte gives the sensor for one of the ten places.
        QTest::newRow("2, 0, 1, then empty")
            << QByteArray::fromHex("020001ffffffffffffff") << Places{2, 0, 1, E, E, E, E, E, E, E};
        QTest::newRow("all ten") << QByteArray::fromHex("09080706050403020100")
                                 << Places{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        // Ten zero bytes are read as an order not reported yet and give the places 0 to 9 in turn,
        // unlike the single 0 in the "one sensor 0" row.
        QTest::newRow("all zero: not reported yet")
            << QByteArray(10, '\0') << Places{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("one sensor 0")
            << QByteArray::fromHex("00ffffffffffffffffff") << Places{0, E, E, E, E, E, E, E, E, E};
        // 0x0a, 0x80, 0xff, 0x7f and 0xfe all exceed 9 and become empty, while 1, 2, 9, 3 and 4
        // keep their places.
        QTest::newRow("values above 9 are empty")
            << QByteArray::fromHex("0a0180ff7f0209fe0304") << Places{E, 1, E, E, E, 2, 9, E, 3, 4};
        // From the bytes 03 05 03 05 00, the repeated 3 and 5 become empty, so the result is 3, 5,
        // empty, empty, 0.
        QTest::newRow("a sensor named twice keeps its first place")
            << QByteArray::fromHex("0305030500ffffffffff") << Places{3, 5, E, E, 0, E, E, E, E, E};
        QTest::newRow("short list")
            << QByteArray::fromHex("0201") << Places{2, 1, E, E, E, E, E, E, E, E};
        // An empty input gives ten empty places, not the 0 to 9 order that ten zero bytes give.
        QTest::newRow("nothing") << QByteArray() << Places{E, E, E, E, E, E, E, E, E, E};
    }
    void placesFromTheDevicesList() {
        QFETCH(QByteArray, bytes);
        QFETCH(Places, places);
        QCOMPARE(OneWireOrder::fromBytes(bytes), places);
        // current() reads the stored order row, and this copy fills it with exactly ten bytes, so
        // only full-length inputs can be checked through it.
        if (bytes.size() == 10) {
            std::memcpy(SettingsTable::valueOf(OneWireOrder::kOrderId), bytes.constData(), 10);
            QCOMPARE(OneWireOrder::current(), places);
        }
    }

    void bytesForTheDevice_data() {
        QTest::addColumn<QVector<int>>("sensors");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("reordered three")
            << QVector<int>{1, 2, 0} << QByteArray::fromHex("010200ffffffffffffff");
        QTest::newRow("ten") << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
                             << QByteArray::fromHex("00010203040506070809");
        // 255, -1 and 10 are dropped, and the second 4 repeats a sensor and is dropped too,
        // leaving 4 and 7 followed by eight 0xff bytes.
        QTest::newRow("empty rows and strangers left out")
            << QVector<int>{255, 4, -1, 10, 4, 7} << QByteArray::fromHex("0407ffffffffffffffff");
        QTest::newRow("none") << QVector<int>{} << QByteArray(10, '\xff');
    }
    void bytesForTheDevice() {
        QFETCH(QVector<int>, sensors);
        QFETCH(QByteArray, bytes);
        QCOMPARE(OneWireOrder::toBytes(sensors).toHex(), bytes.toHex());
    }

    // Four bytes per sensor number: upper, lower, step, mode; thresholds signed.
    void thresholdRecords() {
        uint8_t* all = SettingsTable::valueOf(OneWireThresholds::kThresholdsId);
        // The record for sensor n starts at byte 4 * n, so sensor 3 begins at byte 12.
        std::memcpy(all + 12, "\x1e\xec\x05\x01", 4); // sensor 3: 30, -20, 5, threshold
        const OneWireThresholds::Record r = OneWireThresholds::read(3);
        QCOMPARE(r.upper, 30);
        QCOMPARE(r.lower, -20);
        QCOMPARE(r.step, 5);
        QCOMPARE(r.mode, 1);
        QVERIFY(OneWireThresholds::anyModeOn());
        OneWireThresholds::write(9, {-55, -54, 125, 4});
        // The record for sensor 9 sits at byte 36, and -55 and -54 are stored as the signed bytes
        // c9 and ca.
        QCOMPARE(QByteArray(reinterpret_cast<char*>(all + 36), 4).toHex(), QByteArray("c9ca7d04"));
        // sensor numbers outside 0-9 touch nothing
        const QByteArray before = SettingsTable::valueBytes(OneWireThresholds::kThresholdsId);
        OneWireThresholds::write(10, {1, 2, 3, 4});
        OneWireThresholds::write(-1, {1, 2, 3, 4});
        OneWireThresholds::write(255, {1, 2, 3, 4});
        QCOMPARE(SettingsTable::valueBytes(OneWireThresholds::kThresholdsId), before);
        // Reading sensor 255 gives a record with mode 0.
        QCOMPARE(OneWireThresholds::read(255).mode, 0);
        // Zeroing all 40 bytes, ten records of four, must turn every mode off.
        std::memset(all, 0, 40);
        QVERIFY(!OneWireThresholds::anyModeOn());
    }
};

ORVO_TEST_MAIN(TestOneWireOrder)
#include "tst_onewireorder.moc"
