// The Modbus poll from the window against the simulated device: a poll
// button makes the device poll, and the next state read shows the registers
// the simulated slave answered and their values in each row's data format.
#include "devicesimulator.h"
#include "extendedmodbuswidget.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "modbusdataformat.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

constexpr uint8_t kTm60 = 33;
constexpr uint8_t kModbusPoll = 21;

using F = ModbusDataFormat::Code;

// The simulated slave's answer: the format each row is meant for and the
// value it then reads (see the simulator's notes).
struct Expected {
    F format;
    const char* value;
};
const Expected kExpected[10] = {
    {F::FloatABCD, "12.5"},     {F::LongABCD, "-2"},         {F::LongCDAB, "100000"},
    {F::LongBADC, "305419896"}, {F::LongDCBA, "-100"},       {F::FloatCDAB, "-0.75"},
    {F::FloatEFGH, "1.5"},      {F::DoubleABCDEFGH, "3.25"}, {F::DoubleHGFEDCBA, "-2.5"},
    {F::FloatDCBA, "100"},
};

QStringList shownValues(const ExtendedModbusWidget& table) {
    QStringList values;
    for (int r = 0; r < 10; ++r)
        values.append(table.row(r).value->text());
    return values;
}

QString shownBytes(const ExtendedModbusWidget::Row& row) {
    QString bytes;
    for (const QLineEdit* field : row.bytes)
        bytes += field->text();
    return bytes;
}

} // namespace

class TestModbusFlow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::clearRecorded();
    }

    void pollButtonShowsTheSlavesAnswer() {
        SimulatorOptions o;
        o.model = kTm60;
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, simulatorTimings(200));
        connectToSimulator(window, sim, kTm60);
        Ui::MainWindow& f = *window.form();
        ExtendedModbusWidget& table = window.modbusTable();
        f.ModBusSettingsButton->click();
        QCOMPARE(f.tabWidget->currentWidget(), f.modBusTab);
        f.extModbusEnable->setChecked(true);
        for (int r = 0; r < 10; ++r) {
            QComboBox* format = table.row(r).format;
            format->setCurrentIndex(format->findData(int(kExpected[r].format)));
        }
        // nothing polled yet: every register reads 0
        QTRY_COMPARE(shownValues(table).first(), QStringLiteral("0"));
        QCOMPARE(shownBytes(table.row(0)), QStringLiteral("0000000000000000"));

        f.modbusPollButton->click();
        QStringList expected;
        for (const Expected& e : kExpected)
            expected.append(QLatin1String(e.value));
        QTRY_COMPARE_WITH_TIMEOUT(shownValues(table), expected, 10000);
        QCOMPARE(shownBytes(table.row(0)), QStringLiteral("4148000000000000"));
        QCOMPARE(shownBytes(table.row(8)), QStringLiteral("00000000000004C0"));
        QCOMPARE(sim.device().commandsReceived().count(kModbusPoll), 1);

        // the other two poll buttons send the same command
        QVERIFY(!f.modbusPollMainButton->isHidden()); // shown with the Modbus pages
        f.modbusPollMainButton->click();
        f.modbusExtEnabled->setChecked(true);
        f.modbusExtPollButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(sim.device().commandsReceived().count(kModbusPoll), 3, 10000);
    }
};

ORVO_WIDGET_TEST_MAIN(TestModbusFlow)
#include "tst_modbusflow.moc"
