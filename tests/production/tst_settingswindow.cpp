// The production settings dialog: its buttons, the test label and what the
// operator is told when it cannot be printed.
#include "messagepresenter.h"
#include "settingswindow.h"
#include "testenvironment.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

class TestSettingsWindow : public QObject {
    Q_OBJECT

    struct PrintCall {
        QString printer;
        int deviceType;
        QString content;
        QString caption;
    };

private slots:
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
        QTest::newRow("no printer") << QString() << true << 0 << QStringLiteral("Ошибка")
                                    << QStringLiteral("Не заданы настройки принтера для печати "
                                                      "этикеток");
        QTest::newRow("printed") << QStringLiteral("Labels") << true << 1 << QString() << QString();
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
        SettingsWindow window(settings, 61);
        QList<PrintCall> made;
        window.setTestPrint([&](const ProductionSettings& s, uint8_t type, const QString& content,
                                const QString& caption) {
            made.append({s.printerName, type, content, caption});
            return printed;
        });
        window.findChild<QPushButton*>(QStringLiteral("BigPrinterTest"))->click();

        QCOMPARE(made.size(), calls);
        if (calls) {
            QCOMPARE(made[0].printer, printer);
            QCOMPARE(made[0].deviceType, 61);
            QCOMPARE(made[0].content,
                     QStringLiteral("DevEui=3420820342075784\r\n"
                                    "AppEui=EFCAEAEFCBADDCFE\r\n"
                                    "AppKey=5A17C3E90B4D6F2817E4A9C0D3B65F12\r\n"));
            QCOMPARE(made[0].caption, QStringLiteral("ORVO Test firmware 0.5"));
        }
        const auto& shown = MessagePresenter::recorded();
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
        QCOMPARE(window.result(), result);
        QVERIFY(window.settings() == settings);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    }

    void keyListDialogCancelled() {
        QString path = QStringLiteral("/old.txt");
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
