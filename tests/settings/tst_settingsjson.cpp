// The settings as a JSON document: whole documents from fixed stores, the
// time zone text, and which members each model gets.
#include "settingsjson.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace SettingsTable;

namespace {

// Puts a row's bytes, given in hex (blanks allowed), into the store.
void put(uint16_t id, const char* hex) {
    const QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    QCOMPARE(bytes.size(), int(sizeOf(id)));
    std::memcpy(valueOf(id), bytes.constData(), size_t(bytes.size()));
}

// TM-40: six inputs in both modes, an hourly transmission and a daily
// collection schedule.
void fillTm40() {
    put(0x069, "0e");                         // hall: detected 2, loss 3
    put(0x037, "b400");                       // +180 minutes
    put(0x09A, "3200 e803");                  // input 1: 50 / 1000 ms
    put(0x0F2, "03 05 ffffffff 08 70110100"); // both alarms, 5 min and code 8
    put(0x00D, "02");                         // input 2 guards an open circuit...
    put(0x027, "02");
    put(0x0F3, "01 04 01000000 04 00000000"); // ...so its alarm flags do not count
    put(0x09B, "0a00 0a00");                  // nor its filter
    put(0x0F4, "02 04 00000000 0b 0c000000"); // input 3: only the less-than alarm
    put(0x00F, "00");                         // input 4: any mode but 1 is guard
    put(0x029, "07");                         //   with a trigger code of no meaning
    put(0x064, "02");                         // input 5 guards both ways
    put(0x066, "03");
    put(0x0D2, "01 85 fe 01000000 ffffff00 0908"); // hourly at :00, :15, :55
    put(0x0D3, "02 00 02 02000000 01108000 ff0f"); // daily at 0, 12 and 23 h
    put(0x0D4, "03 0a 5a");
    put(0x089, "f6"); // QoS 2, retain, no statistics
    put(0x0FB, "01"); // a TM-40 has no 1-Wire line
    put(0x04F, "03"); // nor a current loop
}

// TM-50: guard and pulse input, current loop, monthly and weekly schedules,
// 1-Wire switched off.
void fillTm50() {
    put(0x00C, "02");
    put(0x026, "01");
    put(0x09B, "ffff 0200");
    put(0x0F3, "01 09 64000000 04 00000000");
    put(0x00E, "02"); // input 3 is not there
    put(0x069, "09"); // hall: detected 1, loss 2
    put(0x04F, "02"); // loop on, no sending on threshold
    put(0x055, "a901");
    put(0x056, "e204");
    put(0x030, "1e");
    put(0x037, "5901");                            // +345 minutes
    put(0x0D2, "03 91 0e 03000080 01000000 0100"); // monthly: last day, 1st, 31st at 17 h, random
    put(0x0D3, "04 85 83 ffffffff 00000000 0000"); // weekly: Monday and Sunday at 5 h
    put(0x0D4, "00 ff 00");
    put(0x089, "01");
    put(0x0FB, "04"); // 1-Wire off, whatever the sensor type
    put(0x0FF, "03");
    put(0x0FA, "01010101 01010101 01010101 01010101 01010101"
               "01010101 01010101 01010101 01010101 01010101");
    put(0x083, "1f"); // resistance control is the TM-70's
}

// TM-80: 1-Wire thresholds in storage order while the order list holds
// empty places, schedule types without a name.
void fillTm80() {
    put(0x037, "e2ff"); // -30 minutes
    put(0x0D2, "00 83 00 00000000 00000000 0000");
    put(0x0D3, "07 6c 00 00000000 00000000 0000");
    put(0x0D4, "01 02 00");
    put(0x089, "08");
    put(0x0FB, "03");
    put(0x0FF, "0c");
    put(0x0FA, "1ef60501 11223300 c9807d02 7f00c803 00000000"
               "00000000 00000000 00000000 00000000 01020301");
    put(0x482, "09 ff 03 00 0c 01 02 0a 80 04");
    put(0x069, "05"); // no hall sensor on a TM-80
}

} // namespace

class TestSettingsJson : public QObject {
    Q_OBJECT
private slots:
    void init() { resetSettingsToDefaults(); }

    void wholeDocuments_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("TM-40")
            << 32
            << QByteArray(R"({"inputConfig":{"edge2":"open","edge4":"unknown","edge5":"both",)"
                          R"("mode1":"pulse","mode2":"guard","mode3":"pulse","mode4":"guard",)"
                          R"("mode5":"guard","mode6":"pulse"},)"
                          R"("network":{"QoS":2,"retain":true,"stat":false},)"
                          R"("pulseFilter":{"FH1":1000,"FH3":0,"FH6":0,"FL1":50,"FL3":0,"FL6":0},)"
                          R"("pulseTreshold":{"EH1":true,"EH3":false,"EH6":false,"EL1":true,)"
                          R"("EL3":true,"EL6":false,"TH1":4294967295,"TL1":70000,"TL3":12,)"
                          R"("WH1":"5m","WL1":"unknown","WL3":"4h"},)"
                          R"("schedule":{"c_hours":[0,12,23],"c_type":"daily",)"
                          R"("t_5min":[0,15,55],"t_attempt":3,"t_pause":10,)"
                          R"("t_type":"hourly","tz":"+03:00"},)"
                          R"("sensor":{"HalD":"send","HalL":"unknown"},"version":1})");
        QTest::newRow("TM-50")
            << 34
            << QByteArray(R"({"inputConfig":{"edge1":"short","mode1":"guard","mode2":"pulse"},)"
                          R"("network":{"QoS":1,"retain":false,"stat":false},)"
                          R"("oneWire":{"owEn":false},)"
                          R"("pulseFilter":{"FH2":2,"FL2":65535},)"
                          R"("pulseTreshold":{"EH2":true,"EL2":false,"TH2":100,"WH2":"2h"},)"
                          R"("schedule":{"c_act":5,"c_type":"weekly","c_wdays":[1,7],)"
                          R"("t_act":17,"t_attempt":0,"t_days":[0,1,31],"t_pause":255,)"
                          R"("t_rand":true,"t_type":"monthly","tz":"+05:45"},)"
                          R"("sensor":{"HalD":"gen","HalL":"send","curEA":false,"curEn":true,)"
                          R"("curH":12.5,"curL":4.25,"warmUp":30},"version":1})");
        QTest::newRow("TM-80")
            << 29
            << QByteArray(R"({"inputConfig":{"mode1":"pulse","mode2":"pulse"},)"
                          R"("network":{"QoS":0,"retain":false,"stat":true},)"
                          R"("oneWire":{"owD1":5,"owD10":3,"owD3":125,"owD4":-56,"owEn":true,)"
                          R"("owH1":30,"owH10":1,"owH3":-55,"owH4":127,)"
                          R"("owL1":-10,"owL10":2,"owL3":-128,"owL4":0,)"
                          R"("owM1":"thr","owM10":"thr","owM2":"off","owM3":"dif",)"
                          R"("owM4":"unknown","owM5":"off","owM6":"off","owM7":"off",)"
                          R"("owM8":"off","owM9":"off","owPP":60},)"
                          R"("pulseFilter":{"FH1":0,"FH2":0,"FL1":0,"FL2":0},)"
                          R"("pulseTreshold":{"EH1":false,"EH2":false,"EL1":false,"EL2":false},)"
                          R"("schedule":{"c_act":12,"c_type":"","t_act":3,"t_attempt":1,)"
                          R"("t_pause":2,"t_rand":true,"t_type":"","tz":"-00:30"},"version":1})");
    }
    void wholeDocuments() {
        QFETCH(int, model);
        QFETCH(QByteArray, expected);
        switch (model) {
        case 32:
            fillTm40();
            break;
        case 34:
            fillTm50();
            break;
        default:
            fillTm80();
            break;
        }
        const QByteArray text = SettingsJson::text(uint8_t(model));
        // member by member first, so that a difference names its member
        const QJsonObject got = QJsonDocument::fromJson(text).object();
        const QJsonObject want = QJsonDocument::fromJson(expected).object();
        QVERIFY(!want.isEmpty());
        QCOMPARE(got.keys(), want.keys());
        for (const QString& key : want.keys()) {
            const auto compact = [](const QJsonValue& v) {
                return v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                    : QByteArray::number(v.toInt());
            };
            QCOMPARE(key + ':' + compact(got.value(key)), key + ':' + compact(want.value(key)));
        }
        QCOMPARE(text, expected);
    }

    void timeZones_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "+00:00";
        QTest::newRow("180") << 180 << "+03:00";
        QTest::newRow("345") << 345 << "+05:45";
        QTest::newRow("-720") << -720 << "-12:00";
        QTest::newRow("-210") << -210 << "-3:30";
        QTest::newRow("-60") << -60 << "-1:00";
        // less than an hour west: the sign stays
        QTest::newRow("-59") << -59 << "-00:59";
        QTest::newRow("-30") << -30 << "-00:30";
        QTest::newRow("-1") << -1 << "-00:01";
    }
    void timeZones() {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(SettingsJson::timeZoneText(int16_t(minutes)), text);
        write<int16_t>(0x037, int16_t(minutes));
        QCOMPARE(SettingsJson::build(32)
                     .value(QStringLiteral("schedule"))
                     .toObject()
                     .value(QStringLiteral("tz"))
                     .toString(),
                 text);
    }

    // Which members a model's document has; "-" in sensorKeys: no "sensor".
    void membersPerModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("sensorKeys");
        QTest::addColumn<bool>("oneWire");
        QTest::addColumn<int>("inputs");
        const QStringList hall{"HalD", "HalL"};
        const QStringList loop{"HalD", "HalL", "curEA", "curEn", "curH", "curL", "warmUp"};
        const QStringList resistance{"HalD",   "HalL",    "RAI_En", "RAI_Trh", "RAW_En",
                                     "RBI_En", "RBI_Trh", "RBW_En", "REn",     "warmUp"};
        QTest::newRow("TM-40") << 32 << hall << false << 6;
        QTest::newRow("TM-40 r2") << 61 << hall << false << 6;
        QTest::newRow("TM-50") << 34 << loop << true << 2;
        QTest::newRow("TM-50 r2") << 62 << loop << true << 2;
        QTest::newRow("TM-60") << 33 << hall << true << 2;
        QTest::newRow("TM-60 GSM") << 56 << QStringList() << false << 2;
        QTest::newRow("TM-60 r2") << 63 << QStringList() << false << 2;
        QTest::newRow("TM-70") << 35 << resistance << true << 2;
        QTest::newRow("TM-70 r2") << 64 << resistance << true << 2;
        QTest::newRow("TM-80") << 29 << QStringList{"-"} << true << 2;
        QTest::newRow("TM-80 code 65") << 65 << QStringList() << false << 2;
        QTest::newRow("WTR") << 36 << QStringList() << false << 2;
    }
    void membersPerModel() {
        QFETCH(int, model);
        QFETCH(QStringList, sensorKeys);
        QFETCH(bool, oneWire);
        QFETCH(int, inputs);
        write<uint8_t>(0x0FB, 1); // 1-Wire on: it shows in every model that has it
        const QJsonObject doc = SettingsJson::build(uint8_t(model));
        if (sensorKeys == QStringList{"-"})
            QVERIFY(!doc.contains(QStringLiteral("sensor")));
        else
            QCOMPARE(doc.value(QStringLiteral("sensor")).toObject().keys(), sensorKeys);
        QCOMPARE(doc.contains(QStringLiteral("oneWire")), oneWire);
        if (oneWire)
            QCOMPARE(doc.value(QStringLiteral("oneWire")).toObject().size(), 2 + 10);
        // defaults: every input counts pulses
        QCOMPARE(doc.value(QStringLiteral("inputConfig")).toObject().size(), inputs);
        QCOMPARE(doc.value(QStringLiteral("pulseFilter")).toObject().size(), 2 * inputs);
        QCOMPARE(doc.value(QStringLiteral("version")).toInt(), 1);
    }
};

ORVO_TEST_MAIN(TestSettingsJson)
#include "tst_settingsjson.moc"
