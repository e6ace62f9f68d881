// The production page against the simulated device: which labels a device
// gets, when the flow refuses, and what goes into the registry.
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "exchangerequest.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "productionregistry.h"
#include "productionrun.h"
#include "registryrecords.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The same model codes as in tst_modellayout.cpp: 32 is TM-40 and 36 is WTR.
constexpr uint8_t kTm40 = 32;
constexpr uint8_t kWtr = 36;
// What the simulated device with seed 1 reports, written down here from its
// documented start values rather than read back through the program.
const QString kImei = QStringLiteral("865321040107919");
// The title that every refusal in this file must carry, compared as the source-language text
// without translation.
const QString kStopped = QString::fromUtf8("Печать этикетки остановлена");

// Looks the text up in the ProductionRun context, so the expectations follow whatever translation
// the window loaded. A text with no translation comes back unchanged.
QString runText(const char* text) {
    return QCoreApplication::translate("ProductionRun", text);
}

// What the label sink keeps of each accepted job: the kind, the encoded content, the caption and
// the page size taken from the job's settings.
struct Recorded {
    LabelJob::Kind kind;
    QString content;
    QString caption;
    QSizeF page;
};

} // namespace

// Each test connects a production-mode window to a fresh simulator, sends labels into the jobs
// list instead of a printer, and checks the jobs, the critical messages and the registry files.
class TestProductionFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<DeviceSimulator> sim;
    // Reset before sim in cleanup, the reverse of the order they are made in connectWindow.
    std::unique_ptr<MainWindow> window;
    // One directory for the whole test case. init empties and recreates it, so each test sees only
    // its own registry lines.
    QTemporaryDir registryDir;
    QList<Recorded> jobs;
    // Compared with jobs.size() when a job arrives. With 1, the first job is recorded and the
    // second is refused. With -1 no job is refused, because the size is never negative.
    int failAtJob = -1; // the printer refuses this job (0-based)

    // Builds options from the model and a simulator answer delay, then passes them to the full
    // overload.
    void connectWindow(uint8_t model, FrameTimings timings = simulatorTimings(),
                       int latencyMs = 0) {
        SimulatorOptions o;
        o.model = model;
        o.latencyMs = latencyMs;
        connectWindow(o, timings);
    }
    // Starts the simulator, makes a production-mode window with a printer name and the temporary
    // registry, sends labels into jobs, then waits until printing is enabled, which happens only
    // once this connection's state was read.
    void connectWindow(const SimulatorOptions& o, FrameTimings timings = simulatorTimings()) {
        const uint8_t model = o.model;
        sim = std::make_unique<DeviceSimulator>(o);
        QVERIFY(sim->start());
        window = std::make_unique<MainWindow>(nullptr, timings);
        window->setProductionMode(true);
        ProductionSettings& settings = window->productionSettings();
        settings.printerName = QStringLiteral("label-printer");
        settings.registryDir = registryDir.path();
        // Returning false with an error makes the run stop. The refused job is not appended, so
        // jobs.size() is the number of labels printed before it.
        window->productionRun().setLabelSink([this](const LabelJob& job, QString* error) {
            if (jobs.size() == failAtJob) {
                *error = QStringLiteral("paper jam");
                return false;
            }
            jobs.append({job.kind, job.content, job.caption, job.settings.pageSize});
            return true;
        });
        connectToSimulator(*window, *sim, model);
        QTRY_VERIFY(window->form()->printLabelButton->isEnabled());
    }

    // Messages are only recorded, not shown, because init puts the presenter in record-only mode
    // answering Ok. This keeps only the critical ones.
    QList<MessagePresenter::Shown> criticals() const {
        QList<MessagePresenter::Shown> found;
        for (const auto& shown : MessagePresenter::recorded())
            if (shown.kind == MessagePresenter::Kind::Critical)
                found.append(shown);
        return found;
    }

private slots:
    // Every test writes into this directory, so the case stops here if it could not be made.
    void initTestCase() { QVERIFY(registryDir.isValid()); }
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::clearRecorded();
        jobs.clear();
        failAtJob = -1;
        // Removing and recreating the directory clears the registry lines of the previous test.
        QDir(registryDir.path()).removeRecursively();
        QDir().mkpath(registryDir.path());
    }
    // Runs after each test, including failed ones, so no connection outlives its test.
    void cleanup() {
        window.reset();
        sim.reset();
    }

    // Three front labels and the information label, then one registry line
    // with the device page's texts.
    void deviceGetsItsLabelsAndOneRegistryLine() {
        connectWindow(kTm40);
        window->form()->printLabelButton->click();
        QCOMPARE(criticals().size(), 0);
        // Three front labels and one information label. Front labels are 31 by 31; the information
        // label's caption comes from the device page.
        QCOMPARE(jobs.size(), 4);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(jobs.at(i).kind, LabelJob::Kind::Front);
            QCOMPARE(jobs.at(i).content, kImei);
            QCOMPARE(jobs.at(i).page, QSizeF(31, 31));
        }
        QCOMPARE(jobs.at(3).kind, LabelJob::Kind::Devinfo);
        QCOMPARE(jobs.at(3).content, kImei);
        QCOMPARE(jobs.at(3).caption, QStringLiteral("TM-40 fw 2.4.1 (simulated)"));
        // One registry line for one device. Field 0 is the running number, field 3 the IMEI and
        // field 5 the value the water-meter label also shows as its ICCID.
        const QList<QStringList> records = registryRecords(registryDir.path());
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).at(0), QStringLiteral("1"));
        QCOMPARE(records.at(0).at(3), kImei);
        QCOMPARE(records.at(0).at(5), QStringLiteral("8970199000000107919"));
    }

    // Each refusal names its reason, prints nothing after it and records
    // nothing.
    void refusals_data() {
        QTest::addColumn<QByteArray>("imei");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("printed");
        const QString badImei = QString::fromUtf8("IMEI не считан или некорректный!");
        // Three bad IMEIs: fifteen zeros, one digit short, and letters O among the digits. Each is
        // refused before any label, so printed is 0.
        QTest::newRow("fifteen zeros")
            << QByteArray("000000000000000") << "printer" << -1 << badImei << 0;
        QTest::newRow("fourteen digits")
            << QByteArray("86532104010791") << "printer" << -1 << badImei << 0;
        QTest::newRow("fifteen, not digits")
            << QByteArray("86532104O1O7919") << "printer" << -1 << badImei << 0;
        // An empty printer name is refused before the first job.
        QTest::newRow("no printer chosen")
            << QByteArray() << QString() << -1
            << QString::fromUtf8("Не заданы настройки принтера для печати этикеток") << 0;
        // translated once the window has loaded the translation
        QTest::newRow("second front label fails")
            << QByteArray() << "printer" << 1 << QStringLiteral("The label was not printed: %1")
            << 1;
        // Failing job 3 lets the three front labels through and stops at the information label, so
        // printed is 3.
        QTest::newRow("information label fails")
            << QByteArray() << "printer" << 3 << QStringLiteral("The label was not printed: %1")
            << 3;
    }
    void refusals() {
        QFETCH(QByteArray, imei);
        QFETCH(QString, printer);
        QFETCH(int, failAt);
        QFETCH(QString, text);
        QFETCH(int, printed);
        connectWindow(kTm40);
        // An empty imei keeps the simulator's own value, so only the printer and sink rows decide
        // those cases.
        if (!imei.isEmpty()) {
            // the device reports it; the next state poll brings it in
            sim->device().setValue(0x428, imei.leftJustified(18, '\0'));
            QTRY_COMPARE(window->form()->ImeiLabel->text(), QString::fromLatin1(imei));
        }
        // Set after connecting, so the "no printer chosen" row overwrites the name connectWindow
        // gave.
        window->productionSettings().printerName = printer;
        failAtJob = failAt;
        window->form()->printLabelButton->click();
        QCOMPARE(jobs.size(), printed);
        const auto shown = criticals();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, kStopped);
        // Printer failures are translated and take the sink's error as %1. Without a translation,
        // row one expects "The label was not printed: paper jam". The other texts are compared as
        // given.
        if (failAt >= 0)
            text = runText(text.toUtf8().constData()).arg(QStringLiteral("paper jam"));
        QCOMPARE(shown.at(0).text, text);
        // A refusal at any step, even after labels were printed, leaves the registry empty.
        QVERIFY(registryRecords(registryDir.path()).isEmpty());
    }

    // After a device goes, its store must not label the next one: printing
    // waits for the new connection's state, and the button comes back then.
    void nextDeviceWaitsForItsOwnState() {
        connectWindow(kTm40);
        window->form()->DisconnectFromDeviceBtn->click();
        QTRY_VERIFY(!window->connection().isConnected());
        QVERIFY(!window->form()->printLabelButton->isEnabled());
        // Called directly because the button is disabled, to show that the run itself refuses
        // while no state of this connection has been read.
        window->printLabel();
        QCOMPARE(jobs.size(), 0);
        QCOMPARE(criticals().size(), 1);
        QCOMPARE(criticals().at(0).text,
                 runText("The device's state has not been read since it was connected. Wait "
                         "for the state and print again."));
        QVERIFY(registryRecords(registryDir.path()).isEmpty());

        // Reconnecting to the same simulator; the button is enabled again only after the new state
        // arrives.
        window->form()->ConnectToDeviceBtn->click();
        QTRY_VERIFY(window->connection().isConnected());
        QTRY_VERIFY(window->form()->printLabelButton->isEnabled());
        window->form()->printLabelButton->click();
        QCOMPARE(jobs.size(), 4);
    }

    // Without "print labels" the button is off and a print does nothing.
    void unticketedPrintsNothing() {
        connectWindow(kTm40);
        window->form()->needToPrint->setChecked(false);
        QVERIFY(!window->form()->printLabelButton->isEnabled());
        // Called directly too. With printing unticked it must neither print nor record any
        // message, not even a refusal.
        window->printLabelWithoutTests();
        QCOMPARE(jobs.size(), 0);
        QCOMPARE(MessagePresenter::recorded().size(), 0);
    }

    // The water meter's labels carry its network settings read just now; it
    // is not registered, and the short read does not arm Apply.
    void waterMeterLabels() {
        connectWindow(kWtr);
        // Set after connecting. The print reads the settings at that moment, so the login,
        // password and port on the labels come from these values.
        sim->device().setValue(0x07E, QByteArray("meter").leftJustified(51, '\0'));
        sim->device().setValue(0x07F, QByteArray("s3cret").leftJustified(51, '\0'));
        sim->device().setValue(0x043, QByteArray("8883").leftJustified(7, '\0'));
        // Stays false after the print as well: reading settings for the label does not make them
        // count as loaded for Apply.
        QVERIFY(!window->settingsPresent());
        window->form()->printLabelButton->click();
        QCOMPARE(criticals().size(), 0);
        const QString qr = QStringLiteral("IMEI=865321040107919\n"
                                          "ICCID=8970199000000107919\n"
                                          "IP=mqtt.example.net\n"
                                          "port=8883\n"
                                          "topic=orvo/865321040107919\n"
                                          "login=meter\n"
                                          "password=s3cret");
        // Two jobs and no front labels. Both carry the same text, and the first is printed on a 29
        // by 20 page.
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs.at(0).kind, LabelJob::Kind::WtrDevinfo);
        QCOMPARE(jobs.at(0).content, qr);
        QCOMPARE(jobs.at(0).page, QSizeF(29, 20));
        QCOMPARE(jobs.at(1).kind, LabelJob::Kind::Devinfo);
        QCOMPARE(jobs.at(1).content, qr);
        QVERIFY(!window->settingsPresent());
        QVERIFY(registryRecords(registryDir.path()).isEmpty());
    }

    void waterMeterRefusals_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        // Each row blanks one value by its id: 0x044 the topic, 0x043 the port, 0x429 the ICCID,
        // as the row names say.
        QTest::newRow("empty topic") << 0x044 << QByteArray(51, '\0')
                                     << QString::fromUtf8("topic не считан или некорректный!");
        // Four zero digits padded with three NULs to seven bytes still count as no port.
        QTest::newRow("port of zeros") << 0x043 << QByteArray("0000\0\0\0", 7)
                                       << QString::fromUtf8("port не считан или некорректный!");
        QTest::newRow("no ICCID") << 0x429 << QByteArray(21, '\0')
                                  << QString::fromUtf8("ICCID не считан или некорректный!");
    }
    // One blanked value is enough to stop the run before the first job, with the refusal title and
    // that value's own text.
    void waterMeterRefusals() {
        QFETCH(int, id);
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        connectWindow(kWtr);
        sim->device().setValue(uint16_t(id), value);
        window->form()->printLabelButton->click();
        QCOMPARE(jobs.size(), 0);
        QCOMPARE(criticals().size(), 1);
        QCOMPARE(criticals().at(0).title, kStopped);
        QCOMPARE(criticals().at(0).text, text);
    }

    // A meter whose settings do not come in time gets no label.
    void waterMeterReadTimeout() {
        // The simulator answers 100 ms late, five times the 20 ms settings-read limit, so the read
        // runs out before any answer arrives.
        FrameTimings timings = simulatorTimings(60000);
        timings.production.settingsReadMs = 20;
        connectWindow(kWtr, timings, 100);
        window->form()->printLabelButton->click();
        QCOMPARE(jobs.size(), 0);
        QCOMPARE(criticals().size(), 1);
        QCOMPARE(criticals().at(0).text, QString::fromUtf8("Таймаут считывания настроек!"));
        // A read that timed out leaves no settings behind.
        QVERIFY(!window->settingsPresent());
    }

    // The device's own report decides: a pass prints the labels at once, a
    // failure names its checks and prints nothing.
    void selfTest_data() {
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("labels");
        // A pass prints all four labels; a failure prints none.
        QTest::newRow("passed") << QStringList() << "Self-test PASSED" << 4;
        QTest::newRow("SIM card missing") << QStringList{"sim"} << "Self-test FAILED: %1" << 0;
        QTest::newRow("supply and radio")
            << QStringList{"supply", "radio"} << "Self-test FAILED: %1" << 0;
    }
    void selfTest() {
        QFETCH(QStringList, failures);
        QFETCH(QString, verdict);
        QFETCH(int, labels);
        SimulatorOptions o;
        o.model = kTm40;
        o.selfTestFailures = failures;
        o.selfTestLineMs = 5;
        connectWindow(o);
        Ui::MainWindow& f = *window->form();
        f.startTestsButton->click();
        const ProductionRun& run = window->productionRun();
        // A bound only: a loaded machine may take a while over the report.
        QTRY_VERIFY_WITH_TIMEOUT(run.report().status() == SelfTestReport::Status::Passed ||
                                     run.report().status() == SelfTestReport::Status::Failed,
                                 15000);
        QCOMPARE(run.report().model(), QStringLiteral("TM-40"));
        // For failures the %1 gets the names joined with a comma and a space, for example "supply,
        // radio" in the third row.
        QString expected = runText(verdict.toUtf8().constData());
        if (!failures.isEmpty())
            expected = expected.arg(failures.join(QStringLiteral(", ")));
        QCOMPARE(f.testResultLabel->text(), expected);
        QVERIFY(f.testChecksList->count() >= 5);
        int failedRows = 0;
        for (int i = 0; i < f.testChecksList->count(); ++i)
            if (f.testChecksList->item(i)->text().startsWith(runText("FAILED: %1 %2").left(6)))
                ++failedRows;
        QCOMPARE(failedRows, failures.size());
        QCOMPARE(jobs.size(), labels);
        // One registry line only when labels were printed, so a failed self-test records nothing.
        QCOMPARE(registryRecords(registryDir.path()).size(), labels ? 1 : 0);
        QCOMPARE(criticals().size(), 0);
    }

    // A device that takes the command and never reports gets it six more
    // times, then the operator is told.
    void silentDeviceIsAskedAgainThenReported() {
        SimulatorOptions o;
        o.model = kTm40;
        o.selfTestSilent = true;
        FrameTimings timings = simulatorTimings();
        // A 30 ms start time so the repeats finish well within the 10 s bound.
        timings.production.testStartMs = 30;
        connectWindow(o, timings);
        // Counts the test commands the simulator received: the first send plus each repeat.
        const auto sent = [this] {
            return sim->device().commandsReceived().count(CmdProductionTest);
        };
        window->form()->startTestsButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(criticals().size(), 1, 10000);
        QCOMPARE(criticals().at(0).title, runText("Error"));
        QCOMPARE(criticals().at(0).text, runText("Device answer timeout"));
        // Waited for separately because the time-out message can come before the last repeat is
        // counted.
        QTRY_COMPARE(sent(), 1 + ProductionRun::kMaxTestAttempts);
        // 200 ms of quiet shows that the sending stops at the limit and no second message follows.
        QTest::qWait(200);
        QCOMPARE(sent(), 1 + ProductionRun::kMaxTestAttempts);
        QCOMPARE(criticals().size(), 1);
    }

    // A test cut short by a pulled cable is shown as such; no time-out
    // message follows for a device that is gone.
    void disconnectDuringTest() {
        SimulatorOptions o;
        o.model = kTm40;
        o.selfTestLineMs = 400;
        FrameTimings timings = simulatorTimings();
        timings.production.testAnswerMs = 300;
        connectWindow(o, timings);
        window->form()->startTestsButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(window->productionRun().report().status(),
                                  SelfTestReport::Status::Running, 15000);
        window->form()->DisconnectFromDeviceBtn->click();
        QTRY_VERIFY(!window->connection().isConnected());
        // Longer than testAnswerMs, so a time-out message would have been recorded by now if the
        // disconnect did not cancel it.
        QTest::qWait(600);
        QCOMPARE(criticals().size(), 0);
        QCOMPARE(window->form()->testResultLabel->text(),
                 runText("Self-test interrupted: the device was disconnected."));
    }

    // No simulator and no connection. startTests must refuse at once with a critical message in
    // the source language.
    void startWithoutDevice() {
        window = std::make_unique<MainWindow>(nullptr, simulatorTimings());
        window->startTests();
        QCOMPARE(criticals().size(), 1);
        QCOMPARE(criticals().at(0).title, QString::fromUtf8("Ошибка"));
        QCOMPARE(
            criticals().at(0).text,
            QString::fromUtf8("Чтобы начать тестирование выполните соединение с устройством!"));
    }
};

ORVO_WIDGET_TEST_MAIN(TestProductionFlow)
#include "tst_productionflow.moc"
