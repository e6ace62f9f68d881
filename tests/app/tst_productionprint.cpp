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
#include "printedpdf.h"
#include "productionregistry.h"
#include "registryrecords.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr uint8_t kTm40 = 32;
// Bounds only, so that a broken scheduler cannot hang the run.
constexpr int kJobsMs = 120000;
constexpr double kPageToleranceMm = 0.5;

// What the simulated TM-40 reports with seeds 1 and 2 (its IMEI ends in its
// serial number 100000 + seed * 7919), and the TM-40's catalogue number,
// written down here rather than read back through the program.
const QString kFirstImei = QStringLiteral("865321040107919");
const QString kSecondImei = QStringLiteral("865321040115838");
const QString kTm40Catalogue = QStringLiteral("ORV.426431.040");

} // namespace

class TestProductionPrint : public QObject {
    Q_OBJECT

    CupsFixture cups;
    QTemporaryDir registryDir;

    // One device on the line: connect, wait for its state, press "Print
    // label", and read back the PDFs its labels became.
    void printDevice(uint32_t seed, QList<PrintedPdf>* pages) {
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
            pages->append(readPrintedPdf(pdf));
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
            QList<PrintedPdf> pages;
            printDevice(uint32_t(device + 1), &pages);
            if (QTest::currentTestFailed())
                return;
            for (int i = 0; i < pages.size(); ++i) {
                const PrintedPdf& page = pages.at(i);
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
