// Labels printed for real: the print job goes through Qt's print support to a
// private print scheduler whose queue writes each job into a PDF file; the PDF
// is measured, rasterised and its QR code read back.
#include "cupsfixture.h"
#include "labelprinter.h"
#include "orvoresources.h"
#include "printedpdf.h"

#include <QTest>

namespace {

// A bound for a job to come out of the queue; it only stops a broken
// scheduler from hanging the run.
constexpr int kJobMs = 60000;
constexpr double kPageToleranceMm = 0.5;

const QString kImei = QStringLiteral("351234567890123");

enum Kind { Front, Devinfo, WaterMeter };

} // namespace

class TestLabelPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printedLabel_data();
    void printedLabel();
    void missingQueue();

private:
    CupsFixture m_cups;
};

void TestLabelPrint::initTestCase() {
    const QString reason = CupsFixture::unavailableReason();
    if (!reason.isEmpty()) {
        // CI runs as root: there the print tests must run, not vanish.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(QStringLiteral("CI is set but ") + reason));
        QSKIP(qPrintable(reason));
    }
    QVERIFY(!OrvoResources::registerLabelFont().isEmpty());
    QVERIFY2(m_cups.start(), qPrintable(m_cups.errorString()));
}

void TestLabelPrint::printedLabel_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSizeF>("pageMm");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("qrText");

    const QString devinfo = QStringLiteral("DevEui=3420820342075784\r\nAppEui=EFCAEAEFCBADDCFE\r\n"
                                           "AppKey=5A17C3E90B4D6F2817E4A9C0D3B65F12\r\n");
    const QString water = QStringLiteral("IMEI=%1\nICCID=89701010050602841827\nIP=10.20.30.40\n"
                                         "port=1883\ntopic=orvo/wtr/00412\nlogin=wtr00412\n"
                                         "password=Kx7-pq2")
                              .arg(kImei);
    // The export front label of the TM-70 carries the IMEI's QR code.
    QTest::newRow("front") << int(Front) << QSizeF(31, 31) << kImei << kImei.toLocal8Bit();
    QTest::newRow("device information") << int(Devinfo) << QSizeF(31, 31) << devinfo
                                        << LabelPrinter::devinfoQrText(devinfo, 32).toUtf8();
    QTest::newRow("water meter") << int(WaterMeter) << QSizeF(29, 20) << water
                                 << water.toLocal8Bit();
}

void TestLabelPrint::printedLabel() {
    QFETCH(int, kind);
    QFETCH(QSizeF, pageMm);
    QFETCH(QString, content);
    QFETCH(QByteArray, qrText);

    LabelPrinter printer(PrintSettings{pageMm, QMarginsF(), m_cups.printerName()});
    printer.setEnglish(true);
    const int dpi = LabelPrinter::kLabelDpi;
    bool printed = false;
    switch (kind) {
    case Front:
        printed = printer.printFrontLabel(content, dpi, 35);
        break;
    case Devinfo:
        printed = printer.printDevinfoLabel(content, dpi, 32, QStringLiteral("TM-40 1.2.3"));
        break;
    case WaterMeter:
        printed = printer.printWtrDevinfoLabel(content, dpi, QStringLiteral("WTR 2.0.1"),
                                               QStringLiteral("17.03.2026"));
        break;
    }
    QVERIFY2(printed, qPrintable(printer.errorString()));
    QVERIFY(printer.errorString().isEmpty());

    const QStringList pdfs = m_cups.waitForPdfs(1, kJobMs);
    QVERIFY2(pdfs.size() == 1,
             qPrintable(QStringLiteral("no PDF came out of the queue:\n") + m_cups.logTail()));

    const PrintedPdf page = readPrintedPdf(pdfs.first());
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QCOMPARE(page.pages, 1);
    const QString size = QStringLiteral("%1 x %2 mm")
                             .arg(page.sizeMm.width(), 0, 'f', 2)
                             .arg(page.sizeMm.height(), 0, 'f', 2);
    QVERIFY2(qAbs(page.sizeMm.width() - pageMm.width()) < kPageToleranceMm, qPrintable(size));
    QVERIFY2(qAbs(page.sizeMm.height() - pageMm.height()) < kPageToleranceMm, qPrintable(size));
    QCOMPARE(page.qr, qrText);
}

// A queue the scheduler does not know: the job is refused before it reaches
// the print system, with the reason, and nothing is page.
void TestLabelPrint::missingQueue() {
    const int jobs = m_cups.jobCount();
    QVERIFY2(jobs >= 0, qPrintable(m_cups.errorString()));

    LabelPrinter printer(
        PrintSettings{QSizeF(31, 31), QMarginsF(), QStringLiteral("orvo-no-such-queue")});
    QVERIFY(!printer.printDevinfoLabel(QStringLiteral("DevEui=3420820342075784"),
                                       LabelPrinter::kLabelDpi, 32, QStringLiteral("TM-40")));
    QVERIFY(!printer.errorString().isEmpty());
    QVERIFY2(printer.errorString().contains(QStringLiteral("orvo-no-such-queue")),
             qPrintable(printer.errorString()));

    QCOMPARE(m_cups.jobCount(), jobs);
    QCOMPARE(m_cups.newPdfs(), QStringList());
}

QTEST_MAIN(TestLabelPrint)
#include "tst_labelprint.moc"
