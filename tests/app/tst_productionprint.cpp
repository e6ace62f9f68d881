// The production page printing for real: the window connected to the
// simulated device prints through Qt's print support to a private print
// scheduler whose queue writes every job into a PDF file. The PDFs are
// measured and their QR codes read back; the registry gets one line per
// device.
#include "cupsfixture.h"
#include "devicesimulator.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "orvoresources.h"
#include "productionregistry.h"
#include "qrreader.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr uint8_t kTm40 = 32;
// Bounds only, so that a broken scheduler cannot hang the run.
constexpr int kJobsMs = 120000;
constexpr int kToolMs = 30000;
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kPageToleranceMm = 0.5;

// What the simulated TM-40 reports with seeds 1 and 2 (its IMEI ends in its
// serial number 100000 + seed * 7919), and the TM-40's catalogue number,
// written down here rather than read back through the program.
const QString kFirstImei = QStringLiteral("865321040107919");
const QString kSecondImei = QStringLiteral("865321040115838");
const QString kTm40Catalogue = QStringLiteral("ORV.426431.040");

struct Page {
    QSizeF sizeMm;
    int pages = 0;
    QByteArray qr;
    QString error;
};

// pdfinfo's page count and size, then the first page rasterised by pdftoppm
// and read by zbar on white paper with a margin round it.
Page readPdf(const QString& pdf, const QString& scratch) {
    Page page;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(kToolMs) || info.exitCode() != 0) {
        page.error = QStringLiteral("pdfinfo failed on ") + pdf;
        return page;
    }
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch p = pages.match(text);
    const QRegularExpressionMatch s = size.match(text);
    if (!p.hasMatch() || !s.hasMatch()) {
        page.error = QStringLiteral("pdfinfo said: ") + text;
        return page;
    }
    page.pages = p.captured(1).toInt();
    page.sizeMm =
        QSizeF(s.captured(1).toDouble() * kMmPerPoint, s.captured(2).toDouble() * kMmPerPoint);

    const QString stem = scratch + QStringLiteral("/page");
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    const QImage image =
        raster.waitForFinished(kToolMs) && raster.exitCode() == 0
            ? QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8)
            : QImage();
    if (image.isNull()) {
        page.error = QStringLiteral("pdftoppm made no picture of ") + pdf;
        return page;
    }
    QImage paper(image.size() + QSize(80, 80), QImage::Format_Grayscale8);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(QPoint(40, 40), image);
    painter.end();
    QByteArray packed; // zbar wants rows without padding
    for (int y = 0; y < paper.height(); ++y)
        packed.append(reinterpret_cast<const char*>(paper.constScanLine(y)), paper.width());
    page.qr = scanGrey(reinterpret_cast<const unsigned char*>(packed.constData()), paper.width(),
                       paper.height());
    return page;
}

QList<QStringList> registryRecords(const QString& folder) {
    QList<QStringList> records;
    QFile f(ProductionRegistry(folder).currentFile());
    if (!f.open(QIODevice::ReadOnly))
        return records;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(1))
        if (!line.isEmpty())
            records.append(line.split(QStringLiteral("; ")));
    return records;
}

} // namespace

class TestProductionPrint : public QObject {
    Q_OBJECT

    CupsFixture cups;
    QTemporaryDir registryDir;

    // One device on the line: connect, wait for its state, press "Print
    // label", and read back the PDFs its labels became.
    void printDevice(uint32_t seed, QList<Page>* pages) {
        SimulatorOptions o;
        o.model = kTm40;
        o.seed = seed;
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, simulatorTimings());
        window.setProductionMode(true);
        window.productionSettings().printerName = cups.printerName();
        window.productionSettings().registryDir = registryDir.path();
        connectToSimulator(window, sim, kTm40);
        QTRY_VERIFY(window.form()->printLabelButton->isEnabled());

        window.form()->printLabelButton->click();
        for (const auto& shown : MessagePresenter::recorded())
            QVERIFY2(shown.kind != MessagePresenter::Kind::Critical, qPrintable(shown.text));

        const QStringList pdfs = cups.waitForPdfs(4, kJobsMs);
        QVERIFY2(
            pdfs.size() == 4,
            qPrintable(
                QStringLiteral("%1 of 4 PDFs came out:\n%2").arg(pdfs.size()).arg(cups.logTail())));
        for (const QString& pdf : pdfs) {
            QTemporaryDir scratch;
            QVERIFY(scratch.isValid());
            pages->append(readPdf(pdf, scratch.path()));
            QVERIFY2(pages->last().error.isEmpty(), qPrintable(pages->last().error));
        }
        QCOMPARE(cups.newPdfs(), QStringList()); // nothing more than the four
    }

private slots:
    void initTestCase() {
        const QString reason = CupsFixture::unavailableReason();
        if (!reason.isEmpty()) {
            // CI runs as root: there the print tests must run, not vanish.
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable(QStringLiteral("CI is set but ") + reason));
            QSKIP(qPrintable(reason));
        }
        QVERIFY(registryDir.isValid());
        QVERIFY(!OrvoResources::registerLabelFont().isEmpty());
        QVERIFY2(cups.start(), qPrintable(cups.errorString()));
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
    }

    // Two TM-40s one after the other: three front labels without a QR code
    // and the information label whose QR carries the IMEI and the catalogue
    // number, each on a 31 x 31 mm page; registry lines 1 and 2.
    void twoDevicesOnTheLine() {
        const QStringList imeis{kFirstImei, kSecondImei};
        for (int device = 0; device < imeis.size(); ++device) {
            MessagePresenter::clearRecorded();
            QList<Page> pages;
            printDevice(uint32_t(device + 1), &pages);
            if (QTest::currentTestFailed())
                return;
            for (int i = 0; i < pages.size(); ++i) {
                const Page& page = pages.at(i);
                QCOMPARE(page.pages, 1);
                const QString size = QStringLiteral("page %1: %2 x %3 mm")
                                         .arg(i + 1)
                                         .arg(page.sizeMm.width(), 0, 'f', 2)
                                         .arg(page.sizeMm.height(), 0, 'f', 2);
                QVERIFY2(qAbs(page.sizeMm.width() - 31) < kPageToleranceMm, qPrintable(size));
                QVERIFY2(qAbs(page.sizeMm.height() - 31) < kPageToleranceMm, qPrintable(size));
                const QByteArray qr =
                    i < 3 ? QByteArray()
                          : (imeis.at(device) + QStringLiteral(", ") + kTm40Catalogue).toUtf8();
                QCOMPARE(page.qr, qr);
            }
            const QList<QStringList> records = registryRecords(registryDir.path());
            QCOMPARE(records.size(), device + 1);
            QCOMPARE(records.last().at(0), QString::number(device + 1));
            QCOMPARE(records.last().at(3), imeis.at(device));
        }
    }
};

ORVO_WIDGET_TEST_MAIN(TestProductionPrint)
#include "tst_productionprint.moc"
