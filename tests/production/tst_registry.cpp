// The registry of produced devices, the key-list choice and the production
// settings kept in the program's settings file.
#include "productionregistry.h"
#include "productionsettings.h"
#include "settingssaver.h"
#include "testenvironment.h"
#include "testkeylist.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file fails the byte
// comparisons instead of stopping the test.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the IMEI varies between devices; the other four texts are fixed so the expected record
// lines can be written out in full.
ProductionRegistry::Device device(const QString& imei) {
    return {QStringLiteral("TM-40"), QStringLiteral("1.2.3"), imei, QStringLiteral("BC66R01"),
            QStringLiteral("8970101234567890123")};
}

// Fixed time of production: as the expected texts show, it names the file as
// day-month-year_hour-minute-second and appears in the record as "04-03-2026 05:06:07".
const QDateTime kWhen(QDate(2026, 3, 4), QTime(5, 6, 7));
// The header with its line feed: the exact bytes a new registry file starts with, before any
// record.
const QByteArray kHeader = ProductionRegistry::header().toUtf8() + '\n';

} // namespace

// m_keys lives as long as the test object, so the paths built in keyListChoice_data still point
// into an existing folder when keyListChoice runs.
class TestRegistry : public QObject {
    Q_OBJECT
    QTemporaryDir m_keys;

private slots:
    void defaultFolderIsInDocuments() {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(ProductionRegistry().folder().startsWith(docs + QLatin1Char('/')));
        QVERIFY(ProductionRegistry().folder() != QDir::currentPath());
    }

    // The registry folder does not exist beforehand. The first record both creates the file and
    // fixes its name from that record's time, while the second, a minute later, goes into the same
    // file.
    void firstDeviceStartsTheFileSecondAppends() {
        QTemporaryDir dir;
        // the registry stays in its folder, whatever the working directory holds
        const QString folder = dir.filePath(QStringLiteral("registry"));
        ProductionRegistry registry(folder);
        QCOMPARE(registry.currentFile(), QString());

        // Both are filled by append; the file path is optional and is left out in the second call.
        int number = 0;
        QString file;
        QCOMPARE(registry.append(device(QStringLiteral("861234567890123")), kWhen, &number, &file),
                 ProductionRegistry::Result::Appended);
        QCOMPARE(number, 1);
        QCOMPARE(file, QDir(folder).filePath(QStringLiteral("04-03-2026_05-06-07.csv")));
        QCOMPARE(
            registry.append(device(QStringLiteral("861234567890124")), kWhen.addSecs(60), &number),
            ProductionRegistry::Result::Appended);
        QCOMPARE(number, 2);
        QCOMPARE(registry.currentFile(), file);
        QCOMPARE(fileBytes(file),
                 kHeader + "1; TM-40; 1.2.3; 861234567890123; BC66R01; 8970101234567890123; "
                           "04-03-2026 05:06:07\n"
                           "2; TM-40; 1.2.3; 861234567890124; BC66R01; 8970101234567890123; "
                           "04-03-2026 05:07:07\n");
    }

    // A file edited by hand: no final line feed, a blank line. The record
    // starts on a line of its own and is numbered by the records there are.
    void lastLineWithoutLineFeed() {
        // A file already in the folder is appended to rather than replaced. The blank line is not
        // counted, so the two records there make the new one number 3, and the missing final line
        // feed is added before it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kHeader + "1; a; b; c; d; e; f\n\n2; a; b; c; d; e; f");
        f.close();
        int number = 0;
        QCOMPARE(ProductionRegistry(dir.path()).append(device(QStringLiteral("1")), kWhen, &number),
                 ProductionRegistry::Result::Appended);
        QCOMPARE(number, 3);
        QCOMPARE(fileBytes(path), kHeader + "1; a; b; c; d; e; f\n\n2; a; b; c; d; e; f\n"
                                            "3; TM-40; 1.2.3; 1; BC66R01; 8970101234567890123; "
                                            "04-03-2026 05:06:07\n");
    }

    // A read-only file must give CannotOpen with nothing written, the number left at its sentinel
    // and no second file created in its place.
    void lockedFileGetsNoRecord() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kHeader);
        f.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        // permissions do not stop the superuser: make the file immutable too
        const bool root = ::geteuid() == 0;
        if (root && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
            QSKIP("cannot lock a file against the superuser here");
        int number = -1;
        const auto result =
            ProductionRegistry(dir.path()).append(device(QStringLiteral("1")), kWhen, &number);
        // The flag is cleared before any QCOMPARE so that an early failure still leaves a file
        // that QTemporaryDir can delete.
        if (root)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QCOMPARE(result, ProductionRegistry::Result::CannotOpen);
        QCOMPARE(number, -1);
        QCOMPARE(fileBytes(path), kHeader);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.csv")});
    }

    // A leading =, +, - or @ gets an apostrophe in front, after leading blanks are dropped. The
    // separator ";" turns into ",", and a line feed or a CR LF pair each turn into one space.
    void deviceTextsStayInTheirField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("formula") << QStringLiteral("=1+1") << QStringLiteral("'=1+1");
        QTest::newRow("plus") << QStringLiteral("+7 495") << QStringLiteral("'+7 495");
        QTest::newRow("minus") << QStringLiteral("-2") << QStringLiteral("'-2");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
        QTest::newRow("blank before formula") << QStringLiteral(" =1") << QStringLiteral("'=1");
        QTest::newRow("separator") << QStringLiteral("a; b") << QStringLiteral("a, b");
        QTest::newRow("line feed") << QStringLiteral("x\ny") << QStringLiteral("x y");
        QTest::newRow("carriage return") << QStringLiteral("x\r\ny") << QStringLiteral("x y");
        QTest::newRow("plain") << QStringLiteral("TM-60 GSM") << QStringLiteral("TM-60 GSM");
    }
    void deviceTextsStayInTheirField() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QTemporaryDir dir;
        ProductionRegistry registry(dir.path());
        ProductionRegistry::Device d = device(QStringLiteral("1"));
        d.model = text;
        d.iccid = text;
        QString file;
        // A null number pointer is accepted; only the file path is wanted here.
        QCOMPARE(registry.append(d, kWhen, nullptr, &file), ProductionRegistry::Result::Appended);
        const QList<QByteArray> lines = fileBytes(file).split('\n');
        QCOMPARE(lines.size(), 3); // header, record, nothing after the last line feed
        const QList<QByteArray> fields = lines[1].split(';');
        QCOMPARE(fields.size(), 7);
        // Fields are separated by "; ", so each one is trimmed before comparing. Index 1 is the
        // model and index 5 is the ICCID.
        QCOMPARE(QString::fromUtf8(fields[1].trimmed()), field);
        QCOMPARE(QString::fromUtf8(fields[5].trimmed()), field);
    }

    void keyListChoice_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("line");
        // A cancelled dialog gives an empty answer. The stored path starts as "previous.txt" in
        // every row and ends up either as the accepted path or as empty, never as the old value.
        const QString keys = m_keys.filePath(QStringLiteral("keys.txt"));
        QTest::newRow("cancelled")
            << QString() << QString() << QStringLiteral("Warning: empty file with key info!\n");
        QTest::newRow("present") << keys << keys
                                 << QStringLiteral("Info: file with keys is found\n");
        QTest::newRow("missing") << keys + QStringLiteral(".gone") << QString()
                                 << QStringLiteral(
                                        "Warning: invalid path to file with key info!\n");
    }
    void keyListChoice() {
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(QString, line);
        // The key file is created empty for each row and removed afterwards, so the "present" row
        // shows that an empty file is still accepted.
        QFile keys(m_keys.filePath(QStringLiteral("keys.txt")));
        QVERIFY(keys.open(QIODevice::WriteOnly));
        keys.close();
        QString path = QStringLiteral("previous.txt");
        QCOMPARE(TestKeyList::accept(answer, &path), line);
        QCOMPARE(path, stored);
        keys.remove();
    }

    void settingsSurviveTheSettingsFile() {
        QTemporaryDir dir;
        const QString cfg = dir.filePath(QStringLiteral("settings.cfg"));
        ProductionSettings chosen;
        chosen.printerName = QStringLiteral("Label printer 2");
        chosen.pageSize = QSizeF(29, 20.5);
        chosen.marginLeft = 1.5;
        chosen.marginTop = 2;
        chosen.marginRight = 0.25;
        chosen.marginBottom = 3;
        chosen.keyListPath = dir.filePath(QStringLiteral("keys.txt"));
        chosen.registryDir = dir.filePath(QStringLiteral("registry"));
        {
            // The inner scope destroys the writing saver before a second one reads the same file
            // back.
            SettingsSaver saver(cfg);
            // A key outside the production settings is written alongside them and must survive the
            // round trip.
            saver.setValue(QStringLiteral("firmwareDir"), QStringLiteral("/fw"));
            chosen.saveTo(saver);
            QVERIFY(saver.save());
        }
        SettingsSaver saver(cfg);
        QVERIFY(saver.load());
        ProductionSettings read;
        // Defaults differ from the chosen values, so the equality after loading proves that
        // loadFrom read them.
        QVERIFY(!(read == chosen));
        read.loadFrom(saver);
        QCOMPARE(read.printerName, chosen.printerName);
        QCOMPARE(read.pageSize, chosen.pageSize);
        QVERIFY(read == chosen);
        QVariant fw;
        QVERIFY(saver.value(QStringLiteral("firmwareDir"), fw));
        QCOMPARE(fw.toString(), QStringLiteral("/fw"));
    }

    // A settings file from before: the defaults stay.
    void settingsFileWithoutProductionKeys() {
        QTemporaryDir dir;
        // The saver is never loaded from disk; loadFrom sees only the one unrelated key, so every
        // field keeps its default, including the 31 by 31 page.
        SettingsSaver saver(dir.filePath(QStringLiteral("settings.cfg")));
        saver.setValue(QStringLiteral("settingsDir"), QStringLiteral("/s"));
        ProductionSettings read;
        read.loadFrom(saver);
        QVERIFY(read == ProductionSettings());
        QCOMPARE(read.pageSize, QSizeF(31, 31));
    }
};

ORVO_TEST_MAIN(TestRegistry)
#include "tst_registry.moc"
