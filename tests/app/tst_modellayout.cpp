// The per-model layout over all twelve model codes, checked against an
// expectation written out per model (not derived from the layout table).
#include "inputssettingswidget.h"
#include "mainwindow.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QtTest>

namespace {

// Widgets shown by default; every other checked widget starts hidden.
const QStringList kShownByDefault{"OneWireSettingsButton",
                                  "DeviceButton",
                                  "itfSelectSetting",
                                  "OneWireGroupBox",
                                  "batteryStates",
                                  "hallSensor",
                                  "hallSettings",
                                  "AddbbDataButton",
                                  "temperatureWidget",
                                  "bandCheckBox0",
                                  "dnsSettingsGroup",
                                  "settingsVMQTTGroup",
                                  "modbusUse8V",
                                  "label_72",
                                  "modbusWarmUp",
                                  "KM2_BandConfigWidget",
                                  "AnswerTimeoutBox",
                                  "label_62",
                                  "RegisterButton",
                                  "editOneWireSensors",
                                  "addAllSesorsButton",
                                  "addOneSesorsButton",
                                  "label_95",
                                  "distanceLabel",
                                  "label_98"};
// Widgets that start hidden. Only names in this list and in kShownByDefault are checked by
// layoutPerModel, and each must exist in the window, or the QVERIFY2 on its lookup fails with the
// missing name.
const QStringList kHiddenByDefault{"ModBusSettingsButton",
                                   "pulseCounts12",
                                   "pulseCounts34",
                                   "pulseCounts56",
                                   "Uspd4States",
                                   "Uspd3States",
                                   "Uspd2Settings",
                                   "Uspd2Settings2",
                                   "powerStates",
                                   "commandsGroupBox",
                                   "tidalGroup",
                                   "deviceCom",
                                   "modbusSettings",
                                   "km2states",
                                   "resistanceControl",
                                   "extSensorGroup",
                                   "wtrStatesWidget",
                                   "hardwareVersionWidget",
                                   "Activate8vCheckBox",
                                   "priorityModeWdg",
                                   "serverTxScheduleGroup",
                                   "serverCollectScheduleGroup",
                                   "transmissionPeriodWidget",
                                   "colPeriodWidget",
                                   "colWhenOutWdg",
                                   "bolidSettingsGroup",
                                   "inputsSettingsGroup",
                                   "sonarSettings",
                                   "tm60set",
                                   "calModeBtn",
                                   "resetDataBtn",
                                   "formPackBtn",
                                   "resetBlockButton"};

// Widgets each family shows besides the defaults. The revision-2 rows add kRevision2 to these
// lists, and each row writes out its own hidden list.
const QStringList kTm40Shown{"pulseCounts12",         "pulseCounts34",
                             "pulseCounts56",         "Uspd2Settings2",
                             "serverTxScheduleGroup", "serverCollectScheduleGroup",
                             "inputsSettingsGroup"};
const QStringList kTm50Shown{"pulseCounts12",         "Uspd3States",
                             "Uspd2Settings2",        "extSensorGroup",
                             "serverTxScheduleGroup", "serverCollectScheduleGroup",
                             "inputsSettingsGroup"};
// Of the lists here, only the TM-60 and TM-80 lists show ModBusSettingsButton. For every other
// row, a test that needs the Modbus page has to choose TM-60 or TM-80 first.
const QStringList kTm60Shown{"ModBusSettingsButton",  "pulseCounts12",
                             "Uspd2Settings",         "Uspd2Settings2",
                             "powerStates",           "Activate8vCheckBox",
                             "serverTxScheduleGroup", "serverCollectScheduleGroup",
                             "inputsSettingsGroup",   "tm60set"};
const QStringList kTm70Shown{"pulseCounts12",         "Uspd4States",
                             "Uspd2Settings2",        "resistanceControl",
                             "serverTxScheduleGroup", "serverCollectScheduleGroup",
                             "inputsSettingsGroup"};
// Shared unchanged by code 29 and the unlisted code 65, so the two must lay out the same.
const QStringList kTm80Shown{"ModBusSettingsButton",
                             "pulseCounts12",
                             "Uspd2Settings",
                             "Uspd2Settings2",
                             "km2states",
                             "serverTxScheduleGroup",
                             "serverCollectScheduleGroup",
                             "inputsSettingsGroup"};
// Default-shown widgets that both TM-80 rows hide. In layoutPerModel the hidden list wins over
// kShownByDefault, so for example hallSensor must end up hidden.
const QStringList kTm80Hidden{"itfSelectSetting", "hallSensor",   "hallSettings",     "modbusUse8V",
                              "label_72",         "modbusWarmUp", "AnswerTimeoutBox", "label_62"};
// Unlike the TM lists, WTR's list has no server schedule groups and no inputs group, so those stay
// hidden by default.
const QStringList kWtrShown{"commandsGroupBox",
                            "tidalGroup",
                            "deviceCom",
                            "wtrStatesWidget",
                            "hardwareVersionWidget",
                            "transmissionPeriodWidget",
                            "colPeriodWidget"};
// Default-shown widgets that WTR hides, including the MQTT settings group.
const QStringList kWtrHidden{"OneWireGroupBox", "hallSensor", "hallSettings", "settingsVMQTTGroup"};
// Added to the shown list of every r2 row except TM-80 r2, and also of TM-60 GSM (code 56).
const QStringList kRevision2{"priorityModeWdg"};

} // namespace

// Drives the window through both ways a model is set, the device report and the model list, and
// checks the visible widgets, the spin box limits, the inputs editor and which page stays open.
class TestModelLayout : public QObject {
    Q_OBJECT
private slots:
    // Each row lists only the differences from the defaults. The expected state of a widget is
    // computed in layoutPerModel from the defaults plus the row's two lists.
    void layoutPerModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("shown");  // besides the default
        QTest::addColumn<QStringList>("hidden"); // besides the default
        // The maximum of qosSpinBox. Only the r2 rows of TM-40, TM-50 and TM-60 expect 1; all
        // other rows expect 2, including TM-60 GSM and TM-70 r2.
        QTest::addColumn<int>("qosMaximum");
        QTest::addColumn<int>("inputCount"); // -1: the editor keeps what it had before
        QTest::addColumn<bool>("inputButtons");
        // Default-shown widgets that the r2 rows of TM-40, TM-50 and TM-60 hide. TM-60 GSM hides
        // only the first of the two, and TM-70 r2 hides neither.
        const QStringList r2Bands{"bandCheckBox0", "dnsSettingsGroup"};
        // Code 32 is one of two rows expecting six inputs (the other is code 61), and it hides the
        // default-shown 1-Wire button and group.
        QTest::newRow("TM-40") << 32 << kTm40Shown
                               << QStringList{"OneWireSettingsButton", "OneWireGroupBox"} << 2 << 6
                               << false;
        // Same inputs as TM-40 but with qos maximum 1 and the counter buttons enabled. Enabled
        // buttons are expected only on the r2 rows of TM-40, TM-50 and TM-60.
        QTest::newRow("TM-40 r2") << 61 << kTm40Shown + kRevision2
                                  << QStringList{"OneWireSettingsButton", "OneWireGroupBox"} +
                                         r2Bands
                                  << 1 << 6 << true;
        // TM-50 hides the three distance labels that every other row shows.
        QTest::newRow("TM-50") << 34 << kTm50Shown
                               << QStringList{"label_95", "distanceLabel", "label_98"} << 2 << 2
                               << false;
        QTest::newRow("TM-50 r2") << 62 << kTm50Shown + kRevision2
                                  << QStringList{"label_95", "distanceLabel", "label_98"} + r2Bands
                                  << 1 << 2 << true;
        // TM-60 keeps the default layout except the battery states.
        QTest::newRow("TM-60") << 33 << kTm60Shown << QStringList{"batteryStates"} << 2 << 2
                               << false;
        // Code 56 gets the revision-2 widget but keeps qos maximum 2 and disabled counter buttons,
        // and it hides only bandCheckBox0 of the r2 pair.
        QTest::newRow("TM-60 GSM")
            << 56 << kTm60Shown + kRevision2 << QStringList{"batteryStates", "bandCheckBox0"} << 2
            << 2 << false;
        QTest::newRow("TM-60 r2") << 63 << kTm60Shown + kRevision2
                                  << QStringList{"batteryStates"} + r2Bands << 1 << 2 << true;
        // An empty hidden list: every default-shown widget must stay shown for code 35.
        QTest::newRow("TM-70") << 35 << kTm70Shown << QStringList{} << 2 << 2 << false;
        // Code 64 differs from TM-70 only by priorityModeWdg. Its qos maximum and buttons stay as
        // on TM-70.
        QTest::newRow("TM-70 r2") << 64 << kTm70Shown + kRevision2 << QStringList{} << 2 << 2
                                  << false;
        QTest::newRow("TM-80") << 29 << kTm80Shown << kTm80Hidden << 2 << 2 << false;
        // Code 65 is absent from the model list (see unlistedModelIsShownAsItIs), yet
        // DeviceConnected must still give it the full TM-80 layout.
        QTest::newRow("TM-80 r2 (not in the list)")
            << 65 << kTm80Shown << kTm80Hidden << 2 << 2 << false;
        // -1 for the input count: WTR must leave the inputs editor with the count it had from the
        // TM-40 start.
        QTest::newRow("WTR") << 36 << kWtrShown << kWtrHidden << 2 << -1 << false;
        // A code no family knows: every checked widget keeps its default state, qos maximum 2 and
        // the input count unchanged.
        QTest::newRow("unknown code 99")
            << 99 << QStringList{} << QStringList{} << 2 << -1 << false;
    }
    // One window per row. It applies the reported model, then compares every checked widget, the
    // spin box limit, the inputs editor and the six counter buttons with the row.
    void layoutPerModel() {
        QFETCH(int, model);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(int, qosMaximum);
        QFETCH(int, inputCount);
        QFETCH(bool, inputButtons);

        MainWindow window; // starts as TM-40
        // Read before the model changes so that rows with -1 can check the count was left alone.
        const QVariant countBefore = window.form()->inputsSettingsGroup->property("inputCount");
        // The device reports its model: the path every model takes, listed or not.
        window.DeviceConnected(static_cast<EDeviceType>(model));
        // currentDeviceType is a global, not a window member. The comparison also proves that the
        // raw code is stored for codes outside the list, such as 99.
        QCOMPARE(int(currentDeviceType), model);

        QStringList wrong;
        // Mismatches are collected instead of failing at the first one, so one run names every
        // wrong widget. A widget is expected shown when it is default-shown or in the row's shown
        // list, unless the row's hidden list names it.
        for (const QString& name : kShownByDefault + kHiddenByDefault) {
            const bool expectShown =
                (kShownByDefault.contains(name) || shown.contains(name)) && !hidden.contains(name);
            auto* w = window.findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            // isHidden reads the widget's own hidden flag, so this works on a window that is never
            // shown. Equality with expectShown means the state is the opposite of the expectation.
            if (w->isHidden() == expectShown)
                wrong.append(name + (expectShown ? " should show" : " should hide"));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
        QCOMPARE(window.findChild<QSpinBox*>("qosSpinBox")->maximum(), qosMaximum);
        const QVariant count = window.form()->inputsSettingsGroup->property("inputCount");
        // Example: for WTR inputCount is -1, so the count must equal countBefore; for TM-40 it
        // must be 6.
        QCOMPARE(count.toInt(), inputCount < 0 ? countBefore.toInt() : inputCount);
        QCOMPARE(window.form()->inputsSettingsGroup->property("inputCountButtonsEnabled").toBool(),
                 inputButtons);
        // the inputs editor shows that many inputs, and the counters can be
        // set exactly on the models that take it
        int shownInputs = 0;
        // The number of input rows whose label is not hidden must match the inputCount property,
        // so the property and what the editor shows cannot drift apart.
        for (int i = 0; i < InputsSettingsWidget::kInputs; ++i)
            shownInputs += window.inputsWidget().row(i).label->isHidden() ? 0 : 1;
        QCOMPARE(shownInputs, count.toInt());
        // All six buttons from pulseSet1Button to pulseSet6Button follow inputButtons, even on
        // models showing only two inputs.
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pulseSet%1Button").arg(n))
                         ->isEnabled(),
                     inputButtons);
        // the port list's label follows the list
        QCOMPARE(window.form()->deviceComLabel->isHidden(), window.form()->deviceCom->isHidden());
    }

    // Choosing in the model combo box is the second path into a layout. Data 36 must apply the WTR
    // layout and rename the device button, and data 32 must hide the port list again.
    void choosingModelsInTheList() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        QVERIFY(f.deviceCom->isHidden());
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(36));
        QCOMPARE(int(currentDeviceType), 36);
        QVERIFY(!f.deviceCom->isHidden());
        QVERIFY(f.OneWireGroupBox->isHidden());
        QVERIFY(f.resetBlockButton->isHidden());
        QCOMPARE(f.DeviceButton->text(), QStringLiteral("Tidal Orvo WTR"));
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(32));
        QVERIFY(f.deviceCom->isHidden());
    }

    // A code missing from the combo box leaves it with no selection. The state label must still
    // name the model, by its model name for TM80r2 or by its number for 99.
    void unlistedModelIsShownAsItIs() {
        MainWindow window;
        window.DeviceConnected(EDeviceType::TM80r2);
        QCOMPARE(window.form()->DeviceModel->currentIndex(), -1);
        // Called directly so the label is refreshed without any state read.
        window.UpdateStateWidgets();
        QVERIFY(window.form()->DevModelLabel->text().contains(QStringLiteral("TM-80")));
        window.DeviceConnected(static_cast<EDeviceType>(99));
        window.UpdateStateWidgets();
        QVERIFY(window.form()->DevModelLabel->text().contains(QStringLiteral("99")));
    }

    // Which page stays open when the model changes: the Modbus page is left when the new model
    // lays it out differently, while the device page stays.
    void pageRuleOnModelChange() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(33));
        // The TM-60 Modbus page, reachable because code 33 shows the Modbus button.
        window.SetModBus();
        QCOMPARE(f.tabWidget->currentWidget(), f.modBusTab);
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(63));
        // the Modbus page may not exist for the new model: back to the settings
        QCOMPARE(f.tabWidget->currentWidget(), f.SettingsTab);
        // The navigation button is checked together with the page, so the two cannot disagree
        // after the switch.
        QVERIFY(f.SettingsButton->isChecked());
        window.SetModBus();
        // The same SetModBus call opens a different page once code 63 is chosen.
        QCOMPARE(f.tabWidget->currentWidget(), f.modBusExtTab); // TM-60 r2's extended page
        window.SetDevice();
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(35));
        // The device page survives the change to code 35, unlike the Modbus page above.
        QCOMPARE(f.tabWidget->currentWidget(), f.deviceTab);
    }
};

ORVO_WIDGET_TEST_MAIN(TestModelLayout)
#include "tst_modellayout.moc"
