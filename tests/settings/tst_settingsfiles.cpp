// Settings files ("*.olsf") and the configurator's own settings file.
#include "modellists.h"
#include "settingsfile.h"
#include "settingssaver.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace SettingsTable;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The QFile closes when it goes out of scope, so the bytes are on disk before the test reads the
// file back.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// One temporary folder serves every test of the class and is removed when the object is destroyed,
// so each test uses its own file names in it.
class TestSettingsFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Each test starts from default settings, so values written by one test do not reach the next.
    void init() { resetSettingsToDefaults(); }

    void roundTripEveryModel_data() {
        QTest::addColumn<int>("model");
        for (int m : {32, 61, 34, 62, 33, 56, 63, 35, 64, 29, 36, 65})
            QTest::newRow(qPrintable(QString::number(m))) << m;
    }
    void roundTripEveryModel() {
        QFETCH(int, model);
        // a distinctive value in every setting of the model
        for (uint16_t id : settingsIdsOf(uint8_t(model))) {
            uint8_t* v = valueOf(id);
            // Each byte gets its row id plus its offset, cut to eight bits, so a byte moved to the
            // wrong row or place changes the packed block.
            for (int i = 0; i < sizeOf(id); ++i)
                v[i] = uint8_t(id + i);
        }
        const QByteArray expected = packSettings(uint8_t(model));
        const QString path = dir.filePath(QStringLiteral("m%1.olsf").arg(model));
        QVERIFY(SettingsFile::save(path, uint8_t(model)));

        const QByteArray bytes = fileBytes(path);
        // A file starts with four fixed bytes and then the model number as one byte.
        QCOMPARE(bytes.left(5), QByteArray("\x00\x9f\xf1\x79", 4) + char(model));
        // Nine header bytes, made of the fixed bytes, the model and a four-byte length, come
        // before the packed block.
        QCOMPARE(bytes.size(), 9 + expected.size());

        // Defaults are restored before reading, so the repacked block can match only if loading
        // the file's block restores every setting.
        resetSettingsToDefaults();
        SettingsFile::Contents c;
        QCOMPARE(SettingsFile::read(path, &c), SettingsFile::ReadResult::Ok);
        QCOMPARE(int(c.model), model);
        QCOMPARE(c.block, expected);
        loadSettingsToArray(c.block);
        QCOMPARE(packSettings(uint8_t(model)), expected);
    }

    void modelWithoutListIsNineBytes() {
        const QString path = dir.filePath(QStringLiteral("65.olsf"));
        QVERIFY(SettingsFile::save(path, 65));
        // Model 65 has no list of settings, so its file is only the header: the model byte 0x41 is
        // 65 and the length is zero.
        QCOMPARE(fileBytes(path), QByteArray("\x00\x9f\xf1\x79\x41\x00\x00\x00\x00", 9));
    }

    void damagedFiles() {
        const QString wrongMagic = dir.filePath(QStringLiteral("magic.olsf"));
        // Only the last of the four leading bytes differs from a valid file.
        writeBytes(wrongMagic, QByteArray("\x00\x9f\xf1\x7a\x20\x00\x00\x00\x00", 9));
        SettingsFile::Contents c;
        QCOMPARE(SettingsFile::read(wrongMagic, &c), SettingsFile::ReadResult::WrongMagic);
        QCOMPARE(SettingsFile::read(dir.filePath(QStringLiteral("missing.olsf")), &c),
                 SettingsFile::ReadResult::CannotOpen);
    }

    // A file that ends inside its header or its record block is damaged, not
    // an empty block.
    void truncatedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        const QByteArray magic("\x00\x9f\xf1\x79", 4);
        const QByteArray apn("\x4a\x00\x28"
                             "abc",
                             6);
        const auto damaged = int(SettingsFile::ReadResult::Damaged);
        QTest::newRow("magic only") << magic << damaged;
        QTest::newRow("magic and model") << magic + '\x22' << damaged;
        QTest::newRow("length cut short") << magic + QByteArray("\x22\x00\x00", 3) << damaged;
        // The length 0x10 asks for 16 block bytes while only 6 follow.
        QTest::newRow("length past the end")
            << magic + QByteArray("\x22\x00\x00\x00\x10", 5) + apn << damaged;
        // The length is a big-endian count of the bytes after the header: 00 00 00 06 matches the
        // six-byte block, and read returns Ok even though the record's size byte 0x28 asks for 40
        // data bytes and only three are given.
        QTest::newRow("length of all that follows")
            << magic + QByteArray("\x22\x00\x00\x00\x06", 5) + apn
            << int(SettingsFile::ReadResult::Ok);
        QTest::newRow("empty block")
            << magic + QByteArray("\x41\x00\x00\x00\x00", 5) << int(SettingsFile::ReadResult::Ok);
    }
    void truncatedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        const QString path = dir.filePath(QStringLiteral("truncated.olsf"));
        writeBytes(path, bytes);
        SettingsFile::Contents c;
        QCOMPARE(int(SettingsFile::read(path, &c)), result);
        if (result == int(SettingsFile::ReadResult::Ok))
            QCOMPARE(c.block, bytes.mid(9));
    }

    // Records of what the device reports about itself are not settings: a
    // file cannot put an identity or a state into the store.
    void loadingTakesSettingRowsOnly() {
        const QByteArray before = valueBytes(0x428);
        QByteArray records;
        records += QByteArray("\xef\x03\x01\x24", 4); // 0x3EF device type: a state
        records += QByteArray("\x28\x04\x12", 3) + QByteArray(18, '7'); // 0x428 IMEI: a state
        records += QByteArray("\x4a\x00\x28", 3) + QByteArray("apn").leftJustified(40, '\0');
        // Only the APN row is stored, so one row is counted; the device type stays zero and the
        // IMEI keeps its earlier bytes.
        QCOMPARE(loadSettingsToArray(records), 1);
        QCOMPARE(valueBytes(0x3EF), QByteArray(1, '\0'));
        QCOMPARE(valueBytes(0x428), before);
        QCOMPARE(valueBytes(0x04A).left(4), QByteArray("apn\0", 4));
        // states alone store nothing
        QCOMPARE(loadSettingsToArray(records.left(4 + 21)), 0);
    }

    void saveFailureLeavesNothingBehind() {
        // Saving into a folder that does not exist fails, and the form of save that takes a model
        // and a block also reports an error naming the path.
        QVERIFY(!SettingsFile::save(dir.filePath(QStringLiteral("no/such/folder/x.olsf")), 32));
        const QString path = dir.filePath(QStringLiteral("no/such/folder/y.olsf"));
        QString error;
        QVERIFY(!SettingsFile::save(path, {32, QByteArray("\x4a\x00\x01\x00", 4)}, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        // A failed save must not create any of the missing folders.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
        SettingsSaver saver(dir.filePath(QStringLiteral("no/such/folder/settings.cfg")));
        QVERIFY(!saver.save());
    }

    void saverRoundTrip() {
        const QString path = dir.filePath(QStringLiteral("settings.cfg"));
        SettingsSaver out(path);
        out.setValue(QStringLiteral("firmwareDir"), QStringLiteral("/home/eng/fw"));
        out.setValue(QStringLiteral("settingsDir"),
                     QString::fromUtf8("/home/eng/настройки/a.olsf"));
        QVERIFY(out.save());
        SettingsSaver in(path);
        QVERIFY(in.load());
        QVariant v;
        QVERIFY(in.value(QStringLiteral("settingsDir"), v));
        QCOMPARE(v.toString(), QString::fromUtf8("/home/eng/настройки/a.olsf"));
        QVERIFY(in.value(QStringLiteral("firmwareDir"), v));
        QCOMPARE(v.toString(), QStringLiteral("/home/eng/fw"));
        QVERIFY(!in.value(QStringLiteral("missing"), v));
    }

    void saverLayout() {
        const QString path = dir.filePath(QStringLiteral("layout.cfg"));
        SettingsSaver out(path);
        out.setValue(QStringLiteral("firmwareDir"), QStringLiteral("x"));
        QVERIFY(out.save());
        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.left(8), QByteArray("\xfa\x91\xe1\x83\xab\x45\xaf\x01", 8));
        // The last 64 bytes hold the MD5 digest of everything before them, with one digest byte in
        // each four-byte word.
        const QByteArray body = bytes.left(bytes.size() - 64);
        const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Md5);
        for (int i = 0; i < 16; ++i) {
            const auto b = uint8_t(digest.at(i));
            const QByteArray word = bytes.mid(body.size() + 4 * i, 4);
            // Each word is the digest byte taken as signed and widened, high byte first, so 0x9c
            // is stored as ff ff ff 9c and 0x41 as 00 00 00 41.
            const QByteArray sign = b >= 0x80 ? QByteArray(3, '\xff') : QByteArray(3, '\0');
            QCOMPARE(word.toHex(), (sign + char(b)).toHex());
        }
    }

    void saverRejectsDamage_data() {
        QTest::addColumn<int>("damage"); // 0 flip a body byte, 1 cut short, 2 seven bytes
        QTest::newRow("flipped body byte") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("seven bytes") << 2;
    }
    void saverRejectsDamage() {
        QFETCH(int, damage);
        const QString path = dir.filePath(QStringLiteral("damaged.cfg"));
        SettingsSaver out(path);
        out.setValue(QStringLiteral("settingsDir"), QStringLiteral("/tmp/a.olsf"));
        QVERIFY(out.save());
        QByteArray bytes = fileBytes(path);
        // Byte 10 comes after the eight fixed bytes, so flipping its lowest bit keeps the start
        // intact but must still make load fail.
        if (damage == 0)
            bytes[10] = char(bytes.at(10) ^ 0x01);
        else if (damage == 1)
            bytes.chop(5);
        else
            bytes = bytes.left(7);
        writeBytes(path, bytes);
        SettingsSaver in(path);
        // A value set before load must be gone after a failed load, so a damaged file leaves no
        // values at all, stale ones included.
        in.setValue(QStringLiteral("stale"), 1);
        QVERIFY(!in.load());
        QVERIFY(in.values().isEmpty());
    }
};

ORVO_TEST_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
