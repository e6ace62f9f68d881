// The 1-Wire editors: the ordering dialog and its model, the thresholds table
// on the form and the thresholds dialog, over the settings store.
#include "onewireorder.h"
#include "onewiresensorsdialog.h"
#include "onewiresensorsmodel.h"
#include "onewiresensorssettings.h"
#include "onewiresettingstable.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace SettingsTable;

namespace {

// Ten bytes, one per place. Each byte is a zero-based sensor number or ff for an empty place. All
// zero means the order is not reported yet.
constexpr uint16_t kOrder = 0x482;
// Two bytes per sensor, low byte first: signed tenths of a degree. In the data, 235 shows as
// "23.5", -2000 as "not added" and -1500 as "disconnected".
constexpr uint16_t kTemperatures = 0x40F;
// Four bytes per sensor: upper, lower, step, mode.
constexpr uint16_t kThresholds = 0x0FA;

// Copies exactly ten bytes, so the hex must give at least that many.
void putOrder(const QByteArray& hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::memcpy(valueOf(kOrder), bytes.constData(), 10);
}

// The cast through uint16_t keeps the two's complement bits, so -70 is stored as ba ff.
void putTemperature(int sensor, int16_t tenths) {
    uint8_t* t = valueOf(kTemperatures) + 2 * sensor;
    t[0] = uint8_t(tenths & 0xFF);
    t[1] = uint8_t(uint16_t(tenths) >> 8);
}

// Upper, lower, step, mode of one sensor's threshold record.
void putRecord(int sensor, int upper, int lower, int step, int mode) {
    // The first three bytes are signed, so -55 is stored as c9 and 125 as 7d.
    uint8_t* r = valueOf(kThresholds) + 4 * sensor;
    r[0] = uint8_t(int8_t(upper));
    r[1] = uint8_t(int8_t(lower));
    r[2] = uint8_t(int8_t(step));
    r[3] = uint8_t(mode);
}

QByteArray record(int sensor) {
    return valueBytes(kThresholds).mid(4 * sensor, 4);
}

QStringList column(const QAbstractItemModel& model, int c) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts.append(model.index(r, c).data().toString());
    return texts;
}

// What a view does for an internal move: drop the dragged row's data, then
// remove the row it came from.
void dragRow(OneWireSensorsModel& model, int from, int to) {
    // Both columns of the dragged row, as a view selects a whole row.
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(from, 0), model.index(from, 1)}));
    // Row "to" with an invalid parent inserts between rows. -1 appends below the last row.
    QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, to, 0, QModelIndex()));
    // Where the copy landed, so that the original can be found.
    const int inserted = to < 0 ? model.rowCount() - 1 : to;
    // An insert at or above the source pushes it one row down. For from 3 and to 0 the copy lands
    // at 0 and row 4 is removed.
    QVERIFY(model.removeRows(inserted <= from ? from + 1 : from, 1));
}

} // namespace

class TestOneWireEditors : public QObject {
    Q_OBJECT
private slots:
    // Each data row starts from the default store.
    void init() { resetSettingsToDefaults(); }

    // The dialog lists the device's sensors in its order, with their temperatures.
    void dialogListsSensorsInTheDevicesOrder_data() {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("temperatures");
        // Places 2, 0, 1 list sensors 3, 1, 2 with their values: -70, 235 and -2000 tenths.
        QTest::newRow("2, 0, 1") << QByteArray("020001ffffffffffffff")
                                 << QStringList{"Sensor 3", "Sensor 1", "Sensor 2"}
                                 << QStringList{"-7", "23.5", "not added"};
        // ff places and 0a are skipped. Sensor 4 (-1500) reads "disconnected". Sensor 10 was never
        // put and shows 0.
        QTest::newRow("empty places are no sensors")
            << QByteArray("ff03ffff0affffffff09") << QStringList{"Sensor 4", "Sensor 10"}
            << QStringList{"disconnected", "0"};
        // An all-zero order falls back to sensor numbers 1 to 10. The temperatures put below give
        // the first four entries.
        QTest::newRow("not reported yet: sensors in their own order")
            << QByteArray(20, '0')
            << QStringList{"Sensor 1", "Sensor 2", "Sensor 3", "Sensor 4", "Sensor 5",
                           "Sensor 6", "Sensor 7", "Sensor 8", "Sensor 9", "Sensor 10"}
            << QStringList{"23.5", "not added", "-7", "disconnected", "0", "0", "0", "0", "0", "0"};
    }
    void dialogListsSensorsInTheDevicesOrder() {
        QFETCH(QByteArray, order);
        QFETCH(QStringList, names);
        QFETCH(QStringList, temperatures);
        putOrder(order);
        putTemperature(0, 235);
        putTemperature(1, -2000);
        putTemperature(2, -70);
        putTemperature(3, -1500);
        OneWireSensorsDialog dialog(nullptr, 10);
        const OneWireSensorsModel& model = dialog.model();
        QCOMPARE(column(model, 0), names);
        QCOMPARE(column(model, 1), temperatures);
        QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "Index 1");
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString::fromUtf8("Temperature, °\u0421"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("1-Wire sensors settings"));
        // the temperatures follow the device while the dialog is open
        putTemperature(
            uint8_t(valueBytes(kOrder).at(0)) < 10 ? uint8_t(valueBytes(kOrder).at(0)) : 3, -105);
        // Rereads the temperatures: the -105 just put for the first place's sensor, or for sensor
        // 4 when that byte is not below 10, must now show as -10.5.
        dialog.refreshTemperatures();
        QVERIFY(column(model, 1).contains(QStringLiteral("-10.5")));
    }

    // Dragging moves a sensor with its number, whatever its name reads.
    void draggingKeepsSensorNumbers_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // -1: below the last row
        QTest::addColumn<QVector<int>>("order");
        // Starts from order 2, 0, 1, 3. Sensor 2 appended at the end gives 0, 1, 3, 2.
        QTest::newRow("first below the last") << 0 << -1 << QVector<int>{0, 1, 3, 2};
        QTest::newRow("last to the top") << 3 << 0 << QVector<int>{3, 2, 0, 1};
        // The copy of sensor 0 goes in at row 3 and row 1 is removed: 2, 1, 0, 3.
        QTest::newRow("second after the third") << 1 << 3 << QVector<int>{2, 1, 0, 3};
        // Inserted at 2, the original moves to 3 and is removed, so the order is unchanged.
        QTest::newRow("onto its own place") << 2 << 2 << QVector<int>{2, 0, 1, 3};
    }
    void draggingKeepsSensorNumbers() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QVector<int>, order);
        OneWireSensorsModel model(10);
        // Four places hold sensors, so the model has four rows and the ff places add none.
        model.reset(OneWireOrder::fromBytes(QByteArray::fromHex("02000103ffffffffffff")));
        // Names that carry no digits, or other digits, as a translation might.
        model.setData(model.index(0, 0), QStringLiteral("Датчик"), Qt::EditRole);
        model.setData(model.index(1, 0), QStringLiteral("Sensor 7"), Qt::EditRole);
        dragRow(model, from, to);
        // The order follows sensor numbers, not the renamed texts.
        QCOMPARE(model.currentOrder(), order);
        // The drag neither lost nor duplicated a row.
        QCOMPARE(model.rowCount(), 4);
        // a drop onto a row would overwrite it: refused
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(0, 0)}));
        // A drop whose parent is a row index lands on that row rather than between rows, and is
        // refused.
        QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.index(1, 0)));
        // Only the root accepts drops, so a view can drop between rows but never onto one.
        QVERIFY(model.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled));
        QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDropEnabled));
    }

    void buttonsMoveTheSelectedRow() {
        putOrder("020001ffffffffffffff");
        OneWireSensorsDialog dialog(nullptr, 10);
        auto* view = dialog.findChild<QTableView*>();
        auto* up = dialog.findChild<QPushButton*>(QStringLiteral("upButton"));
        auto* down = dialog.findChild<QPushButton*>(QStringLiteral("downButton"));
        // With no row selected neither button is enabled.
        QVERIFY(!up->isEnabled() && !down->isEnabled());
        view->selectRow(0);
        // Both buttons are enabled even on the first row. A click that cannot move the row leaves
        // the order unchanged.
        QVERIFY(up->isEnabled() && down->isEnabled());
        up->click(); // the first row cannot go up
        QCOMPARE(dialog.currentOrder(), (QVector<int>{2, 0, 1}));
        // Sensor 2 moves down to row 1, giving 0, 2, 1.
        down->click();
        QCOMPARE(dialog.currentOrder(), (QVector<int>{0, 2, 1}));
        down->click();
        QCOMPARE(dialog.currentOrder(), (QVector<int>{0, 1, 2}));
        // The selection followed the moved sensor down to the last row.
        QCOMPARE(view->selectionModel()->selectedRows().first().row(), 2);
        down->click(); // nor the last one down
        QCOMPARE(dialog.currentOrder(), (QVector<int>{0, 1, 2}));
        up->click();
        QCOMPARE(dialog.currentOrder(), (QVector<int>{0, 2, 1}));
    }

    // Lower stays below upper in the table, on load and on every edit.
    void thresholdCoupling_data() {
        QTest::addColumn<int>("storedLower");
        QTest::addColumn<int>("storedUpper");
        QTest::addColumn<int>("shownLower");
        QTest::addColumn<int>("shownUpper");
        QTest::addColumn<int>("setLower"); // then typed; 999: nothing
        QTest::addColumn<int>("setUpper");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        // Stored 20 and 10 load with the lower threshold pushed to one under the upper.
        QTest::newRow("stored 20/10 loads as 9/10") << 20 << 10 << 9 << 10 << 999 << 999 << 9 << 10;
        // Typing a lower of 40 over the upper 30 lifts the upper to 41.
        QTest::newRow("lower raised over upper") << 12 << 30 << 12 << 30 << 40 << 999 << 40 << 41;
        // An upper of 10 under the lower 12 pulls the lower down to 9.
        QTest::newRow("upper lowered under lower") << 12 << 30 << 12 << 30 << 999 << 10 << 9 << 10;
        QTest::newRow("below zero as stored") << -20 << 30 << -20 << 30 << 999 << 999 << -20 << 30;
        QTest::newRow("the device's limits")
            << -55 << 125 << -55 << 125 << 999 << 999 << -55 << 125;
        // Setting the upper to -55 still leaves -55 and -54: the lower never drops below -55, the
        // floor of the limits row.
        QTest::newRow("upper at the floor") << -55 << -54 << -55 << -54 << 999 << -55 << -55 << -54;
    }
    void thresholdCoupling() {
        QFETCH(int, storedLower);
        QFETCH(int, storedUpper);
        QFETCH(int, shownLower);
        QFETCH(int, shownUpper);
        QFETCH(int, setLower);
        QFETCH(int, setUpper);
        QFETCH(int, lower);
        QFETCH(int, upper);
        // Place 0 holds sensor 5, so table row 0 edits sensor 5's record.
        putOrder("05ffffffffffffffffff");
        // The argument order is upper then lower, the same order as the record's bytes.
        putRecord(5, storedUpper, storedLower, 3, 1);
        OneWireSettingsTable table;
        QCOMPARE(table.sensorOfRow(0), 5);
        QCOMPARE(table.lowerBox(0)->value(), shownLower);
        QCOMPARE(table.upperBox(0)->value(), shownUpper);
        if (setLower != 999)
            table.lowerBox(0)->setValue(setLower);
        if (setUpper != 999)
            table.upperBox(0)->setValue(setUpper);
        QCOMPARE(table.lowerBox(0)->value(), lower);
        QCOMPARE(table.upperBox(0)->value(), upper);
        table.storeToStore();
        // Upper and lower as signed bytes, then step 03 and mode 01 kept from the loaded record.
        QCOMPARE(record(5).toHex(), QByteArray(1, char(int8_t(upper))).toHex() +
                                        QByteArray(1, char(int8_t(lower))).toHex() + "0301");
    }

    // An unrelated store writes back exactly what was loaded, below zero too.
    void untouchedThresholdsRoundTrip() {
        // Places 0 to 4 hold sensors 0 to 4, so every record put below belongs to a row.
        putOrder("0001020304ffffffffff");
        putRecord(0, 30, -20, 0, 1);
        putRecord(1, -5, -40, 0, 1);
        putRecord(2, 0, 0, 0, 0);
        putRecord(3, 100, 10, 125, 2);
        putRecord(4, 10, 5, 7, 4);
        const QByteArray before = valueBytes(kThresholds);
        OneWireSettingsTable table;
        // No edit is made. The bytes must come back as loaded, including negatives, step 125 and
        // mode 0.
        table.storeToStore();
        QCOMPARE(valueBytes(kThresholds).toHex(), before.toHex());
    }

    // Row p edits the sensor at place p, and keeps to that sensor until it is
    // loaded again, even if the order changes in between.
    void thresholdsFollowTheirSensor() {
        putOrder("0300ffffffffffffffff");
        putRecord(3, 40, 20, 0, 1);
        putRecord(0, 15, 5, 0, 1);
        putTemperature(3, 215);
        putTemperature(0, -2000);
        OneWireSettingsTable table;
        // Place 0 holds sensor 3 (order 03 00), whose lower is 20.
        QCOMPARE(table.lowerBox(0)->value(), 20); // offset 12: sensor 3
        QCOMPARE(table.temperatureLabel(0)->text(), QStringLiteral("21.5"));
        // Row 1 is sensor 0, whose -2000 shows as "not added".
        QCOMPARE(table.temperatureLabel(1)->text(), QStringLiteral("not added"));
        // Places 2 on are ff, so their rows cannot be edited.
        QVERIFY(!table.modeBox(2)->isEnabled()); // an empty place
        // the device reports the sensors swapped; the user edits row 0 before
        // the table is loaded again
        putOrder("0003ffffffffffffffff");
        // The edit goes to the sensor the row was loaded for, even though the order in the store
        // now starts with sensor 0.
        table.lowerBox(0)->setValue(25);
        table.storeToStore();
        QCOMPARE(record(3).toHex(), QByteArray("28190001")); // 40, 25: still sensor 3
        // Sensor 0's record is still 15 and 5, untouched by the row 0 edit.
        QCOMPARE(record(0).toHex(), QByteArray("0f050001"));
        // the next state update takes the new order
        table.refreshTemperatures();
        QCOMPARE(table.sensorOfRow(0), 0);
        QCOMPARE(table.lowerBox(0)->value(), 5);
        QCOMPARE(table.temperatureLabel(1)->text(), QStringLiteral("21.5"));
    }

    void modesAndTheirControls() {
        putOrder("00010203ffffffffffff");
        // Mode 7 shows as the first item, "Threshold off", with every threshold control disabled.
        putRecord(0, 0, 0, 0, 7); // a mode the device does not define
        putRecord(1, 0, 0, 0, 1);
        putRecord(2, 0, 0, 0, 2);
        putRecord(3, 0, 0, 0, 4);
        OneWireSettingsTable table;
        QCOMPARE(table.modeBox(0)->currentIndex(), 0);
        QCOMPARE(table.modeBox(0)->currentText(), QStringLiteral("Threshold off"));
        const struct {
            int row;
            bool thresholds;
            bool step;
        } expected[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, true}};
        for (const auto& e : expected) {
            QCOMPARE(table.lowerBox(e.row)->isEnabled(), e.thresholds);
            QCOMPARE(table.upperBox(e.row)->isEnabled(), e.thresholds);
            QCOMPARE(table.stepBox(e.row)->isEnabled(), e.step);
        }
        // Choosing another mode item enables the thresholds at once, with no store in between.
        table.modeBox(0)->setCurrentIndex(1);
        QVERIFY(table.lowerBox(0)->isEnabled());
    }

    // The dialog shows the device's range as it is and writes each row to the
    // sensor it was built for.
    void thresholdsDialog() {
        // Row 0 is sensor 3 and row 1 is sensor 2. The remaining places are ff.
        putOrder("0302ffffffffffffffff");
        putRecord(3, -10, -55, 0, 1);
        putRecord(2, 125, 20, 9, 3);
        OneWireSensorsSettings dialog;
        // The expected title starts with a space.
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" 1-Wire sensors settings"));
        // -55 and -10 show as stored, one of the cases the table's coupling rules would otherwise
        // change.
        QCOMPARE(dialog.lowerBox(0)->value(), -55);
        QCOMPARE(dialog.upperBox(0)->value(), -10);
        // Mode 3 shows as "Differential up", with the step enabled and the thresholds off.
        QCOMPARE(dialog.modeBox(1)->currentText(), QStringLiteral("Differential up"));
        QVERIFY(dialog.stepBox(1)->isEnabled() && !dialog.lowerBox(1)->isEnabled());
        QVERIFY(!dialog.modeBox(2)->isEnabled()); // an empty place
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("oneWireLineOff"))->isHidden());
        const QByteArray before = valueBytes(kThresholds);
        dialog.upperBox(0)->setValue(50);
        // Rejecting leaves the store as it was, with the typed 50 not written.
        dialog.reject();
        QCOMPARE(valueBytes(kThresholds), before);
        // Accepting afterwards still writes what the boxes hold: 0x32 = 50 over c9 = -55, mode 01.
        dialog.accept();
        QCOMPARE(record(3).toHex(), QByteArray("32c90001"));
        QCOMPARE(record(2).toHex(), QByteArray("7d140903"));
        // Bytes 8 to 11 are sensor 2's record, compared as a whole with the snapshot.
        QCOMPARE(valueBytes(kThresholds).mid(8, 4), before.mid(8, 4));
    }
};

ORVO_WIDGET_TEST_MAIN(TestOneWireEditors)
#include "tst_onewireeditors.moc"
