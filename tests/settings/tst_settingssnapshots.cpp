// Snapshots of device settings: file names, reading back, the per-device
// limit, and failures that must not cost the copies already kept.
#include "settingsfile.h"
#include "settingssnapshots.h"
#include "testenvironment.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two fifteen-digit device keys; the second one is there to show that pruning and listing keep
// devices apart.
const QString kImei = QStringLiteral("861234567890123");
const QString kOtherImei = QStringLiteral("865321040107919");
// An APN record (id 0x04A, 40 bytes) as the device sends it.
const QByteArray kBlock =
    QByteArray("\x4a\x00\x28", 3) + QByteArray("iot.example").leftJustified(40, '\0');

// Builds a UTC time on one fixed day, so every snapshot name in these tests is predictable; the
// millisecond argument lets several saves fall inside the same second.
QDateTime utc(int hour, int minute, int second, int ms = 0) {
    return QDateTime(QDate(2024, 1, 31), QTime(hour, minute, second, ms), Qt::UTC);
}

// Reduces entries to bare file names, so comparisons check the name scheme and the order, not the
// temporary directory.
QStringList fileNames(const QList<SnapshotEntry>& entries) {
    QStringList out;
    for (const SnapshotEntry& e : entries)
        out.append(QFileInfo(e.path).fileName());
    return out;
}

} // namespace

// Each slot works on a fresh temporary directory. The snapshot folder inside it is not created by
// the tests, so save has to create it itself, except in unwritableFolder, where a plain file
// already takes its place.
class TestSettingsSnapshots : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    QString folder() const { return m_dir->filePath(QStringLiteral("snapshots")); }

private slots:
    // QtTest calls init before every test slot; replacing the pointer drops the previous
    // QTemporaryDir and its files, so snapshots never carry over between tests.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void savedSnapshotReadsBack() {
        SettingsSnapshots snapshots(folder());
        QString path;
        QString error;
        // A local time: the name carries it in UTC.
        const QDateTime when = utc(15, 45, 2, 730).toOffsetFromUtc(3 * 3600);
        // The arguments are model, reported IMEI, raw block, time, and optional out-pointers for
        // the written path and an error text; the result says whether the snapshot was written.
        QVERIFY(snapshots.save(32, kImei, kBlock, when, &path, &error));
        QVERIFY(error.isEmpty());
        // Worked example: 15:45:02.730 UTC, handed over at a +3 hour offset, is named by its UTC
        // second as 154502Z, with the milliseconds dropped, then _m32 for the model.
        QCOMPARE(path, folder() + QStringLiteral("/861234567890123_20240131T154502Z_m32.olsf"));

        SettingsFile::Contents contents;
        // Reading the file back through SettingsFile must give the same model and exactly the
        // saved block bytes.
        QCOMPARE(SettingsFile::read(path, &contents), SettingsFile::ReadResult::Ok);
        QCOMPARE(int(contents.model), 32);
        QCOMPARE(contents.block, kBlock);

        const QList<SnapshotEntry> all = snapshots.list();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().path, path);
        QCOMPARE(all.first().imei, kImei);
        QCOMPARE(int(all.first().model), 32);
        // The listed time comes back as whole seconds, without the 730 ms, because list() takes it
        // from the name.
        QCOMPARE(all.first().when, utc(15, 45, 2));
    }

    // Two saves for the other device at 09:00 and 09:01, then kKeepPerDevice + 1 saves for the
    // main device from 10:00 on; the extra save must evict the main device's oldest while the
    // other device keeps both.
    void keepsTheNewestTwentyPerDevice() {
        SettingsSnapshots snapshots(folder());
        QStringList other;
        for (int i = 0; i < 2; ++i) {
            QString path;
            QVERIFY(snapshots.save(34, kOtherImei, kBlock, utc(9, i, 0), &path));
            // Prepending builds the expected lists newest first, the order list() and listFor()
            // return.
            other.prepend(QFileInfo(path).fileName());
        }
        QStringList kept;
        for (int i = 0; i <= SettingsSnapshots::kKeepPerDevice; ++i) {
            QString path;
            QVERIFY(snapshots.save(32, kImei, kBlock, utc(10, i, 0), &path));
            kept.prepend(QFileInfo(path).fileName());
        }
        QCOMPARE(kept.size(), 21);
        // With the limit at 20, the 21st save evicts the 10:00 snapshot, the first one written.
        const QString oldest = kept.takeLast();
        QCOMPARE(oldest, QStringLiteral("861234567890123_20240131T100000Z_m32.olsf"));
        // Pruning deletes the file itself, not just its listing entry.
        QVERIFY(!QFile::exists(folder() + QLatin1Char('/') + oldest));
        QCOMPARE(fileNames(snapshots.listFor(kImei)), kept);
        QCOMPARE(fileNames(snapshots.listFor(kOtherImei)), other);
        // list() merges all devices by time alone, so the other device's 09:xx snapshots follow
        // every main-device one.
        QCOMPARE(fileNames(snapshots.list()), kept + other); // the other device's are older
        // 20 kept for the main device plus 2 for the other make 22 files.
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 22);
    }

    // Listing goes by the names: files touched later keep their places.
    void orderDoesNotFollowFileTimes() {
        // The newer snapshot gets a modification time five years back; if listing sorted by file
        // time, the older one would come first.
        SettingsSnapshots snapshots(folder());
        QString older;
        QString newer;
        QVERIFY(snapshots.save(32, kImei, kBlock, utc(10, 0, 0), &older));
        QVERIFY(snapshots.save(32, kImei, kBlock, utc(11, 0, 0), &newer));
        QFile file(newer);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addYears(-5),
                                 QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(fileNames(snapshots.list()),
                 QStringList({QFileInfo(newer).fileName(), QFileInfo(older).fileName()}));
    }

    // Three saves within one second share the same UTC second in their names; the second and third
    // get -1 and -2 before the model part instead of overwriting. The third uses model 33 and
    // still gets -2, so earlier files with another model count toward the suffix.
    void savesWithinOneSecondAreAllKept() {
        SettingsSnapshots snapshots(folder());
        QStringList paths;
        for (int ms : {100, 900, 950}) {
            QString path;
            QVERIFY(snapshots.save(ms == 950 ? 33 : 32, kImei, kBlock, utc(12, 0, 0, ms), &path));
            paths.prepend(path);
        }
        // Newest first: -2, -1, then the unsuffixed name, the reverse of the save order.
        QCOMPARE(fileNames(snapshots.listFor(kImei)),
                 QStringList({"861234567890123_20240131T120000Z-2_m33.olsf",
                              "861234567890123_20240131T120000Z-1_m32.olsf",
                              "861234567890123_20240131T120000Z_m32.olsf"}));
        // All three files still exist, so no save replaced an earlier one.
        for (const QString& path : paths)
            QVERIFY(QFile::exists(path));
    }

    // Whatever the device reports as its IMEI, the snapshot lands in the
    // folder under a name of digits or "unknown".
    void imeiNeverMakesAPath_data() {
        // Each row pairs a reported IMEI with the key its name must carry: anything other than
        // ASCII digits, or more digits than an IMEI has, gives "unknown".
        QTest::addColumn<QString>("imei");
        QTest::addColumn<QString>("key");
        QTest::newRow("parent folder") << "../x"
                                       << "unknown";
        QTest::newRow("sub-folder") << "a/b"
                                    << "unknown";
        QTest::newRow("digits and a parent") << "123/../../456"
                                             << "unknown";
        QTest::newRow("absolute") << "/tmp/861234567890123"
                                  << "unknown";
        QTest::newRow("dots") << ".."
                              << "unknown";
        QTest::newRow("empty") << ""
                               << "unknown";
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٨٦١٢٣") << "unknown";
        // Surrounding whitespace and trailing NUL bytes are dropped before the check, leaving the
        // plain digits.
        QTest::newRow("blanks around") << " 861234567890123\n"
                                       << "861234567890123";
        QTest::newRow("as the store holds it")
            << QString::fromLatin1(QByteArray("861234567890123\0\0\0", 18)) << "861234567890123";
        // At an inner NUL only the digits before it survive, so the path part after it never
        // reaches the name.
        QTest::newRow("NUL inside") << QString::fromLatin1(QByteArray("86\0/../x", 8)) << "86";
        QTest::newRow("too long for an IMEI") << QString(40, QLatin1Char('1')) << "unknown";
    }
    void imeiNeverMakesAPath() {
        QFETCH(QString, imei);
        QFETCH(QString, key);
        SettingsSnapshots snapshots(folder());
        QString path;
        QVERIFY(snapshots.save(32, imei, kBlock, utc(8, 0, 0), &path));
        // Absolute paths are compared, so a name that climbed out of the folder through ".." would
        // show here.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder()).absoluteFilePath());
        QCOMPARE(QFileInfo(path).fileName(), key + QStringLiteral("_20240131T080000Z_m32.olsf"));
        // Nothing may appear beside the folder, and inside it only the one file, so no sub-folder
        // was made either.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"snapshots"}));
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({QFileInfo(path).fileName()}));
        QCOMPARE(snapshots.listFor(imei).size(), 1);
        // listFor takes the raw reported IMEI and finds the entry under the cleaned key, so it
        // cleans the IMEI as save does.
        QCOMPARE(snapshots.listFor(imei).first().imei, key);
    }

    // A snapshot that cannot be written is reported, and costs nothing that
    // was there: not the thing in the folder's place, not the copies kept.
    void unwritableFolder() {
        // A plain file sits where the snapshot folder should be, so the folder cannot be created.
        const QByteArray placeholder("not a folder");
        QFile file(folder());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(placeholder);
        file.close();
        SettingsSnapshots snapshots(folder());
        QString error;
        QString path = QStringLiteral("unchanged");
        // The save reports failure, and its error text names the folder in native separators.
        QVERIFY(!snapshots.save(32, kImei, kBlock, utc(10, 0, 0), &path, &error));
        QVERIFY(error.contains(QDir::toNativeSeparators(folder())));
        // The path out-parameter keeps its old value when the save fails.
        QCOMPARE(path, QStringLiteral("unchanged"));
        // The plain file still holds its original bytes, and nothing is listed.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), placeholder);
        QVERIFY(snapshots.list().isEmpty());
    }

    // Fills the main device to exactly the limit, 10:00 to 10:19, then puts a non-empty directory
    // at the name the 11:00 snapshot would take, so that write fails; the full set must survive,
    // so a failed save may not prune the oldest.
    void failedWriteKeepsAFullSetOfSnapshots() {
        SettingsSnapshots snapshots(folder());
        for (int i = 0; i < SettingsSnapshots::kKeepPerDevice; ++i)
            QVERIFY(snapshots.save(32, kImei, kBlock, utc(10, i, 0)));
        const QStringList before = fileNames(snapshots.listFor(kImei));
        // something that is no file where the next snapshot goes
        const QString blocked =
            folder() + QStringLiteral("/861234567890123_20240131T110000Z_m32.olsf");
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        QString error;
        // A null path pointer is accepted; only the error text is asked for.
        QVERIFY(!snapshots.save(32, kImei, kBlock, utc(11, 0, 0), nullptr, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileNames(snapshots.listFor(kImei)), before);
        // QDir::Files leaves out the blocking directory, so the count is exactly the kept
        // snapshots.
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), SettingsSnapshots::kKeepPerDevice);
    }
};

ORVO_TEST_MAIN(TestSettingsSnapshots)
#include "tst_settingssnapshots.moc"
