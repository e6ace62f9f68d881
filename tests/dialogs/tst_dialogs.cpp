// The about dialog and the water meter's serial number and inspection date
// dialogs, and how their values are written to the device.
#include "aboutdialog.h"
#include "inspectiondatedialog.h"
#include "serialnumberdialog.h"
#include "testenvironment.h"
#include "wtrvalues.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Every slot here runs under the offscreen platform in a private runtime folder, set up by the
// main at the end of the file; each slot with a _data twin runs once per row, its columns read
// back with QFETCH.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Only plain ASCII digits, eight at most and with nothing around them, are valid, and empty
    // text is valid as 0: "00000042" gives 42, while "123456789", "+42", " 42" and the grouped or
    // Arabic-Indic forms are all rejected.
    void serialNumberEncoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("value");
        QTest::newRow("empty") << "" << true << 0u;
        QTest::newRow("eight digits") << "12345678" << true << 12345678u;
        QTest::newRow("largest") << "99999999" << true << 99999999u;
        QTest::newRow("leading zeros") << "00000042" << true << 42u;
        QTest::newRow("not a number") << "12a" << false << 0u;
        QTest::newRow("nine digits") << "123456789" << false << 0u;
        QTest::newRow("grouped, English") << "123,456" << false << 0u;
        QTest::newRow("grouped, Russian") << QString::fromUtf8("123\u00A0456") << false << 0u;
        QTest::newRow("sign") << "+42" << false << 0u;
        QTest::newRow("blank") << " 42" << false << 0u;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0664\u0662") << false << 0u;
    }
    void serialNumberEncoding() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, value);
        // An invalid text comes back as an empty optional, so the value column is compared only
        // for valid rows.
        const std::optional<uint32_t> serial = WtrValues::serialNumberFromText(text);
        QCOMPARE(serial.has_value(), valid);
        if (valid)
            QCOMPARE(*serial, uint32_t(value));
    }

    // Typed as a user would, with the locale of either language: digit
    // grouping never gets in, and OK is offered only for a serial number.
    void serialNumberEditorTakesDigitsOnlyInEitherLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Three locales, the C locale among them, each give five rows named after the locale, such
        // as "en_US, grouped".
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
            const QByteArray name = locale.name().toLatin1();
            // The locale's own grouping of 123456, as QLocale writes it, must lose its separator
            // and leave just the six digits.
            QTest::newRow(name + ", grouped") << locale << locale.toString(123456) << "123456";
            QTest::newRow(name + ", comma") << locale << "123,456"
                                            << "123456";
            QTest::newRow(name + ", no-break space")
                << locale << QString::fromUtf8("123\u00A0456") << "123456";
            QTest::newRow(name + ", sign and blanks") << locale << "+ 42 "
                                                      << "42";
            // Ten digits typed, eight kept: "1234567890" shows as "12345678".
            QTest::newRow(name + ", too long") << locale << "1234567890"
                                               << "12345678";
        }
    }
    void serialNumberEditorTakesDigitsOnlyInEitherLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The default locale is set before the dialog is built and put back straight after typing,
        // before any check, because a failing QCOMPARE returns from the slot and would leave the
        // locale changed for the rows after it.
        const QLocale before;
        QLocale::setDefault(locale);
        SerialNumberDialog dialog;
        auto* edit = dialog.findChild<QLineEdit*>();
        QTest::keyClicks(edit, typed);
        QLocale::setDefault(before);
        QCOMPARE(dialog.text(), shown);
        // The number must be the one the shown digits spell, so "+ 42 " ends as 42.
        QCOMPARE(dialog.serialNumber(), std::optional<uint32_t>(shown.toUInt()));
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        // A text put in without the keyboard is not offered as a serial number.
        edit->setText(QStringLiteral("123,456"));
        QVERIFY(!ok->isEnabled());
        QCOMPARE(dialog.serialNumber(), std::nullopt);
    }

    void verificationDateEncoding_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QByteArray>("bytes");
        // Each date packs into three bytes: the year minus 2020, the month and the day, so 5 March
        // 2031 is 0b 03 05, and 2275 (byte ff) is the last year one byte holds.
        QTest::newRow("2020-01-01") << QDate(2020, 1, 1) << QByteArray("\x00\x01\x01", 3);
        QTest::newRow("5 March 2031") << QDate(2031, 3, 5) << QByteArray("\x0b\x03\x05", 3);
        QTest::newRow("2254-01-01") << QDate(2254, 1, 1) << QByteArray("\xea\x01\x01", 3);
        QTest::newRow("2275-12-31") << QDate(2275, 12, 31) << QByteArray("\xff\x0c\x1f", 3);
    }
    void verificationDateEncoding() {
        QFETCH(QDate, date);
        QFETCH(QByteArray, bytes);
        // Both sides are compared as spaced hex so that a failure prints readable bytes.
        QCOMPARE(WtrValues::verificationDateBytes(date).toHex(' '), bytes.toHex(' '));
    }

    void serialNumberEditorTakesEightDigitsOnly() {
        SerialNumberDialog dialog;
        QCOMPARE(dialog.windowTitle(),
                 QCoreApplication::translate("SerialNumberDialog", "Change serial number"));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        auto* edit = dialog.findChild<QLineEdit*>();
        QVERIFY(edit);
        QCOMPARE(dialog.text(), QString());
        auto* label = dialog.findChild<QLabel*>();
        QCOMPARE(label->buddy(), edit);
        // The x is dropped and only the first eight digits are kept, which leaves "12345678".
        QTest::keyClicks(edit, QStringLiteral("12x3456789"));
        QCOMPARE(dialog.text(), QStringLiteral("12345678"));
    }

    // The button and the expected result are kept as ints and cast back to their enums when used.
    void buttonsAcceptAndReject_data() {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("serial number, OK")
            << true << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
        QTest::newRow("serial number, Cancel")
            << true << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
        QTest::newRow("date, OK") << false << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
        QTest::newRow("date, Cancel")
            << false << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
    }
    void buttonsAcceptAndReject() {
        QFETCH(bool, serial);
        QFETCH(int, button);
        QFETCH(int, result);
        // Held through the QDialog base so that one body can drive either dialog.
        std::unique_ptr<QDialog> dialog;
        if (serial)
            dialog = std::make_unique<SerialNumberDialog>();
        else
            dialog = std::make_unique<InspectionDateDialog>();
        dialog->show();
        auto* box = dialog->findChild<QDialogButtonBox*>();
        box->button(QDialogButtonBox::StandardButton(button))->click();
        QCOMPARE(dialog->result(), result);
        // Both OK and Cancel must set the result and close the dialog.
        QVERIFY(!dialog->isVisible());
    }

    void inspectionDateStartsAtTheLowerLimit() {
        InspectionDateDialog dialog;
        QCOMPARE(dialog.windowTitle(),
                 QCoreApplication::translate("InspectionDateDialog", "Change inspection date"));
        // The editor starts at 2020-01-01, the date whose year byte is 0; an earlier date is held
        // at that limit, and a later one only has to stay at or below 2254-01-01.
        QCOMPARE(dialog.date(), QDate(2020, 1, 1));
        auto* edit = dialog.findChild<QDateEdit*>();
        QCOMPARE(dialog.findChild<QLabel*>()->buddy(), edit);
        edit->setDate(QDate(2019, 12, 31));
        QCOMPARE(dialog.date(), QDate(2020, 1, 1));
        edit->setDate(QDate(2300, 1, 1));
        QVERIFY(dialog.date() <= QDate(2254, 1, 1));
        edit->setDate(QDate(2031, 3, 5));
        QCOMPARE(dialog.date(), QDate(2031, 3, 5));
    }

    void aboutDialogShowsVersionBuildAndThisYear() {
        // A build from another year than the PC's: the closing line must not
        // take the build's year.
        const QString buildYear = QStringLiteral("2019");
        // The clock's year must differ from the build's, or the closing-line checks could not tell
        // which of the two was used.
        QVERIFY(QDate::currentDate().year() != buildYear.toInt());
        AboutDialog dialog(QStringLiteral("1.11.7"), QStringLiteral("Apr 14 2019 13:59:39"));
        QCOMPARE(dialog.size(), QSize(400, 300));
        QCOMPARE(dialog.windowTitle(), QCoreApplication::translate("AboutDialog", "About"));
        auto* text = dialog.findChild<QLabel*>(QStringLiteral("label"));
        auto* picture = dialog.findChild<QLabel*>(QStringLiteral("label_2"));
        QVERIFY(text && picture);
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(picture->maximumSize(), QSize(100, 100));
        QVERIFY(text->openExternalLinks());
        const QString html = text->text();
        QVERIFY(html.startsWith(QStringLiteral("<h2>")));
        QVERIFY(html.contains(QStringLiteral("1.11.7<br>")));
        // The build string is followed by a space and then the Qt build text from QLibraryInfo.
        QVERIFY(html.contains(QStringLiteral("Apr 14 2019 13:59:39 ") +
                              QLatin1String(QLibraryInfo::build())));
        // Exactly three h4 lines; the closing one is the last, cut from the final "<h4>" to the
        // end.
        QCOMPARE(html.count(QStringLiteral("<h4>")), 3);
        QVERIFY(html.contains(QStringLiteral("mailto:")));
        // the closing line follows the PC's clock, not the build's
        const QString closing = html.mid(html.lastIndexOf(QStringLiteral("<h4>")));
        // With the clock at year Y, the closing line must end in ", Y</h4>".
        QVERIFY2(closing.endsWith(QStringLiteral(", %1</h4>").arg(QDate::currentDate().year())),
                 qPrintable(closing));
        QVERIFY(!closing.contains(buildYear));
        auto* close = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        QVERIFY(close);
        dialog.show();
        close->click();
        // Close has the reject role in QDialogButtonBox, so clicking it leaves the result
        // Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// The environment and the offscreen platform are set before QApplication is created, since the
// platform is chosen when the application starts.
ORVO_WIDGET_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
