// The settings form: every bound widget both ways, the special rules, the
// schedule editors, settings files from the window, and Get/Apply against the
// simulated device.
#include "connectionpanel.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "dialogwithtextedit.h"
#include "extendedmodbuswidget.h"
#include "formbinding.h"
#include "inputssettingswidget.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "modellists.h"
#include "onewiresettingstable.h"
#include "scheduleeditor.h"
#include "settingsfile.h"
#include "settingsfileflow.h"
#include "settingstable.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace SettingsTable;
using Rule = FormBinding::Rule;
using Models = FormBinding::Models;

namespace {

// Writes the low `size` bytes of v in little-endian order, so le(425, 2) gives A9 01 (425 =
// 0x01A9) and le(2, 1) gives 02. A negative v goes through uint64_t, so its two's-complement bytes
// come out, for example FF FF for le(-1, 2).
QByteArray le(int64_t v, int size) {
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((uint64_t(v) >> (8 * i)) & 0xFF);
    return out;
}

// The size check comes first: on a mismatch QCOMPARE marks the test failed and returns from put,
// so the memcpy never writes a wrong number of bytes into the row.
void put(uint16_t id, const QByteArray& bytes) {
    QCOMPARE(bytes.size(), int(sizeOf(id)));
    std::memcpy(valueOf(id), bytes.constData(), size_t(bytes.size()));
}

// Builds a whole row for a text setting: the row's size in zeros with the text at its start. A
// shorter text keeps its zero terminator, so textRow(0x043, "8883") is "8883" followed by zeros.
QByteArray textRow(uint16_t id, const QByteArray& text) {
    QByteArray row(sizeOf(id), '\0');
    row.replace(0, text.size(), text);
    return row;
}

// Every value of the store, to see that nothing changed.
bool isPulseFilter(uint16_t id) {
    // The ids whose values the inputs editor writes back through leastFilter. The form test and
    // the device test lower their expectations for these rows before comparing.
    return QList<uint16_t>{0x09A, 0x09B, 0x09C, 0x09D, 0x0F8, 0x0F9}.contains(id);
}

// A pulse filter (pulse ms, pause ms, 16 bits each) as the inputs editor
// writes it back: each duration at least 2 ms.
QByteArray leastFilter(QByteArray filter) {
    // Offsets 0 and 2 are the low bytes of the two little-endian durations. A duration of 0 or 1
    // (high byte 0, low byte below 2) becomes 2, and any other value stays, so "00000a00" becomes
    // "02000a00".
    for (int at : {0, 2})
        if (filter.at(at + 1) == 0 && uint8_t(filter.at(at)) < 2)
            filter[at] = 2;
    return filter;
}

// Concatenates every row's bytes in table order and stops at the first index whose size is 0. Two
// snapshots compare equal only if no byte of any row changed in between.
QByteArray wholeStore() {
    QByteArray all;
    for (int i = 0; sizeAt(i) != 0; ++i)
        all += valueBytes(idAt(i));
    return all;
}

// The inverse of wholeStore. The array must come from wholeStore with the same table layout,
// because the rows are copied back at running offsets with no length checks.
void setWholeStore(const QByteArray& all) {
    int at = 0;
    for (int i = 0; sizeAt(i) != 0; ++i) {
        std::memcpy(valueAt(i), all.constData() + at, sizeAt(i));
        at += sizeAt(i);
    }
}

// Picks a device model whose layout shows the widgets of a binding group: 33 for extended Modbus,
// 63 for polling blocks and 32 for simple Modbus. Rows bound for all models take 33, the same as
// the fallback after the switch.
uint8_t modelFor(Models models) {
    switch (models) {
    case Models::ExtendedModbus:
        return 33;
    case Models::PollingBlocks:
        return 63;
    case Models::SimpleModbus:
        return 32;
    case Models::All:
        break;
    }
    return 33;
}

// Short delays keep connecting and each exchange quick. The 2000 ms command timeout bounds any
// exchange that stalls, so a silent simulator fails the wait instead of hanging it.
FrameTimings fastTimings() {
    FrameTimings t;
    t.portRefreshMs = 100;
    t.statePollMs = 60000; // no state reads in the way of the settings
    t.link.devTypeDelayMs = 10;
    t.link.commandTimeoutMs = 2000;
    return t;
}

// The exchanger's messages are translated in the DeviceExchanger context. Comparing against the
// source text translated the same way keeps the expectations right whatever language the window
// uses.
QString linkText(const char* text) {
    return QCoreApplication::translate("DeviceExchanger", text);
}

} // namespace

// Each test builds its own MainWindow and works through the shared settings store, using the
// helpers above. The temporary directory holds the settings files that several tests write.
class TestSettingsForm : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Selects the combo item whose data is the model number; the global currentDeviceType must
    // follow, which shows the window laid itself out again. If no item carries the model, findData
    // gives -1, the combo is cleared and the compare fails.
    void selectModel(MainWindow& w, uint8_t model) {
        QComboBox* list = w.form()->DeviceModel;
        list->setCurrentIndex(list->findData(int(model)));
        QCOMPARE(int(currentDeviceType), int(model));
    }

private slots:
    // Every test starts recording messages instead of showing them, answering Ok, with an empty
    // record. Counts such as recorded().size() == 1 therefore count only that test's messages.
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::clearRecorded();
    }

    // Each bound widget: store bytes -> form -> store gives the same bytes.
    void everyRowBothWays_data() {
        // One data row per binding, named after its widget and carrying the binding's index, so a
        // failure names the widget.
        QTest::addColumn<int>("row");
        const auto& rows = FormBinding::rows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(rows.at(i).widget) << i;
    }
    // For each binding, a value other than the default is put into the store and the form is
    // filled from it; the widget must show it. The row is then zeroed, the form is written back,
    // and the original bytes must return.
    void everyRowBothWays() {
        QFETCH(int, row);
        const FormBinding::Row r = FormBinding::rows().at(row);
        MainWindow window;
        selectModel(window, modelFor(r.models));
        QWidget* w = window.findChild<QWidget*>(QLatin1String(r.widget));
        QVERIFY2(w, r.widget);
        const int size = sizeOf(r.id);

        // A value the widget can show, other than the default, and its bytes.
        QByteArray bytes;
        std::function<void()> checkShown;
        // The row's current store value read as a little-endian integer. It is taken before any
        // put, so it is the value a combo choice must differ from.
        const int defaultValue = int(readAsInt(r.id));
        switch (r.rule) {
        case Rule::Data:
        case Rule::Bits: {
            int value = 1;
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // Scans from the last item down for one whose data differs from the default's
                // field (the default shifted right by r.shift). If every item matches, i == 0
                // takes the first item anyway. For example, with a default field of 0 and items 0,
                // 1, 2, the choice is 2.
                for (int i = combo->count() - 1; i >= 0; --i)
                    if (combo->itemData(i).toInt() != defaultValue >> r.shift || i == 0) {
                        value = combo->itemData(i).toInt();
                        break;
                    }
                checkShown = [combo, value] { QCOMPARE(combo->currentData().toInt(), value); };
            } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
                checkShown = [check] { QVERIFY(check->isChecked()); };
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                checkShown = [group] { QVERIFY(group->isChecked()); };
            } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
                checkShown = [spin, value] { QCOMPARE(spin->value(), value); };
            }
            // A Bits row keeps its field at bit r.shift of the row, so the value is shifted into
            // place. For example, value 2 with shift 4 is stored as le(32, size), while a Data row
            // stores the value as it is.
            bytes = r.rule == Rule::Data ? le(value, size) : le(int64_t(value) << r.shift, size);
            break;
        }
        case Rule::Text: {
            // "t" followed by the id in hex, for example "t4a" for 0x04A. This gives each text row
            // its own short ASCII text that fits any row.
            const QByteArray text = QByteArray("t") + QByteArray::number(r.id, 16);
            bytes = textRow(r.id, text);
            auto* edit = qobject_cast<QLineEdit*>(w);
            checkShown = [edit, text] { QCOMPARE(edit->text(), QString::fromLatin1(text)); };
            break;
        }
        case Rule::PortText: {
            // A port row holds the port number as text, which the spin box shows as a number.
            bytes = textRow(r.id, "8883");
            auto* spin = qobject_cast<QSpinBox*>(w);
            checkShown = [spin] { QCOMPARE(spin->value(), 8883); };
            break;
        }
        case Rule::Flag: {
            bytes = le(1, size);
            auto* check = qobject_cast<QCheckBox*>(w);
            checkShown = [check] { QVERIFY(check->isChecked()); };
            break;
        }
        case Rule::Value: {
            auto* spin = qobject_cast<QSpinBox*>(w);
            // 200, or the spin box's maximum if that is lower, so the value is always one the
            // widget can show.
            const int value = qMin(spin->maximum(), 200);
            bytes = le(value, size);
            checkShown = [spin, value] { QCOMPARE(spin->value(), value); };
            break;
        }
        case Rule::Hundredths: {
            // Hundredths: the stored 425 must show as 4.25.
            bytes = le(425, size);
            auto* spin = qobject_cast<QDoubleSpinBox*>(w);
            checkShown = [spin] { QCOMPARE(spin->value(), 4.25); };
            break;
        }
        case Rule::Fifths: {
            // Fifths: the stored 2 must show as 10, five times the stored count.
            bytes = le(2, size);
            auto* spin = qobject_cast<QSpinBox*>(w);
            checkShown = [spin] { QCOMPARE(spin->value(), 10); };
            break;
        }
        }
        // Fails for a widget type that none of the branches above handles, which would leave
        // checkShown empty.
        QVERIFY(checkShown);
        put(r.id, bytes);
        window.ChangeFrontendSettings();
        checkShown();
        // back: the store's row comes only from the form
        put(r.id, QByteArray(size, '\0'));
        window.ChangeBackendSettings();
        QCOMPARE(valueBytes(r.id).toHex(), bytes.toHex());
    }

    void formShowsExactlyTheStore_data() {
        QTest::addColumn<int>("model");
        // Every model number the window offers a layout for, one data row each.
        for (int m : {32, 61, 34, 62, 33, 56, 63, 35, 64, 29, 36})
            QTest::newRow(qPrintable(QString::number(m))) << m;
    }
    void formShowsExactlyTheStore() {
        // A device's settings as the simulator holds them, filled and stored back.
        QFETCH(int, model);
        MainWindow window;
        selectModel(window, uint8_t(model));
        SimulatorOptions o;
        o.model = uint8_t(model);
        SimulatedDevice device(o);
        // Loads the simulator's value for each of the model's settings, so the form is filled with
        // a realistic, fully populated store rather than defaults.
        for (uint16_t id : settingsIdsOf(uint8_t(model)))
            put(id, device.value(id));
        const QByteArray before = wholeStore();
        window.ChangeFrontendSettings();
        // Filling the form must not trigger any write into the store; the snapshot catches even
        // one changed byte.
        QCOMPARE(wholeStore(), before); // filling writes nothing back
        window.ChangeBackendSettings();
        for (uint16_t id : settingsIdsOf(uint8_t(model))) {
            QByteArray expected = device.value(id);
            // a schedule of type 0 is shown as daily and written back as such
            if ((id == 0x0D2 || id == 0x0D3) && expected.at(0) == 0)
                expected[0] = 2;
            // a pulse filter below 2 ms is shown as 2, the least the device takes
            if (isPulseFilter(id))
                expected = leastFilter(expected);
            // The row id is prefixed to both sides so that a failing compare names the row that
            // differs.
            QCOMPARE(QString::number(id, 16) + ":" + valueBytes(id).toHex(),
                     QString::number(id, 16) + ":" + expected.toHex());
        }
    }

    // The inputs editor is part of the form: its edits reach the store at
    // once, and filling the form shows the store in it.
    void inputsEditorInTheForm() {
        MainWindow window;
        selectModel(window, 61);
        const InputsSettingsWidget::InputRow& input2 = window.inputsWidget().row(1);
        QVERIFY(window.form()->inputsSettingsGroup->isAncestorOf(input2.mode));
        // Choosing a mode on input 2 writes 0x00D at once, without ChangeBackendSettings.
        input2.mode->setCurrentIndex(input2.mode->findData(2));
        QCOMPARE(read<uint8_t>(0x00D), uint8_t(2));
        // The pause of 700 ms is 0x02BC, stored little-endian as "bc02" at offset 2 of 0x09B,
        // after the pulse field, which reads 2 ms ("0200").
        input2.minPause->setValue(700);
        emit input2.minPause->editingFinished();
        QCOMPARE(valueBytes(0x09B).toHex(), QByteArray("0200bc02"));

        // A record for input 6 whose bytes include 0x0b and 0x2a. The editor must show these as
        // less-than period 11 and count 42, with only the less-than side enabled.
        put(0x0F7, QByteArray::fromHex("0205000000000b2a000000"));
        window.ChangeFrontendSettings();
        const InputsSettingsWidget::InputRow& input6 = window.inputsWidget().row(5);
        QVERIFY(input6.lessOn->isChecked() && !input6.moreOn->isChecked());
        QCOMPARE(input6.lessCount->value(), 42);
        QCOMPARE(input6.lessPeriod->currentData().toInt(), 11);
    }

    void specialRules() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        // Model 35 shows the band boxes, both warm-up fields, the session timeout and the two DNS
        // addresses, so all of these rules can be checked on one layout.
        selectModel(window, 35);
        // bands: bit i for box i
        put(0x05E, le(0b101001, 1));
        put(0x030, le(17, 1));
        put(0x088, le(30, 2));
        put(0x101, QByteArray("\x0a\x00\x00\x01\xc0\xa8\x01\xfe", 8));
        window.ChangeFrontendSettings();
        QVERIFY(window.findChild<QCheckBox*>("bandCheckBox0")->isChecked());
        QVERIFY(!window.findChild<QCheckBox*>("bandCheckBox1")->isChecked());
        QVERIFY(window.findChild<QCheckBox*>("bandCheckBox5")->isChecked());
        QCOMPARE(f.startupTime->value(), 17);
        QCOMPARE(f.startupTime_2->value(), 17);
        QVERIFY(f.sesTimeoutCheckBox->isChecked());
        QCOMPARE(f.sesTimeoutSpinBox->value(), 30);
        QCOMPARE(f.mainDnsEdit->text(), QStringLiteral("10.0.0.1"));
        QCOMPARE(f.altDnsEdit->text(), QStringLiteral("192.168.1.254"));

        // the TM-70 keeps its warm-up time on the resistance page
        f.startupTime->setValue(5);
        // Both warm-up fields are bound to 0x030, and the value from startupTime_2 (9) is the one
        // that must be stored.
        f.startupTime_2->setValue(9);
        f.sesTimeoutCheckBox->setChecked(false);
        f.altDnsEdit->setText(QStringLiteral("1.2.3"));
        window.ChangeBackendSettings();
        QCOMPARE(int(read<uint8_t>(0x030)), 9);
        // An unchecked session-timeout box stores 0 whatever the spin box holds, and the invalid
        // second DNS text stores zeros.
        QCOMPARE(int(read<uint16_t>(0x088)), 0);
        QCOMPARE(valueBytes(0x101).toHex(), QByteArray("0a000001"
                                                       "00000000"));
        // an address the device could not use is stored as 0.0.0.0
        for (const char* text : {"1.2.3", "1.2.3.", "300.1.1.1", "a.b.c.d"}) {
            FormBinding::storeDns(0x101, 0, QString::fromLatin1(text));
            QCOMPARE(valueBytes(0x101).left(4).toHex(), QByteArray("00000000"));
        }
        FormBinding::storeDns(0x101, 0, QStringLiteral("8.8.4.4"));
        QCOMPARE(valueBytes(0x101).left(4).toHex(), QByteArray("08080404"));
        // The band byte comes through all these writes unchanged.
        QCOMPARE(int(read<uint8_t>(0x05E)), 0b101001);
    }

    void fieldEdgeCases() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        selectModel(window, 32);
        // APN: 39 characters fit, 40 leave the row empty
        f.ApnTextBox->setText(QString(39, QLatin1Char('a')));
        window.ChangeBackendSettings();
        QCOMPARE(valueBytes(0x04A), QByteArray(39, 'a') + '\0');
        FormBinding::storeText(0x04A, QString(40, QLatin1Char('a')));
        QCOMPARE(valueBytes(0x04A), QByteArray(40, '\0'));
        // UTF-8 counts bytes: 20 Cyrillic letters are 40 bytes
        FormBinding::storeText(0x04A, QString(20, QChar(0x0439)));
        QCOMPARE(valueBytes(0x04A), QByteArray(40, '\0'));

        // slave address as the device takes it
        QCOMPARE(FormBinding::normalisedSlaveId(QStringLiteral("007")), QStringLiteral("0"));
        QCOMPARE(FormBinding::normalisedSlaveId(QStringLiteral("300")), QStringLiteral("255"));
        QCOMPARE(FormBinding::normalisedSlaveId(QStringLiteral("0")), QStringLiteral("0"));
        f.modbusSlaveId->setText(QStringLiteral("300"));
        window.ChangeBackendSettings();
        QCOMPARE(f.modbusSlaveId->text(), QStringLiteral("255"));
        QCOMPARE(int(read<uint8_t>(0x05B)), 255);

        // UTC-09:30 is stored as -570 minutes (9 × 60 + 30). The thresholds are kept in hundredths
        // (4.25 → 425, 20.0 → 2000).
        f.TimeZoneBox->setCurrentText(QStringLiteral("UTC-09:30"));
        f.currentLowThresholdDoubleSpinBox->setValue(4.25);
        f.currentHighThresholdDoubleSpinBox->setValue(20.0);
        // The period is kept in fifths: 12 is stored as 2 (12 / 5 truncated) and shows back as 10.
        f.oneWirePeriod->setValue(12);
        window.ChangeBackendSettings();
        QCOMPARE(read<int16_t>(0x037), int16_t(-570));
        QCOMPARE(int(read<uint16_t>(0x055)), 425);
        QCOMPARE(int(read<uint16_t>(0x056)), 2000);
        QCOMPARE(int(read<uint8_t>(0x0FF)), 2);
        window.ChangeFrontendSettings();
        QCOMPARE(f.oneWirePeriod->value(), 10);
    }

    // Text rows count UTF-8 bytes: whatever is typed or pasted, an edit shows
    // only what its row can hold, cut between whole characters, and the row
    // holds exactly what is shown.
    void textEditsShowWhatTheirRowHolds_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("inserted");
        // When cursor is -1, the text is inserted at the end of what the field already holds.
        QTest::addColumn<int>("cursor"); // where it is inserted; -1: at the end of what is there
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("shown");
        const QChar yot(0x0439); // two bytes in UTF-8
        for (const FormBinding::Row& row : FormBinding::rows()) {
            if (row.rule != Rule::Text)
                continue;
            // One byte of each row is kept for the terminator. A two-byte letter fits room / 2
            // times, so a 40-byte row takes 19 letters (38 bytes) out of 39 inserted.
            const int room = sizeOf(row.id) - 1;
            QTest::newRow(QByteArray(row.widget) + ", Cyrillic")
                << row.widget << QString(room, yot) << -1 << QString() << QString(room / 2, yot);
        }
        // 36 'a' plus the four-byte character would make 40 bytes, one too many, so the character
        // is dropped whole. 35 'a' plus it make exactly 39.
        const QString smile = QString::fromUtf8("\U0001F600"); // four bytes, two UTF-16 units
        QTest::newRow("APN, letter of two bytes after 38")
            << "ApnTextBox" << QString(38, 'a') + yot << -1 << QString() << QString(38, 'a');
        QTest::newRow("APN, exactly 39 bytes")
            << "ApnTextBox" << QString(19, yot) + 'a' << -1 << QString() << QString(19, yot) + 'a';
        QTest::newRow("APN, four-byte character at the limit")
            << "ApnTextBox" << QString(36, 'a') + smile << -1 << QString() << QString(36, 'a');
        QTest::newRow("APN, four-byte character fits")
            << "ApnTextBox" << QString(35, 'a') + smile << -1 << QString()
            << QString(35, 'a') + smile;
        // The field is already at 39 bytes, so a two-byte letter typed at position 3 leaves it
        // unchanged.
        QTest::newRow("APN, typed into the middle of a full field")
            << "ApnTextBox" << QString(yot) << 3 << QString(39, 'a') << QString(39, 'a');
        // 37 bytes leave room for two more, so "XY" goes in at position 2 and "Z" is dropped,
        // leaving the original tail after it.
        QTest::newRow("APN, pasted into the middle, its tail dropped")
            << "ApnTextBox" << QStringLiteral("XYZ") << 2 << QString(37, 'a')
            << QStringLiteral("aaXY") + QString(35, 'a');
        // The MQTT user row takes 25 two-byte letters but not 26.
        QTest::newRow("MQTT user, 26 Cyrillic letters")
            << "mqttUsername" << QString(26, yot) << -1 << QString() << QString(25, yot);
    }
    void textEditsShowWhatTheirRowHolds() {
        QFETCH(QString, widget);
        QFETCH(QString, inserted);
        QFETCH(int, cursor);
        QFETCH(QString, before);
        QFETCH(QString, shown);
        MainWindow window;
        selectModel(window, 32);
        auto* edit = window.findChild<QLineEdit*>(widget);
        QVERIFY(edit);
        const auto row =
            std::find_if(FormBinding::rows().cbegin(), FormBinding::rows().cend(),
                         [&](const FormBinding::Row& r) { return widget == r.widget; });
        edit->setText(before);
        // Places the cursor as typing would find it, before the insertion.
        edit->setCursorPosition(cursor < 0 ? int(before.size()) : cursor);
        edit->insert(inserted); // as typing or pasting does
        QCOMPARE(edit->text(), shown);
        // Storing happens on editingFinished; the row must then hold exactly the shown text as
        // UTF-8, padded with zeros.
        emit edit->editingFinished();
        QCOMPARE(valueBytes(row->id), textRow(row->id, shown.toUtf8()));
    }

    // A row whose bytes are not UTF-8 (a device may hold anything) survives
    // being shown and an unrelated edit; it changes only when its own text is edited.
    void rowsThatAreNotUtf8SurviveOtherEdits_data() {
        QTest::addColumn<QByteArray>("apn");
        // Raw rows the device might hold: bytes that are not UTF-8, a character cut off, all 40
        // bytes with no terminator, and data after the terminator.
        QTest::newRow("Windows-1251 text") << QByteArray("\xef\xf0\xee\xe1\xe0.apn");
        QTest::newRow("stray byte") << QByteArray("iot\xffnet");
        QTest::newRow("cut in the middle of a character") << QByteArray("iot\xd0");
        QTest::newRow("all 40 bytes, no terminator") << QByteArray(40, '\xe0');
        QTest::newRow("bytes after the terminator") << QByteArray("iot\0\x01\x02", 6);
    }
    void rowsThatAreNotUtf8SurviveOtherEdits() {
        QFETCH(QByteArray, apn);
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        selectModel(window, 32);
        put(0x04A, textRow(0x04A, apn));
        window.ChangeFrontendSettings();
        // Whatever the raw bytes are, the field shows at most 39 UTF-8 bytes.
        QVERIFY(f.ApnTextBox->text().toUtf8().size() <= 39);
        f.UsernameTextBox->setText(QStringLiteral("user"));
        emit f.UsernameTextBox->editingFinished();
        // An editingFinished with no edit to the text must not replace the raw row with its
        // displayed form.
        emit f.ApnTextBox->editingFinished(); // focus passing through it changes nothing
        QCOMPARE(valueBytes(0x04B).left(5), QByteArray("user\0", 5));
        // Editing an unrelated field writes that field's row (0x04B) and leaves the APN row byte
        // for byte as it was.
        QCOMPARE(valueBytes(0x04A).toHex(), textRow(0x04A, apn).toHex());
        // edited, it becomes the text shown
        f.ApnTextBox->setText(QStringLiteral("iot.example"));
        emit f.ApnTextBox->editingFinished();
        QCOMPARE(valueBytes(0x04A), textRow(0x04A, "iot.example"));
    }

    // The slave address field shows what its one-byte row holds.
    void slaveAddressShowsWhatIsStored_data() {
        QTest::addColumn<QString>("typed");
        // A null typed value means the text is set directly, bypassing the keyboard; otherwise
        // each character is inserted key by key.
        QTest::addColumn<QString>("set"); // past the keyboard, as a program might
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("letter typed") << "2a" << QString() << "2" << 2;
        QTest::newRow("sign and blank typed") << "+ 17" << QString() << "17" << 17;
        QTest::newRow("fourth digit typed") << "1234" << QString() << "123" << 123;
        QTest::newRow("above 255") << "300" << QString() << "255" << 255;
        QTest::newRow("leading zero") << "007" << QString() << "0" << 0;
        // Set text bypasses the key filtering, so "2a" and "" store 0 and a long number is clamped
        // to 255. Typed text is filtered key by key instead, so "2a" keeps its "2".
        QTest::newRow("letter set") << QString() << "2a"
                                    << "0" << 0;
        QTest::newRow("nothing") << QString() << ""
                                 << "0" << 0;
        QTest::newRow("long number set") << QString() << "99999"
                                         << "255" << 255;
    }
    void slaveAddressShowsWhatIsStored() {
        QFETCH(QString, typed);
        QFETCH(QString, set);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        selectModel(window, 32);
        // 99 is stored first, so a stored 0 or 2 below proves the field wrote its own value.
        put(0x05B, le(99, 1));
        window.ChangeFrontendSettings();
        if (typed.isNull()) {
            f.modbusSlaveId->setText(set);
        } else {
            f.modbusSlaveId->clear();
            for (const QChar c : typed) // key by key (the group may be disabled for keys)
                f.modbusSlaveId->insert(QString(c));
        }
        emit f.modbusSlaveId->editingFinished();
        QCOMPARE(f.modbusSlaveId->text(), shown);
        QCOMPARE(int(read<uint8_t>(0x05B)), stored);
        // Filling the form again from the store must show the same text, so the field and the row
        // agree.
        window.ChangeFrontendSettings();
        QCOMPARE(f.modbusSlaveId->text(), shown);
    }

    void valueListsFollowTheModel() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        selectModel(window, 36);
        // Model 36 offers 4 + 14 + 13 transmission periods, with item data 12 at index 4 and 38 at
        // index 30.
        QCOMPARE(f.TransmissionPeriodBox->count(), 4 + 14 + 13);
        QCOMPARE(f.TransmissionPeriodBox->itemData(4).toInt(), 12);
        QCOMPARE(f.TransmissionPeriodBox->itemData(30).toInt(), 38);
        QCOMPARE(f.colWhenOut->count(), 10);
        selectModel(window, 63);
        QCOMPARE(f.InterfaceSpeedBox->itemData(0).toInt(), 10); // 1200 baud first
        QCOMPARE(f.IpProtocolBox->count(), 2);
        selectModel(window, 61);
        QCOMPARE(f.IpProtocolBox->itemData(2).toInt(), 3); // Non-IP
        QCOMPARE(f.InterfaceSpeedBox->itemData(0).toInt(), 1);
        // a stored value no item carries shows no selection, and is kept
        put(0x04D, le(3, 1));
        selectModel(window, 32);
        QCOMPARE(f.IpProtocolBox->currentIndex(), -1);
        window.ChangeBackendSettings();
        QCOMPARE(int(read<uint8_t>(0x04D)), 3);
    }

    void schedules() {
        MainWindow window;
        ServerScheduleUi& tx = window.scheduleEditors().transmission();
        ServerScheduleUi& col = window.scheduleEditors().collection();
        // Transmission record: all zeros, type 0. Collection record: type 1 (hourly) with hour
        // byte 0x97. 0x0D4: three bytes, the last being 0x5a.
        put(0x0D2, QByteArray(13, '\0'));
        put(0x0D3, QByteArray("\x01\x97\x00"
                              "\x00\x00\x00\x00"
                              "\x00\x00\x00\x00"
                              "\x00\x00",
                              13));
        put(0x0D4, QByteArray("\x00\x00\x5a", 3));
        window.ChangeFrontendSettings();
        // type 0 shows as daily and is stored as 2 with the next write-back
        QCOMPARE(tx.type->currentData().toInt(), 2);
        QVERIFY(!tx.dailyPanel->isHidden() && tx.hourlyPanel->isHidden());
        // Only showing the record does not change the store; the type 0 stays until the next
        // write-back.
        QCOMPARE(valueBytes(0x0D2).at(0), '\0');

        // The last-day box sets bit 0 of bytes 3 to 6 ("01000000"). Repeats 3 and period 200
        // (0xc8) go into 0x0D4 as "03c8", and its byte 2 stays 0x5a.
        tx.lastDay->setChecked(true);
        tx.repeats->setValue(3);
        tx.period->setValue(200);
        window.ChangeBackendSettings();
        QCOMPARE(valueBytes(0x0D2).at(0), '\x02');
        QCOMPARE(valueBytes(0x0D2).mid(3, 4).toHex(), QByteArray("01000000"));
        QCOMPARE(valueBytes(0x0D4).toHex(), QByteArray("03c85a")); // byte 2 stays as read

        // every minute: FF 0F; an hourly schedule keeps its hour byte
        QVERIFY(!col.hourlyPanel->isHidden());
        // Checking all minutes sets bytes 11 and 12 to ff 0f, and the hourly record's hour byte
        // 0x97 must stay as read.
        col.checkAll[3]->click();
        window.ChangeBackendSettings();
        QCOMPARE(valueBytes(0x0D3).mid(11, 2).toHex(), QByteArray("ff0f"));
        QCOMPARE(valueBytes(0x0D3).at(1), '\x97');
        QCOMPARE(col.checkAll[3]->text(),
                 QCoreApplication::translate("ScheduleEditor", "Uncheck all"));

        // monthly to weekly keeps the days; the hour byte follows the type's panel
        tx.type->setCurrentIndex(tx.type->findData(3));
        tx.days[4]->setChecked(true);
        tx.monthlyHour->setValue(7);
        tx.monthlyRandom->setChecked(true);
        window.ChangeBackendSettings();
        QVERIFY(!tx.monthlyPanel->isHidden());
        QCOMPARE(valueBytes(0x0D2).at(1), char(0x87));
        // Type 4 is weekly. Weekday 0 sets bit 1 of byte 2, and the day bits from the monthly
        // panel stay (0x21: day 5 at bit 5, the last day at bit 0).
        tx.type->setCurrentIndex(tx.type->findData(4));
        tx.weekdays[0]->setChecked(true);
        window.ChangeBackendSettings();
        const QByteArray record = valueBytes(0x0D2);
        QCOMPARE(record.at(0), '\x04');
        QCOMPARE(record.at(2), '\x02');                             // Monday is bit 1
        QCOMPARE(record.mid(3, 4).toHex(), QByteArray("21000000")); // day 5 and the last day
        QVERIFY(!tx.weeklyPanel->isHidden() && tx.monthlyPanel->isHidden());
    }

    // Without the editors built, a schedule row becomes what they write back
    // after showing it; the expected bytes are written out, and the built
    // editors must agree with them.
    void scheduleStoreAsShownIsTheEditorsWriteBack_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArray>("after");
        // Eleven bytes of ff after the type and hour bytes: every day, hour and minute.
        const QByteArray rest = "ff"
                                "ffffffff"
                                "ffffffff"
                                "ffff"; // every day, hour and minute
        QTest::newRow("type 0 becomes daily") << "0005" + rest << "0205" + rest;
        // 0x9f is hour 31 with the random bit. Monthly keeps the bit and lowers the hour to 23
        // (0x97), just as weekly lowers hour 24 to 23.
        QTest::newRow("monthly hour beyond the day, random time kept")
            << "039f" + rest << "0397" + rest;
        QTest::newRow("weekly hour 24") << "0418" + rest << "0417" + rest;
        QTest::newRow("daily keeps the hour byte it does not show")
            << "021f" + rest << "021f" + rest;
        QTest::newRow("hourly, nothing checked")
            << QByteArray("01830000000000000000000000") << QByteArray("01830000000000000000000000");
        QTest::newRow("a type the list lacks stays") << "099f" + rest << "099f" + rest;
    }
    void scheduleStoreAsShownIsTheEditorsWriteBack() {
        QFETCH(QByteArray, record);
        MainWindow window;
        ScheduleEditors& editors = window.scheduleEditors();
        const QByteArray base = wholeStore();
        // Every pass starts from the same store, so the unbuilt and built results can be compared
        // byte for byte.
        const auto fill = [&] {
            setWholeStore(base);
            put(ScheduleEditors::kTransmissionId, QByteArray::fromHex(record));
            put(ScheduleEditors::kCollectionId, QByteArray::fromHex(record));
        };
        fill();
        // Normalises the records with no editors built. The built editors loading and storing
        // below must then produce exactly the same store.
        ScheduleEditors::storeAsShown();
        QTEST(valueBytes(ScheduleEditors::kTransmissionId).toHex(), "after");
        QTEST(valueBytes(ScheduleEditors::kCollectionId).toHex(), "after");
        const QByteArray unbuilt = wholeStore();

        fill();
        editors.loadFromStore();
        editors.storeToStore();
        QCOMPARE(wholeStore(), unbuilt);
    }

    // The editors built in code are not on the page shown at start: the
    // window comes up without them and builds them for their page, writing
    // nothing; the store it started with is already what they write back.
    void editorsAreBuiltWhenNeeded() {
        MainWindow window(nullptr, fastTimings());
        Ui::MainWindow& f = *window.form();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At start none of the editors built in code are children of the window.
        QVERIFY(!window.findChild<InputsSettingsWidget*>());
        QVERIFY(!window.findChild<ExtendedModbusWidget*>());
        QVERIFY(!window.findChild<OneWireSettingsTable*>());
        const QByteArray start = wholeStore();

        // Opening the settings page builds them and shows their widgets; the pulse field shows the
        // least value, 2.
        f.SettingsButton->click();
        auto* inputs = window.findChild<InputsSettingsWidget*>();
        QVERIFY(inputs && inputs->isVisible());
        const InputsSettingsWidget::InputRow& input1 = window.inputsWidget().row(0);
        QVERIFY(input1.mode->isVisible() && input1.minPulse->isVisible());
        QCOMPARE(input1.minPulse->value(), 2);
        QVERIFY(window.scheduleEditors().transmission().type->isVisible());
        QVERIFY(window.scheduleEditors().transmission().dailyPanel->isVisible());
        // Building and filling the editors writes nothing, and a write-back leaves the store
        // unchanged too.
        QCOMPARE(wholeStore(), start);
        window.ChangeBackendSettings();
        QCOMPARE(wholeStore(), start);

        // their edits reach the store
        input1.mode->setCurrentIndex(input1.mode->findData(2));
        QCOMPARE(read<uint8_t>(0x00C), uint8_t(2));
        window.scheduleEditors().transmission().hours[5]->setChecked(true);
        // Hour 5 is bit 5 of the hour bytes 7 to 10, so they read "20000000".
        QCOMPARE(valueBytes(ScheduleEditors::kTransmissionId).mid(7, 4).toHex(),
                 QByteArray("20000000"));
    }

    // However late the editors are built, they look as if built with the
    // window: a combo box keeps the size it first worked out, so one built
    // in Russian and switched to English stays wider than English needs.
    void editorsBuiltLateLookTheSame() {
        int width[2] = {};
        // The first pass builds the inputs editor after the language switch, the second before it;
        // bool indexes width, so false maps to 0 and true to 1.
        for (const bool early : {false, true}) {
            MainWindow window;
            Ui::MainWindow& f = *window.form();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            if (early)
                window.inputsWidget();
            f.AppLanguage->setCurrentIndex(f.AppLanguage->findText(QStringLiteral("English")));
            // The start language is Russian; a title without the Russian name shows the switch to
            // English took effect.
            QVERIFY(!window.windowTitle().startsWith(QString::fromUtf8("Конфигуратор")));
            f.SettingsButton->click();
            QTest::qWait(100); // the combo boxes' sizes settle
            QComboBox* mode = window.inputsWidget().row(0).mode;
            QCOMPARE(mode->itemText(0), QStringLiteral("Pulse"));
            width[early] = mode->width();
        }
        QCOMPARE(width[false], width[true]);
    }

    void settingsFilesFromTheWindow() {
        MainWindow window;
        selectModel(window, 34);
        std::memcpy(valueOf(0x04A), "apn.one\0", 8);
        const QString path = dir.filePath(QStringLiteral("tm50.olsf"));
        MessagePresenter::queueFileName(path);
        // Saves through the window with the queued file name; the window then remembers that path
        // as its settings directory.
        window.form()->saveToFileButton->click();
        QVERIFY(QFile::exists(path));
        QCOMPARE(window.settingsDir(), path);

        // loading a TM-50 file while a TM-40 is chosen asks first
        selectModel(window, 32);
        std::memcpy(valueOf(0x04A), "other\0", 6);
        // The warning for a file made for another model is cancelled, so the store keeps "other"
        // and the window still has no settings.
        MessagePresenter::recordOnly(true, QMessageBox::Cancel);
        MessagePresenter::queueFileName(path);
        window.form()->loadFromFileButton->click();
        QCOMPARE(MessagePresenter::recorded().last().title,
                 QCoreApplication::translate("SettingsFileFlow", "Warning"));
        QCOMPARE(valueBytes(0x04A).left(6), QByteArray("other\0", 6)); // cancelled: nothing loaded
        QVERIFY(!window.settingsPresent());
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::queueFileName(path);
        // This time the warning is accepted, so the file loads: the APN field shows the saved text
        // and settings count as present.
        window.form()->loadFromFileButton->click();
        QCOMPARE(window.form()->ApnTextBox->text(), QStringLiteral("apn.one"));
        QVERIFY(window.settingsPresent());

        // not a settings file
        const QString junk = dir.filePath(QStringLiteral("junk.olsf"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not settings");
        f.close();
        // A file without the settings header is refused, and the user sees a critical message.
        QVERIFY(!window.settingsFiles().loadFile(junk));
        QCOMPARE(MessagePresenter::recorded().last().kind, MessagePresenter::Kind::Critical);
    }

    // A file that puts no setting into the store is an error: the store and
    // the Apply button stay as they were.
    void filesThatLoadNothingChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The header ends in 0x20, model 32. "Magic only" keeps just its first four bytes.
        const QByteArray header("\x00\x9f\xf1\x79\x20", 5); // model 32
        QTest::newRow("magic only") << header.left(4);
        // The four bytes after the header give the block's length in big-endian, so 00000100 (256)
        // claims more than the three bytes that follow. Entries are a two-byte little-endian id, a
        // size byte and the data.
        QTest::newRow("block past the end")
            << header + QByteArray("\x00\x00\x01\x00", 4) + QByteArray("\x4a\x00\x28", 3);
        QTest::newRow("empty block") << header + QByteArray(4, '\0');
        // A 25-byte block (0x19) holding only 0x0428 with 18 bytes and 0x03EF with 1 byte; none of
        // these is loaded as a setting.
        QTest::newRow("states only") << header + QByteArray("\x00\x00\x00\x19", 4) +
                                            QByteArray("\x28\x04\x12", 3) + QByteArray(18, '7') +
                                            QByteArray("\xef\x03\x01\x24", 4);
        QTest::newRow("unknown identifier")
            << header + QByteArray("\x00\x00\x00\x04", 4) + QByteArray("\xfe\xfe\x01\x05", 4);
    }
    void filesThatLoadNothingChangeNothing() {
        QFETCH(QByteArray, bytes);
        MainWindow window;
        selectModel(window, 32);
        std::memcpy(valueOf(0x04A), "kept.apn\0", 9);
        window.ChangeFrontendSettings();
        const QByteArray store = wholeStore();
        const QString path = dir.filePath(QStringLiteral("nothing.olsf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QSignalSpy applies(&window, &MainWindow::saveSettings);

        // Each case must fail in the same way: one critical message with the fixed text, an
        // unchanged store and form, no settings present, and Apply emitting no saveSettings.
        QVERIFY(!window.settingsFiles().loadFile(path));
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded().last().kind, MessagePresenter::Kind::Critical);
        QCOMPARE(MessagePresenter::recorded().last().text,
                 QCoreApplication::translate(
                     "SettingsFileFlow",
                     "The settings file is damaged or holds no settings. Nothing was loaded."));
        QCOMPARE(wholeStore(), store);
        QVERIFY(!window.settingsPresent());
        QCOMPARE(window.form()->ApnTextBox->text(), QStringLiteral("kept.apn"));
        window.form()->ApplySettingsBtn->click();
        QCOMPARE(applies.count(), 0);
    }

    // Once settings were read or loaded, switching the layout (the device
    // connecting as the model the file was for, or as another one) changes
    // no setting: the layout's start values are for a form that shows none.
    void layoutKeepsLoadedSettings_data() {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("applied");
        QTest::addColumn<int>("mode"); // operation mode the settings hold
        QTest::newRow("TM-80 again") << 29 << 29 << 2;
        QTest::newRow("TM-80, then TM-60") << 29 << 33 << 1;
        QTest::newRow("TM-60 again") << 33 << 33 << 1;
        QTest::newRow("TM-60, then TM-80") << 33 << 29 << 2;
        QTest::newRow("TM-60 r2, then TM-40") << 63 << 32 << 1;
    }
    void layoutKeepsLoadedSettings() {
        QFETCH(int, loaded);
        QFETCH(int, applied);
        QFETCH(int, mode);
        MainWindow window;
        selectModel(window, uint8_t(loaded));
        // 0x087 holds the operation mode, which the file then carries.
        put(0x087, le(mode, 1));
        const QString path = dir.filePath(QStringLiteral("layout.olsf"));
        QVERIFY(SettingsFile::save(path, uint8_t(loaded)));
        QVERIFY(window.settingsFiles().loadFile(path));
        QVERIFY(window.settingsPresent());
        const QByteArray store = wholeStore();
        QCOMPARE(window.form()->operationModeComboBox->currentData().toInt(), mode);

        // Laying out the same model again, and then a different one, must leave every stored byte
        // and the shown mode as they were.
        window.ChangeDeviceType(); // the same model laid out again
        QCOMPARE(wholeStore().toHex(), store.toHex());
        selectModel(window, uint8_t(applied));
        QCOMPARE(wholeStore().toHex(), store.toHex());
        QCOMPARE(int(read<uint8_t>(0x087)), mode);
        QCOMPARE(window.form()->operationModeComboBox->currentData().toInt(), mode);
    }

    // The settings page's JSON button shows the store as it stands after the
    // last edit; Copy puts exactly that text on the clipboard.
    void jsonDialogFromTheSettingsPage() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        selectModel(window, 34);
        QVERIFY(f.SettingsTab->isAncestorOf(f.settingsToJsonButton));
        QVERIFY(!f.settingsToJsonButton->text().isEmpty());
        // Data -210 is the zone written "-3:30" in the JSON, in minutes as 0x037 is stored.
        f.TimeZoneBox->setCurrentIndex(f.TimeZoneBox->findData(-210));
        f.enableCLoop->setChecked(true);
        const QString json = window.getCurrentSettingsJson();
        QVERIFY(json.contains(QLatin1String(R"("tz":"-3:30")")));
        QVERIFY(json.contains(QLatin1String(R"("curEn":true)")));

        // The clipboard is set to other text first, so a Copy that did nothing would fail the
        // compare.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QString shown;
        QString copied;
        // Stands in for the user: it checks that the dialog is the text dialog, reads the text,
        // clicks Copy and reads the clipboard. It rejects the dialog if any part is absent.
        MessagePresenter::queueDialog([&](QDialog* dialog) {
            auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
            auto* copy = dialog->findChild<QPushButton*>(QStringLiteral("copyButton"));
            if (!qobject_cast<DialogWithTextEdit*>(dialog) || !text || !copy)
                return int(QDialog::Rejected);
            shown = text->toPlainText();
            copy->click();
            copied = QGuiApplication::clipboard()->text();
            return int(QDialog::Accepted);
        });
        f.settingsToJsonButton->click();
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded().first().kind, MessagePresenter::Kind::Dialog);
        QCOMPARE(MessagePresenter::recorded().first().title,
                 QCoreApplication::translate("DialogWithTextEdit", "JSON with current settings"));
        QCOMPARE(shown, json);
        QCOMPARE(copied, json);
    }

    void startFoldersSurviveARestart() {
        {
            MainWindow window;
            window.settingsDir() = QStringLiteral("/srv/settings/a.olsf");
            window.firmwareDir() = QStringLiteral("/srv/firmware");
            window.productionSettings().printerName = QStringLiteral("Labels");
            window.productionSettings().keyListPath = QStringLiteral("/srv/keys.txt");
        }
        QVERIFY(QFile::exists(MainWindow::appSettingsPath()));
        MainWindow again;
        QCOMPARE(again.settingsDir(), QStringLiteral("/srv/settings/a.olsf"));
        QCOMPARE(again.firmwareDir(), QStringLiteral("/srv/firmware"));
        // the operator chooses the label printer once
        QCOMPARE(again.productionSettings().printerName, QStringLiteral("Labels"));
        QCOMPARE(again.productionSettings().keyListPath, QStringLiteral("/srv/keys.txt"));
    }

    void applyNeedsSettings() {
        MainWindow window;
        QSignalSpy save(&window, &MainWindow::saveSettings);
        // With no settings read or loaded, Apply must not emit saveSettings and shows one critical
        // message.
        window.form()->ApplySettingsBtn->click();
        QCOMPARE(save.size(), 0);
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded().first().kind, MessagePresenter::Kind::Critical);
    }

    void getEditApplyOnTheDevice() {
        SimulatorOptions o;
        o.model = 33;
        DeviceSimulator sim(o);
        QVERIFY(sim.start());
        MainWindow window(nullptr, fastTimings());
        Ui::MainWindow& f = *window.form();
        f.ConnectToDeviceBtn->click();
        QTRY_VERIFY(window.connection().isConnected());
        // The queue must drain after connecting, so the settings read below does not wait behind
        // the connection's own requests.
        QTRY_VERIFY(window.exchanger()->queue().isEmpty());
        QSignalSpy loaded(window.exchanger(), &DeviceExchanger::SettingsLoaded);
        f.DownloadSettingsBtn->click();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(f.KM1MQTTBrockerIp->text(), QStringLiteral("mqtt.example.net"));

        QHash<uint16_t, QByteArray> before;
        for (uint16_t id : settingsIdsOf(33))
            before.insert(id, sim.device().value(id));
        // one field of each kind, as a user edits them
        f.ApnTextBox->setText(QStringLiteral("iot.test"));
        emit f.ApnTextBox->editingFinished();
        f.IpProtocolBox->setCurrentIndex(f.IpProtocolBox->findData(2));
        f.KM1MQTTBrockerPort->setValue(8883);
        emit f.KM1MQTTBrockerPort->editingFinished();
        f.netStatCheckBox->setChecked(true);
        window.findChild<QCheckBox*>("bandCheckBox4")->setChecked(false);
        window.scheduleEditors().transmission().hours[6]->setChecked(true);
        f.dnsGroupBox->setChecked(true);
        f.mainDnsEdit->setText(QStringLiteral("8.8.4.4"));
        emit f.mainDnsEdit->editingFinished();

        QSignalSpy info(window.exchanger(), &DeviceExchanger::InfoMessage);
        // The queued Yes answers the confirmation listing what Apply will change.
        MessagePresenter::queueAnswer(QMessageBox::Yes); // what Apply will change: go ahead
        f.ApplySettingsBtn->click();
        QVERIFY(info.wait(10000));
        QCOMPARE(info.last().at(0).toString(), linkText("Device settings applied"));

        QHash<uint16_t, QByteArray> expected = before;
        expected[0x04A] = textRow(0x04A, "iot.test");
        expected[0x04D] = le(2, 1);
        expected[0x043] = textRow(0x043, "8883");
        // The two checked boxes set bits 0x08 and 0x20 of 0x089, and unchecking band box 4 clears
        // bit 0x10 of 0x05E.
        expected[0x089] = le(before.value(0x089).at(0) | 0x08 | 0x20, 1);
        expected[0x05E] = le(uint8_t(before.value(0x05E).at(0)) & ~0x10, 1);
        QByteArray tx = before.value(0x0D2);
        tx[0] = 2; // the daily type the editors showed for type 0
        // Hour 6 is bit 0x40 of byte 7. The collection record also goes from type 0 to 2, as the
        // editors show it as daily.
        tx[7] = char(tx.at(7) | 0x40);
        expected[0x0D2] = tx;
        expected[0x0D3][0] = 2;
        QByteArray dns = before.value(0x101);
        dns.replace(0, 4, QByteArray("\x08\x08\x04\x04", 4));
        expected[0x101] = dns;
        for (uint16_t id : {0x09A, 0x09B}) // the inputs' filters show 0 as 2
            expected[id] = leastFilter(before.value(id));
        for (uint16_t id : settingsIdsOf(33))
            QCOMPARE(QString::number(id, 16) + ":" + sim.device().value(id).toHex(),
                     QString::number(id, 16) + ":" + expected.value(id).toHex());
    }

    void deviceRefusesTheWrite_data() {
        // The result code the simulated device answers a write with, and the message source
        // expected for it.
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("source"); // translated once the window is up
        QTest::newRow("access denied") << 4 << QByteArray("Access denied");
        QTest::newRow("failed") << 9 << QByteArray("Error save settings");
    }
    void deviceRefusesTheWrite() {
        QFETCH(int, result);
        QFETCH(QByteArray, source);
        DeviceSimulator sim(SimulatorOptions{});
        QVERIFY(sim.start());
        // From now on the device answers every settings write with this code instead of storing
        // it.
        sim.device().refuseWrites(uint8_t(result));
        MainWindow window(nullptr, fastTimings());
        window.form()->ConnectToDeviceBtn->click();
        QTRY_VERIFY(window.connection().isConnected());
        QSignalSpy loaded(window.exchanger(), &DeviceExchanger::SettingsLoaded);
        window.form()->DownloadSettingsBtn->click();
        QVERIFY(loaded.wait(10000));
        QSignalSpy errors(window.exchanger(), &DeviceExchanger::ErrorMessage);
        MessagePresenter::queueAnswer(QMessageBox::Yes);
        window.form()->ApplySettingsBtn->click();
        QVERIFY(errors.wait(10000));
        const QString text = linkText(source.constData());
        // The refusal must reach the exchanger's error signal and the message shown to the user
        // with the same translated text.
        QCOMPARE(errors.first().at(0).toString(), text);
        QCOMPARE(MessagePresenter::recorded().last().text, text);
    }

private:
    // Reads up to the first 8 bytes of the row as a little-endian unsigned value, so bytes 2c 01
    // give 300. Longer rows keep only their first 8 bytes.
    static int64_t readAsInt(uint16_t id) {
        const QByteArray v = valueBytes(id);
        int64_t out = 0;
        for (int i = 0; i < v.size() && i < 8; ++i)
            out |= int64_t(uint8_t(v.at(i))) << (8 * i);
        return out;
    }
};

ORVO_WIDGET_TEST_MAIN(TestSettingsForm)
#include "tst_settingsform.moc"
