// The composed labels: the model mapping, the QR codes read back with zbar,
// pictures compared with the reference PNGs, and the print job's refusals.
//
// The reference PNGs in golden/ are composed with a fixed date. After a
// deliberate change of the labels or their artwork, rewrite them with
//     ORVO_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen
//         FONTCONFIG_FILE=tests/production/fonts-dejavu.conf
//         build/tests/production/tst_labels golden
// (one command line)
// and look at the new pictures before committing them.
#include "labelprinter.h"
#include "orvoresources.h"
#include "qrreader.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kDpi = LabelPrinter::kLabelDpi;
const QDate kDate(2026, 3, 17);
const QString kImei = QStringLiteral("351234567890123");
const QString kDevinfo = QStringLiteral("DevEui=3420820342075784\r\nAppEui=EFCAEAEFCBADDCFE\r\n"
                                        "AppKey=5A17C3E90B4D6F2817E4A9C0D3B65F12\r\n");

QRect mmRect(double x, double y, double w, double h) {
    const double d = kDpi / 25.4;
    return QRect(int(d * x), int(d * y), int(d * w), int(d * h));
}

// The label cut to `area`, read on white paper.
QByteArray readQr(const QImage& label, const QRect& area) {
    return readOnPaper(label.copy(area));
}

// The smallest rectangle holding every pixel in which two labels differ.
QRect differingArea(const QImage& a, const QImage& b) {
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

const PrintSettings kLabelPage{QSizeF(31, 31), QMarginsF(), QString()};

// A printer composing with the fixed date, on the given interface language.
struct Composer : LabelPrinter {
    explicit Composer(bool english) : LabelPrinter(kLabelPage) {
        setEnglish(english);
        setDate(kDate);
    }
};

} // namespace

class TestLabels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void frontLabel_data();
    void frontLabel();
    void exportVariant_data();
    void exportVariant();
    void devinfoQr_data();
    void devinfoQr();
    void wtrQr();
    void golden_data();
    void golden();
    void printRefused_data();
    void printRefused();
    void printToPdf();
};

void TestLabels::initTestCase() {
    QVERIFY(!OrvoResources::registerLabelFont().isEmpty());
}

// A revision model shows its base model's picture, and the two labels differ
// only where the revision is written.
void TestLabels::frontLabel_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("picture");
    QTest::newRow("61") << 61 << 32 << 3 << ":/labels/new_labels/TM-40.png";
    QTest::newRow("62") << 62 << 34 << 2 << ":/labels/new_labels/TM-50.png";
    QTest::newRow("63") << 63 << 33 << 2 << ":/labels/new_labels/TM-60.png";
    QTest::newRow("65") << 65 << 29 << 2 << ":/labels/new_labels/TM-80.png";
    QTest::newRow("32") << 32 << 32 << 1 << ":/labels/new_labels/TM-40.png";
    QTest::newRow("56") << 56 << 56 << 1 << ":/labels/new_labels/TM-60 GSM_CE.png";
}

void TestLabels::frontLabel() {
    QFETCH(int, type);
    QFETCH(int, base);
    QFETCH(int, revision);
    QFETCH(QString, picture);
    const LabelModel model = LabelPrinter::labelModel(uint8_t(type));
    QCOMPARE(int(model.baseCode), base);
    QCOMPARE(model.revision, revision);
    QCOMPARE(LabelPrinter::frontPicture(model.baseCode, false), picture);
    QVERIFY(!QImage(picture).isNull());

    const Composer printer(false);
    const QImage label = printer.composeFrontLabel(kImei, kDpi, uint8_t(type));
    QCOMPARE(label.size(), QSize(708, 708));
    const QImage plain = printer.composeFrontLabel(kImei, kDpi, uint8_t(base));
    const QRect changed = differingArea(label, plain);
    if (revision == 1) {
        QVERIFY(changed.isEmpty());
        return;
    }
    QVERIFY(!changed.isEmpty());
    QVERIFY2(mmRect(19.5, 8, 10, 3).contains(changed), "the revision is written elsewhere");

    // and the text there is the revision's own
    QImage expected = plain;
    QPainter p(&expected);
    p.setFont(OrvoResources::labelFont(int(1.5 * kDpi / 25.4)));
    p.drawText(mmRect(19.5, 8, 10, 3), Qt::AlignLeft, QStringLiteral("rev.%1").arg(revision));
    p.end();
    QVERIFY(label == expected);
}

// The TM-70 family on the English interface: the export picture with the QR
// code of the IMEI instead of its text; on the Russian one the usual label.
void TestLabels::exportVariant_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("qr");
    QTest::newRow("35 English") << 35 << true << true;
    QTest::newRow("64 English") << 64 << true << true;
    QTest::newRow("35 Russian") << 35 << false << false;
    QTest::newRow("33 English") << 33 << true << false;
}

void TestLabels::exportVariant() {
    QFETCH(int, type);
    QFETCH(bool, english);
    QFETCH(bool, qr);
    const Composer printer(english);
    const QImage label = printer.composeFrontLabel(kImei, kDpi, uint8_t(type));
    QVERIFY(!label.isNull());
    const QByteArray read = readQr(label, mmRect(19.45, 20.3, 9, 9));
    QCOMPARE(read, qr ? kImei.toLatin1() : QByteArray());
    QCOMPARE(LabelPrinter::frontPicture(35, english),
             english ? QStringLiteral(":/labels/new_labels/TM-70_EU.png")
                     : QStringLiteral(":/labels/new_labels/TM-70.png"));
}

// The device-information QR code carries the content and the catalogue
// number; a model without one leaves the text ending in ", ".
void TestLabels::devinfoQr_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("catalogued");
    QTest::newRow("32") << 32 << true;
    QTest::newRow("36") << 36 << true;
    QTest::newRow("61 without number") << 61 << false;
}

void TestLabels::devinfoQr() {
    QFETCH(int, type);
    QFETCH(bool, catalogued);
    const QString number = LabelPrinter::catalogueNumber(uint8_t(type));
    QCOMPARE(number.isEmpty(), !catalogued);
    const QString text = LabelPrinter::devinfoQrText(kDevinfo, uint8_t(type));
    QCOMPARE(text, kDevinfo + QStringLiteral(", ") + number);
    if (!catalogued)
        QVERIFY(text.endsWith(QStringLiteral(", ")));

    const Composer printer(false);
    const QImage label =
        printer.composeDevinfoLabel(kDevinfo, kDpi, uint8_t(type), QStringLiteral("TM-40 1.2.3"));
    QCOMPARE(readQr(label, label.rect()), text.toUtf8());
}

void TestLabels::wtrQr() {
    const Composer printer(false);
    const QString content = QStringLiteral("SN=12345678\nIMEI=") + kImei;
    const QImage label = printer.composeWtrDevinfoLabel(content, kDpi, QStringLiteral("WTR"),
                                                        QStringLiteral("17.03.2026"));
    QCOMPARE(label.size(), QSize(685, 472));
    QCOMPARE(readQr(label, mmRect(6.5, 3, 16, 16)), content.toLatin1());
}

void TestLabels::golden_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("front-61") << "front-61";
    QTest::newRow("front-35-en") << "front-35-en";
    QTest::newRow("devinfo-32") << "devinfo-32";
    QTest::newRow("wtr") << "wtr";
}

void TestLabels::golden() {
    QFETCH(QString, kind);
    const Composer russian(false);
    const Composer english(true);
    QImage label;
    if (kind == QLatin1String("front-61"))
        label = russian.composeFrontLabel(kImei, kDpi, 61);
    else if (kind == QLatin1String("front-35-en"))
        label = english.composeFrontLabel(kImei, kDpi, 35);
    else if (kind == QLatin1String("devinfo-32"))
        label = russian.composeDevinfoLabel(kDevinfo, kDpi, 32, QStringLiteral("TM-40 1.2.3"));
    else
        label = russian.composeWtrDevinfoLabel(QStringLiteral("SN=12345678"), kDpi,
                                               QStringLiteral("WTR 2.0.1"),
                                               kDate.toString(QStringLiteral("dd.MM.yyyy")));
    QVERIFY(!label.isNull());

    const QString path = QStringLiteral(ORVO_GOLDEN_DIR "/%1.png").arg(kind);
    if (qEnvironmentVariableIntValue("ORVO_UPDATE_GOLDEN") == 1) {
        QVERIFY(label.save(path));
        qInfo().noquote() << "rewrote" << path;
        return;
    }
    const QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(path));
    const QImage actual = label.convertToFormat(reference.format());
    if (actual != reference) {
        const QString saved = QDir::temp().filePath(kind + QStringLiteral("-actual.png"));
        label.save(saved);
        QFAIL(qPrintable(QStringLiteral("%1 differs from %2 (differing area %3)")
                             .arg(saved, path)
                             .arg(QDebug::toString(differingArea(actual, reference)))));
    }
}

// Nothing reaches a printer for a label that could not be composed, without
// a chosen printer, or for a printer the system does not know.
void TestLabels::printRefused_data() {
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<bool>("nullImage");
    QTest::addColumn<QString>("error");
    QTest::newRow("null image") << "Label" << true << "The label could not be composed";
    QTest::newRow("no printer") << "" << false << "No label printer is chosen";
    QTest::newRow("unknown printer") << "NoSuchLabelPrinter" << false
                                     << "The label printer \"NoSuchLabelPrinter\" is not available";
}

void TestLabels::printRefused() {
    QFETCH(QString, printerName);
    QFETCH(bool, nullImage);
    QFETCH(QString, error);
    LabelPrinter printer(PrintSettings{QSizeF(31, 31), QMarginsF(), printerName});
    const QImage image = nullImage ? QImage() : Composer(false).composeFrontLabel(kImei, kDpi, 32);
    QVERIFY(!printer.printImage(image));
    QCOMPARE(printer.errorString(), error);
}

// A proof copy in PDF: one page of the label page's size.
void TestLabels::printToPdf() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("label.pdf"));
    LabelPrinter printer(PrintSettings{QSizeF(31, 31), QMarginsF(), QString()});
    printer.setDate(kDate);
    printer.setOutputFileName(file);
    QVERIFY2(printer.printFrontLabel(kImei, kDpi, 61), qPrintable(printer.errorString()));
    QVERIFY(printer.errorString().isEmpty());

    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    // 31 mm is 87.87 points; the page size keeps whole points
    const QRegularExpression media(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = media.match(QString::fromLatin1(bytes));
    QVERIFY(m.hasMatch());
    QVERIFY2(qAbs(m.captured(1).toDouble() - 87.87) < 0.5, qPrintable(m.captured(0)));
    QVERIFY2(qAbs(m.captured(2).toDouble() - 87.87) < 0.5, qPrintable(m.captured(0)));
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
