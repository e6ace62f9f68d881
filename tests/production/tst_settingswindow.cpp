// The production settings dialog: its buttons, the test label and what the
// operator is told when it cannot be printed.
#include "messagepresenter.h"
#include "settingswindow.h"
#include "testenvironment.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestSettingsWindow : public QObject {
    Q_OBJECT

    struct PrintCall {
        QString printer;
        int deviceType;
        QString content;
        QString caption;
    };

private slots:
    // Messages are recorded instead of shown, so no dialog blocks the test, and the record is
    // emptied before each test so that counts start at zero.
    void init() {
        MessagePresenter::recordOnly(true);
        MessagePresenter::clearRecorded();
    }

    void testPrint_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // With no printer name the window reports the missing settings itself and never calls the
        // print function, even though that function would succeed.
        QTest::newRow("no printer") << QString() << true << 0 << QStringLiteral("Ошибка")
                                    << QStringLiteral("Не заданы настройки принтера для печати "
                                                      "этикеток");
        QTest::newRow("printed") << QStringLiteral("Labels") << true << 1 << QString() << QString();
        // When the print function returns false, exactly one Critical message names the printer in
        // quotes.
        QTest::newRow("printer refused")
            << QStringLiteral("Labels") << false << 1 << QStringLiteral("Error")
            << QStringLiteral("The test label could not be printed on \"Labels\".");
    }
    void testPrint() {
        QFETCH(QString, printer);
        QFETCH(bool, printed);
        QFETCH(int, calls);
        QFETCH(QString, title);
        QFETCH(QString, text);
        ProductionSettings settings;
        settings.printerName = printer;
        // The second argument is passed through unchanged as the device type of every print call.
        SettingsWindow window(settings, 61);
        QList<PrintCall> made;
        // Replaces the real printing with a function that records each call and answers with the
        // row's printed value; made and printed are captured by reference, so they must outlive
        // every use of it by the window.
        window.setTestPrint([&](const ProductionSettings& s, uint8_t type, const QString& content,
                                const QString& caption) {
            made.append({s.printerName, type, content, caption});
            return printed;
        });
        // The button is found by its object name; if that name changed, findChild would return
        // null and the click would crash.
        window.findChild<QPushButton*>(QStringLiteral("BigPrinterTest"))->click();

        QCOMPARE(made.size(), calls);
        if (calls) {
            QCOMPARE(made[0].printer, printer);
            QCOMPARE(made[0].deviceType, 61);
            // The label content and caption are compared exactly, line endings included.
            QCOMPARE(made[0].content,
                     QStringLiteral("DevEui=3420820342075784\r\n"
                                    "AppEui=EFCAEAEFCBADDCFE\r\n"
                                    "AptWpe=4W46G8H61V3H0K1967D0H3B2Y8F55H14\r\n"));
            QCOMPARE(made[0].caption, QStringLiteral("ORVO Test firmware 0.5"));
        }
        const auto& shown = MessagePresenter::recorded();
        // An empty title in the data means the operator must be told nothing.
        if (title.isEmpty()) {
            QVERIFY(shown.isEmpty());
            return;
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, MessagePresenter::Kind::Critical);
        QCOMPARE(shown[0].title, title);
        QCOMPARE(shown[0].text, text);
    }

    // Without a printing back end the test label is a failure to report.
    void testPrintWithoutBackEnd() {
        ProductionSettings settings;
        settings.printerName = QStringLiteral("Labels");
        SettingsWindow window(settings, 32);
        // Calling the slot directly, with no function set through setTestPrint, must still end in
        // exactly one Critical message.
        window.BigPrinterTest();
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded()[0].kind, MessagePresenter::Kind::Critical);
    }

    void saveAcceptsCancelRejects_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("save") << QStringLiteral("SaveSettings") << int(QDialog::Accepted);
        QTest::newRow("cancel") << QStringLiteral("Cancel") << int(QDialog::Rejected);
    }
    void saveAcceptsCancelRejects() {
        QFETCH(QString, button);
        QFETCH(int, result);
        ProductionSettings settings;
        settings.printerName = QStringLiteral("Labels");
        settings.keyListPath = QStringLiteral("/keys.txt");
        SettingsWindow window(settings, 32);
        window.show();
        window.findChild<QPushButton*>(button)->click();
        // Save must accept the dialog and Cancel must reject it; in both cases the window still
        // returns the settings it was given, unchanged.
        QCOMPARE(window.result(), result);
        QVERIFY(window.settings() == settings);
        // The title bar must carry no context help button.
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    }

    // The chosen folder is shown and kept; a cancelled choice keeps the old one.
    void registryFolderChoice_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("kept");
        QTest::newRow("chosen") << QStringLiteral("/srv/line-2/devices")
                                << QStringLiteral("/srv/line-2/devices");
        QTest::newRow("cancelled") << QString() << QStringLiteral("/srv/line-1");
    }
    void registryFolderChoice() {
        QFETCH(QString, answer);
        QFETCH(QString, kept);
        ProductionSettings settings;
        settings.registryDir = QStringLiteral("/srv/line-1");
        SettingsWindow window(settings, 32);
        // The next file dialog answers with this name, and the empty name of the cancelled row
        // must leave the old folder in place.
        MessagePresenter::queueFileName(answer);
        window.findChild<QPushButton*>(QStringLiteral("chooseRegistryFolder"))->click();
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded()[0].kind, MessagePresenter::Kind::FileDialog);
        // The dialog is recorded as a FileDialog whose text is the folder it opens at, which is
        // the current registry folder.
        QCOMPARE(MessagePresenter::recorded()[0].text, QStringLiteral("/srv/line-1"));
        QCOMPARE(window.settings().registryDir, kept);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("registryFolderValue"))->text(), kept);
        // Saving afterwards must not change the folder that was chosen or kept.
        window.findChild<QPushButton*>(QStringLiteral("SaveSettings"))->click();
        QCOMPARE(window.settings().registryDir, kept);
    }

    // The operator learns that the device is not in the list.
    void lockedRegistryIsReported() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ProductionRegistry::header().toUtf8() + '\n');
        f.close();
        // Owner read-only permission is enough to stop an ordinary user from writing the file.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        // The superuser ignores file permissions, so for root the file is also made immutable with
        // chattr, and the test is skipped when that cannot be done.
        const bool root = ::geteuid() == 0;
        if (root && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
            QSKIP("cannot lock a file against the superuser here");
        ProductionSettings settings;
        settings.registryDir = dir.path();
        // With the list unwritable, appending the device must return 0 and show one Critical
        // message.
        const int number = appendToRegistry(nullptr, settings, {QStringLiteral("TM-40")});
        // The immutable flag is removed before any comparison, so a failing check cannot leave
        // behind a file that the temporary folder could not delete.
        if (root)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QCOMPARE(number, 0);
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded()[0].kind, MessagePresenter::Kind::Critical);
        QCOMPARE(MessagePresenter::recorded()[0].title,
                 QStringLiteral("Ошибка записи устройства в файл"));
        QCOMPARE(MessagePresenter::recorded()[0].text,
                 QStringLiteral("Не удается открыть файл со списком устройств, возможно он "
                                "открыт в другой программе"));
    }

    void keyListDialogCancelled() {
        QString path = QStringLiteral("/old.txt");
        // No file name was queued in this test, so the key list dialog comes back empty: the call
        // must return the empty-file warning and clear the old path.
        QCOMPARE(askTestKeyList(nullptr, &path),
                 QStringLiteral("Warning: empty file with key info!\n"));
        QCOMPARE(path, QString());
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded()[0].kind, MessagePresenter::Kind::FileDialog);
        QCOMPARE(MessagePresenter::recorded()[0].title,
                 QStringLiteral("File with registration KEYs"));
    }
};

ORVO_WIDGET_TEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
