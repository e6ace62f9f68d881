// The 1-Wire sensors from the window against the simulated device: the order
// is offered once the state was read, OK writes it to the device and the
// temperatures and thresholds follow, Cancel sends nothing; the thresholds
// dialog refills the form.
#include "devicesimulator.h"
#include "linkframe.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "onewiresensorsdialog.h"
#include "onewiresensorsmodel.h"
#include "onewiresensorssettings.h"
#include "onewiresettingstable.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QSpinBox>
#include <QtTest>

using namespace SettingsTable;

namespace {

constexpr uint8_t kTm50 = 34;
constexpr uint16_t kOrder = 0x482;

// Single writes of the order list the device received since `from` (after
// the code: a 32-bit request counter, then the identifier).
int orderWritesSince(const DeviceSimulator& sim, int from) {
    int writes = 0;
    const QList<QByteArray>& frames = sim.receivedFrames();
    for (int i = from; i < frames.size(); ++i) {
        const QByteArray& f = frames.at(i);
        if (f.size() > 10 && uint8_t(f.at(3)) == LinkFrame::SetParamRequest &&
            uint8_t(f.at(8)) == (kOrder & 0xFF) && uint8_t(f.at(9)) == (kOrder >> 8))
            ++writes;
    }
    return writes;
}

} // namespace

class TestOneWireFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<DeviceSimulator> sim;
    std::unique_ptr<MainWindow> window;

    void connectWindow(const QList<uint8_t>& order) {
        SimulatorOptions o;
        o.model = kTm50;
        o.oneWireOrder = order;
        sim = std::make_unique<DeviceSimulator>(o);
        QVERIFY(sim->start());
        window = std::make_unique<MainWindow>(nullptr, simulatorTimings(200));
        QVERIFY(!window->form()->editOneWireSensors->isEnabled());
        connectToSimulator(*window, *sim, kTm50);
        // the sensors are managed while the line is on
        window->form()->ext1WireEnable->setChecked(true);
    }

private slots:
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::clearRecorded();
    }
    void cleanup() {
        window.reset();
        sim.reset();
    }

    // The dialog starts from the device's own list: not before this
    // connection's state was read, and not after the device is gone.
    void orderIsOfferedOnceTheStateWasRead() {
        connectWindow({2, 0, 1});
        if (QTest::currentTestFailed())
            return;
        Ui::MainWindow& f = *window->form();
        QTRY_VERIFY_WITH_TIMEOUT(f.editOneWireSensors->isEnabled(), 10000);
        QCOMPARE(valueBytes(kOrder).toHex(), QByteArray("020001ffffffffffffff"));
        f.DisconnectFromDeviceBtn->click();
        QTRY_VERIFY(!f.editOneWireSensors->isEnabled());
    }

    void orderDialog_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("from");           // row moved to the end
        QTest::addColumn<QByteArray>("device");  // the device's list afterwards
        QTest::addColumn<QString>("firstPlace"); // temperature shown at place 1
        QTest::newRow("OK, first to the end")
            << true << 0 << QByteArray("000102ffffffffffffff") << QStringLiteral("21.5");
        QTest::newRow("OK, middle to the end")
            << true << 1 << QByteArray("020100ffffffffffffff") << QStringLiteral("-7.0");
        QTest::newRow("Cancel") << false << 0 << QByteArray("020001ffffffffffffff")
                                << QStringLiteral("-7.0");
    }
    void orderDialog() {
        QFETCH(bool, accept);
        QFETCH(int, from);
        QFETCH(QByteArray, device);
        QFETCH(QString, firstPlace);
        connectWindow({2, 0, 1});
        if (QTest::currentTestFailed())
            return;
        Ui::MainWindow& f = *window->form();
        QTRY_VERIFY_WITH_TIMEOUT(f.editOneWireSensors->isEnabled(), 10000);
        QTRY_COMPARE(f.KM1Temperature1->text(), QStringLiteral("-7.0"));
        const int frames = sim->receivedFrames().size();
        QStringList listed;
        MessagePresenter::queueDialog([&](QDialog* d) {
            auto* dialog = qobject_cast<OneWireSensorsDialog*>(d);
            OneWireSensorsModel& model = dialog->model();
            for (int r = 0; r < model.rowCount(); ++r)
                listed.append(model.index(r, 0).data().toString() + QLatin1Char('=') +
                              model.index(r, 1).data().toString());
            model.moveRows(QModelIndex(), from, 1, QModelIndex(), model.rowCount());
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        f.editOneWireSensors->click();
        const auto sensor = [](int n) {
            return QCoreApplication::translate("OneWireSensorsModel", "Sensor %1").arg(n);
        };
        QCOMPARE(listed, (QStringList{sensor(3) + "=-7", sensor(1) + "=21.5", sensor(2) + "=4"}));
        if (!accept) {
            QTest::qWait(600);
            QCOMPARE(orderWritesSince(*sim, frames), 0);
            QCOMPARE(sim->device().value(kOrder).toHex(), device);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(sim->device().value(kOrder).toHex(), device, 10000);
        QCOMPARE(orderWritesSince(*sim, frames), 1);
        QTRY_COMPARE(f.KM1Temperature1->text(), firstPlace);
        // the thresholds rows follow their sensors to the new places
        QCOMPARE(window->oneWireTable().sensorOfRow(0), int(QByteArray::fromHex(device).at(0)));
    }

    // The thresholds dialog writes on OK only, and the form shows the store
    // either way; the polling period follows whether any mode is on.
    void thresholdsDialogRefillsTheForm() {
        MainWindow w;
        Ui::MainWindow& f = *w.form();
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(int(kTm50)));
        std::memcpy(valueOf(kOrder), "\x01\x00\xff\xff\xff\xff\xff\xff\xff\xff", 10);
        std::memset(valueOf(0x0FA), 0, 40);
        w.ChangeFrontendSettings();
        f.ext1WireEnable->setChecked(true);
        QVERIFY(!f.oneWirePeriod->isEnabled());
        for (const bool accept : {false, true}) {
            MessagePresenter::queueDialog([&](QDialog* d) {
                auto* dialog = qobject_cast<OneWireSensorsSettings*>(d);
                dialog->modeBox(0)->setCurrentIndex(1);
                dialog->upperBox(0)->setValue(-10);
                dialog->lowerBox(0)->setValue(-30);
                if (accept)
                    dialog->accept();
                return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            f.OneWireThresholdSettings->click();
            // row 0 is sensor 1: bytes 4-7
            QCOMPARE(valueBytes(0x0FA).mid(4, 4).toHex(),
                     accept ? QByteArray("f6e20001") : QByteArray("00000000"));
            QCOMPARE(w.oneWireTable().lowerBox(0)->value(), accept ? -30 : 0);
            QCOMPARE(f.oneWirePeriod->isEnabled(), accept);
        }
    }
};

ORVO_WIDGET_TEST_MAIN(TestOneWireFlow)
#include "tst_onewireflow.moc"
