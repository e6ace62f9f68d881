// How live values read on the state pages: quality levels, resistance classes,
// the water meter reading, times and placeholders.
#include "statetexts.h"
#include "testenvironment.h"

#include <QtTest>

using namespace StateTexts;
// Registers both enums as metatypes so they can serve as QTest data columns and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(StateTexts::Radio)
Q_DECLARE_METATYPE(StateTexts::Status)

class TestStateTexts : public QObject {
    Q_OBJECT
private slots:
    // Levels run 1 to 4; 0 means the text gave no number, be it the placeholder, empty text or
    // other words.
    void signalLevels_data() {
        QTest::addColumn<Radio>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        // each bound belongs to the lower band
        QTest::newRow("CSQ 3") << Radio::Csq << "3" << 1;
        QTest::newRow("CSQ 4") << Radio::Csq << "4" << 2;
        QTest::newRow("CSQ 12") << Radio::Csq << "12" << 2;
        QTest::newRow("CSQ 13") << Radio::Csq << "13" << 3;
        QTest::newRow("CSQ 21") << Radio::Csq << "21" << 3;
        QTest::newRow("CSQ 22") << Radio::Csq << "22" << 4;
        QTest::newRow("CSQ placeholder") << Radio::Csq << missing() << 0;
        QTest::newRow("RSRP -100") << Radio::Rsrp << "-100" << 1;
        QTest::newRow("RSRP -90") << Radio::Rsrp << "-90" << 2;
        // -89.5 is level 3 while -90 is level 2, so decimals are parsed and compared, not cut to
        // whole numbers.
        QTest::newRow("RSRP -89.5") << Radio::Rsrp << "-89.5" << 3;
        QTest::newRow("RSRP -80") << Radio::Rsrp << "-80" << 3;
        QTest::newRow("RSRP -79") << Radio::Rsrp << "-79" << 4;
        QTest::newRow("RSRQ -20") << Radio::Rsrq << "-20" << 1;
        QTest::newRow("RSRQ -15") << Radio::Rsrq << "-15" << 2;
        QTest::newRow("RSRQ -10") << Radio::Rsrq << "-10" << 3;
        QTest::newRow("RSRQ -9") << Radio::Rsrq << "-9" << 4;
        // GSM has its own bands: -66 is level 4 on GSM but 3 otherwise, and -70 on GSM is still 3.
        QTest::newRow("RSSI -66 GSM") << Radio::RssiGsm << "-66" << 4;
        QTest::newRow("RSSI -66") << Radio::Rssi << "-66" << 3;
        QTest::newRow("RSSI -86 GSM") << Radio::RssiGsm << "-86" << 2;
        QTest::newRow("RSSI -85") << Radio::Rssi << "-85" << 1;
        QTest::newRow("RSSI -75") << Radio::Rssi << "-75" << 2;
        QTest::newRow("RSSI -65") << Radio::Rssi << "-65" << 3;
        QTest::newRow("RSSI -100 GSM") << Radio::RssiGsm << "-100" << 1;
        QTest::newRow("RSSI -70 GSM") << Radio::RssiGsm << "-70" << 3;
        QTest::newRow("SNR 0") << Radio::Snr << "0" << 1;
        QTest::newRow("SNR 13") << Radio::Snr << "13" << 2;
        QTest::newRow("SNR 19") << Radio::Snr << "19" << 3;
        QTest::newRow("SNR 20") << Radio::Snr << "20" << 4;
        QTest::newRow("SNR empty") << Radio::Snr << "" << 0;
        QTest::newRow("SNR text") << Radio::Snr << "n/a" << 0;
    }
    void signalLevels() {
        QFETCH(Radio, kind);
        QFETCH(QString, text);
        QFETCH(int, level);
        QCOMPARE(signalLevel(kind, text), level);
    }

    // Below 6000 ohm there is no class (0); from there the class falls from 5 to 1 as resistance
    // grows, each band ending just before a round thousand ohms, so 50999 is still 5 and 51000 is
    // 4.
    void resistanceClasses_data() {
        QTest::addColumn<uint>("ohms");
        QTest::addColumn<int>("cls");
        QTest::newRow("5999 ohm") << 5999u << 0;
        QTest::newRow("6000 ohm") << 6000u << 5;
        QTest::newRow("50999 ohm") << 50999u << 5;
        QTest::newRow("51 kohm") << 51000u << 4;
        QTest::newRow("100 kohm") << 100999u << 4;
        QTest::newRow("101 kohm") << 101000u << 3;
        QTest::newRow("500 kohm") << 500999u << 3;
        QTest::newRow("501 kohm") << 501000u << 2;
        QTest::newRow("1000 kohm") << 1000999u << 2;
        QTest::newRow("1001 kohm") << 1001000u << 1;
    }
    // The raw ohm count goes in unchanged; the class is the only result.
    void resistanceClasses() {
        QFETCH(uint, ohms);
        QFETCH(int, cls);
        QCOMPARE(resistanceRanging(ohms), cls);
    }

    // Insulation raw values are tenths of a kilo-ohm: 59 reads 5.9 and soaks, 60 reads 6 with
    // class 5, matching the 6000 ohm bound; 0xFFFF reads as over range (65535 tenths) and 0xFFFE
    // as not measured.
    void channels_data() {
        QTest::addColumn<bool>("insulationChannel");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Status>("colour");
        QTest::newRow("insulation over range") << true << 0xFFFF << ">6553.5"
                                               << "norm 1" << Status::Green;
        QTest::newRow("insulation not measured") << true << 0xFFFE << "-"
                                                 << "not measured" << Status::Red;
        QTest::newRow("insulation 5.9 kOhm soaks") << true << 59 << "5.9"
                                                   << "soaking" << Status::Yellow;
        QTest::newRow("insulation 6.0 kOhm") << true << 60 << "6"
                                             << "norm 5" << Status::Green;
        // Signal-wire values up to 200 are fine and 201 is an open circuit; 254 is not measured
        // and 255 reads as over the range.
        QTest::newRow("wire 200") << false << 200 << "200"
                                  << "fine" << Status::Green;
        QTest::newRow("wire 201") << false << 201 << "201"
                                  << "open circuit" << Status::Red;
        QTest::newRow("wire 254") << false << 254 << "-"
                                  << "not measured" << Status::Red;
        QTest::newRow("wire 255") << false << 255 << ">255"
                                  << "open circuit" << Status::Red;
    }
    void channels() {
        QFETCH(bool, insulationChannel);
        QFETCH(int, raw);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(Status, colour);
        const ChannelText t =
            insulationChannel ? insulation(uint16_t(raw)) : signalWire(uint8_t(raw));
        QCOMPARE(t.value, value);
        // status is a pattern filled in with statusArg when that is zero or more, and plain text
        // otherwise; the norm rows get their class number this way.
        QCOMPARE(t.statusArg >= 0 ? t.status.arg(t.statusArg) : t.status, status);
        QCOMPARE(t.colour, colour);
    }

    // The diameter code picks the scale: code 1 gives about twice code 0's reading for the same
    // count, and an unknown code reads zero; readings always show four decimals.
    void waterMeter_data() {
        QTest::addColumn<qulonglong>("counter");
        QTest::addColumn<int>("diameter");
        QTest::addColumn<QString>("reading");
        QTest::newRow("15 mm") << 1234567ull << 0 << "30.8641";
        QTest::newRow("20 mm") << 1234567ull << 1 << "61.7283";
        QTest::newRow("unknown diameter") << 1234567ull << 7 << "0.0000";
        // the pulse count is taken as 32 bits after scaling
        QTest::newRow("wraps at 32 bits") << (1ull << 34) << 0 << "0.0000";
    }
    void waterMeter() {
        QFETCH(qulonglong, counter);
        QFETCH(int, diameter);
        QFETCH(QString, reading);
        QCOMPARE(waterMeterReading(counter, uint8_t(diameter)), reading);
    }

    // deviceTime turns seconds since the epoch into day.month.year and a time; connectionTime
    // shows hours, minutes and seconds as two digits each.
    void timesAndTexts() {
        QCOMPARE(deviceTime(1767225600), QStringLiteral("01.01.2026 00:00:00"));
        QCOMPARE(connectionTime(3 * 3600 + 25 * 60 + 7), QStringLiteral("03:25:07"));
        QCOMPARE(connectionTime(25 * 3600 + 1), QStringLiteral("01:00:01")); // wraps a day
        // textOrMissing drops trailing NUL bytes, gives an em dash for an all-NUL field and
        // decodes the rest as UTF-8.
        QCOMPARE(textOrMissing(QByteArray("250\0\0", 5)), QStringLiteral("250"));
        QCOMPARE(textOrMissing(QByteArray(8, '\0')), QString(QChar(0x2014)));
        QCOMPARE(textOrMissing(QByteArray("\xd0\x9c\x54\0", 4)), QString::fromUtf8("МT"));
    }

    // The 20 bytes hold ten sensors, two bytes each, low byte first, in tenths of a degree: 215
    // reads 21.5 and -55 reads -5.5.
    void oneWireSlots() {
        QByteArray temps(20, '\0');
        const auto put = [&](int sensor, int16_t tenths) {
            temps[2 * sensor] = char(tenths & 0xFF);
            temps[2 * sensor + 1] = char((tenths >> 8) & 0xFF);
        };
        put(0, 215);
        put(1, -2000);
        put(2, -55);
        QCOMPARE(oneWireTemperature(0, temps), QStringLiteral("21.5"));
        // -2000 counts as no reading and gives the placeholder followed by a space.
        QCOMPARE(oneWireTemperature(1, temps), missing() + " ");
        QCOMPARE(oneWireTemperature(2, temps), QStringLiteral("-5.5"));
        // Indexes past the ten slots give the same placeholder instead of reading beyond the 20
        // bytes.
        QCOMPARE(oneWireTemperature(10, temps), missing() + " ");
        QCOMPARE(oneWireTemperature(255, temps), missing() + " ");
    }
};

ORVO_TEST_MAIN(TestStateTexts)
#include "tst_statetexts.moc"
