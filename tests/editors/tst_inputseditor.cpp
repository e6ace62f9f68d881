// The inputs editor over the settings store: what each row stores and shows,
// its enabling rules, the language switch and the pulse picture.
#include "inputssettingswidget.h"
#include "orvoresources.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

using namespace SettingsTable;
using Row = InputsSettingsWidget::InputRow;

namespace {

// Input n's rows, from the device's settings list: mode, guard trigger, pulse
// filter (pulse ms, pause ms), alarm thresholds.
struct InputIds {
    // Each field is a settings id that sizeOf, valueOf and valueBytes look up. The filter value
    // holds two little-endian 16-bit numbers, pulse first and then pause, so 50 and 120 ms store
    // as "32 00 78 00".
    uint16_t mode, guard, filter, thresholds;
};
// Indexed by input number minus one, as kIds[input - 1] does below. Entry 2 is input 3, the one
// the write-back test uses.
const InputIds kIds[] = {
    {0x00C, 0x026, 0x09A, 0x0F2}, {0x00D, 0x027, 0x09B, 0x0F3}, {0x00E, 0x028, 0x09C, 0x0F4},
    {0x00F, 0x029, 0x09D, 0x0F5}, {0x064, 0x066, 0x0F8, 0x0F6}, {0x065, 0x067, 0x0F9, 0x0F7},
};

// The hex must give exactly the value's size. On a mismatch QCOMPARE records the failure and
// returns from this helper before memcpy, so nothing is written and the calling test goes on.
void put(uint16_t id, const char* hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    QCOMPARE(bytes.size(), int(sizeOf(id)));
    std::memcpy(valueOf(id), bytes.constData(), size_t(bytes.size()));
}

// Lower-case hex pairs separated by spaces, the form of every expected string in the data tables.
QString hexOf(uint16_t id) {
    return QString::fromLatin1(valueBytes(id).toHex(' '));
}

// Translated in the widget's own context, so the expected texts follow whatever translator is
// installed and stay as written when none is.
QString text(const char* source) {
    return QCoreApplication::translate("InputsSettingsWidget", source);
}

// Period names come from the "ValueLists" context, not the widget's.
QString period(const char* source) {
    return QCoreApplication::translate("ValueLists", source);
}

// Picks an item by its data, not its position, so the tests do not depend on the order of the
// list. A missing data value fails here and leaves the index unchanged.
void select(QComboBox* box, int data) {
    const int index = box->findData(data);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
}

// The average lightness of the picture's visible pixels.
int lightnessOf(const QPixmap& pixmap) {
    // Converted so that pixelColor gives a real alpha whatever format the pixmap was drawn in.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only nearly opaque pixels count, so a transparent background does not pull the
            // average towards black.
            if (c.alpha() > 200) {
                sum += c.lightness();
                ++count;
            }
        }
    // -1 marks a picture with no counted pixel, since real lightness runs from 0 to 255.
    return count ? int(sum / count) : -1;
}

} // namespace

class TestInputsEditor : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so each case starts from
    // the store's defaults.
    void init() { resetSettingsToDefaults(); }

    // Control values to set, then the four values expected in hex. In the thresholds value, the
    // first byte holds the flags (bit 0 more-than, bit 1 less-than), then the more-than period
    // byte and a 4-byte little-endian count, then the same for less-than.
    void storesBytes_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("guard");
        QTest::addColumn<int>("pulse");
        QTest::addColumn<int>("pause");
        QTest::addColumn<bool>("moreOn");
        QTest::addColumn<int>("moreCount");
        QTest::addColumn<int>("morePeriod");
        QTest::addColumn<bool>("lessOn");
        QTest::addColumn<int>("lessCount");
        QTest::addColumn<int>("lessPeriod");
        QTest::addColumn<QString>("modeByte");
        QTest::addColumn<QString>("guardByte");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("thresholds");
        // 50 is 0x32 and 120 is 0x78. Both boxes give flags 03. Period 5 and count 1000 = 0x3e8
        // give "05 e8 03 00 00". Period 4 with count 0 follows.
        QTest::newRow("pulse, more than 1000 in 5 min, less than 0 in 24 h")
            << 1 << 1 << 1 << 50 << 120 << true << 1000 << 5 << true << 0 << 4 << "01"
            << "01"
            << "32 00 78 00"
            << "03 05 e8 03 00 00 04 00 00 00 00";
        // Mode 2 writes flags 00 even with both boxes checked, yet the counts and periods of both
        // alarms are still stored.
        QTest::newRow("guard: flags 0 though both boxes are checked")
            << 2 << 2 << 3 << 2 << 2 << true << 7 << 6 << true << 9 << 1 << "02"
            << "03"
            << "02 00 02 00"
            << "00 06 07 00 00 00 01 09 00 00 00";
        // More-than only gives flags 01. 65535 fills the 16-bit pulse and 2147483647 fills the
        // count as "ff ff ff 7f". The unchecked less-than side still stores period 3 and count 5.
        QTest::newRow("input 5: more-than only, largest count and filter")
            << 5 << 1 << 2 << 65535 << 3 << true << 2147483647 << 11 << false << 5 << 3 << "01"
            << "02"
            << "ff ff 03 00"
            << "01 0b ff ff ff 7f 03 05 00 00 00";
        // Less-than only gives flags 02. 300 ms is "2c 01" and 65536 is "00 00 01 00".
        QTest::newRow("input 6: less-than only")
            << 6 << 1 << 1 << 20 << 300 << false << 0 << 9 << true << 65536 << 10 << "01"
            << "01"
            << "14 00 2c 01"
            << "02 09 00 00 00 00 0a 00 00 01 00";
    }
    void storesBytes() {
        QFETCH(int, input);
        QFETCH(int, mode);
        QFETCH(int, guard);
        QFETCH(int, pulse);
        QFETCH(int, pause);
        QFETCH(bool, moreOn);
        QFETCH(int, moreCount);
        QFETCH(int, morePeriod);
        QFETCH(bool, lessOn);
        QFETCH(int, lessCount);
        QFETCH(int, lessPeriod);
        // Built after init's reset, so the row starts from the defaults and every control below is
        // set explicitly.
        InputsSettingsWidget w;
        const Row& r = w.row(input - 1);
        select(r.mode, mode);
        select(r.guardAlarm, guard);
        r.minPulse->setValue(pulse);
        r.minPause->setValue(pause);
        r.moreOn->setChecked(moreOn);
        r.moreCount->setValue(moreCount);
        select(r.morePeriod, morePeriod);
        r.lessOn->setChecked(lessOn);
        r.lessCount->setValue(lessCount);
        select(r.lessPeriod, lessPeriod);
        // Only this call writes the controls into the store. The comparisons below read the store,
        // not the widgets.
        w.storeToStore();

        const InputIds& ids = kIds[input - 1];
        QTEST(hexOf(ids.mode), "modeByte");
        QTEST(hexOf(ids.guard), "guardByte");
        QTEST(hexOf(ids.filter), "filter");
        QTEST(hexOf(ids.thresholds), "thresholds");
    }

    // The reverse of storesBytes: bytes put into the store, then what each control shows and which
    // controls are enabled.
    void loadsBytes_data() {
        QTest::addColumn<int>("input");
        QTest::addColumn<QByteArray>("modeByte");
        QTest::addColumn<QByteArray>("guardByte");
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<QByteArray>("thresholds");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("guard");
        QTest::addColumn<int>("pulse");
        QTest::addColumn<int>("pause");
        QTest::addColumn<bool>("moreOn");
        QTest::addColumn<int>("moreCount");
        QTest::addColumn<QString>("morePeriod");
        QTest::addColumn<bool>("lessOn");
        QTest::addColumn<int>("lessCount");
        QTest::addColumn<QString>("lessPeriod");
        // enabled: guard alarm, more-than box, more-than count and period, less-than ones
        QTest::addColumn<QString>("enabled");
        // Flags 03 check both boxes. Pulse mode disables the guard alarm ("-") and enables both
        // alarm boxes and both pairs.
        QTest::newRow("pulse with both alarms")
            << 1 << QByteArray("01") << QByteArray("02") << QByteArray("32007800")
            << QByteArray("0305e80300000400000000") << text("Pulse") << text("open") << 50 << 120
            << true << 1000 << period("5 minutes") << true << 0 << period("24 hours") << "-+++";
        // "07" shows as 30 minutes and count 0x0a = 10. The less-than side still shows period 3
        // and count 0x1e240 = 123456 though its box is off, and its pair is disabled.
        QTest::newRow("pulse, less-than off: its count and period are off")
            << 5 << QByteArray("01") << QByteArray("01") << QByteArray("0a000a00")
            << QByteArray("01070a0000000340e20100") << text("Pulse") << text("short") << 10 << 10
            << true << 10 << period("30 minutes") << false << 123456 << period("12 hours")
            << "-++-";
        // The count bytes "09 00 00 ff" read as -16777207 when signed. That is why the check at
        // lessCount clamps with qMax and expects 0 here. In guard mode only the guard alarm is
        // enabled.
        QTest::newRow("guard: the boxes show the flags, the alarms stay off")
            << 2 << QByteArray("02") << QByteArray("03") << QByteArray("0a001400")
            << QByteArray("03060700000001090000ff") << text("Guard") << text("short and open") << 10
            << 20 << true << 7 << period("15 minutes") << true << -16777207 << period("1 hour")
            << "+---";
        // Period byte 08 in both places leaves both period boxes without current text. The
        // less-than count bytes "00 00 00 ff" read negative and show as 0.
        QTest::newRow("period code 8 shows no period")
            << 3 << QByteArray("01") << QByteArray("01") << QByteArray("64006400")
            << QByteArray("01080a00000008000000ff") << text("Pulse") << text("short") << 100 << 100
            << true << 10 << QString() << false << 0 << QString() << "-++-";
        // Pulse 0 and pause 1 both show as 2. Flags 00 leave both boxes unchecked, so both count
        // and period pairs are off.
        QTest::newRow("filter 0 and 1 show as 2")
            << 4 << QByteArray("01") << QByteArray("01") << QByteArray("00000100")
            << QByteArray("0004000000000400000000") << text("Pulse") << text("short") << 2 << 2
            << false << 0 << period("24 hours") << false << 0 << period("24 hours") << "-+--";
        // Mode byte 00 and guard byte 04 select no item in either list. The enabling matches guard
        // mode, while flags 03 still check both boxes.
        QTest::newRow("mode 0 selects no mode, as for a guard input")
            << 6 << QByteArray("00") << QByteArray("04") << QByteArray("02000200")
            << QByteArray("0304000000000400000000") << QString() << QString() << 2 << 2 << true << 0
            << period("24 hours") << true << 0 << period("24 hours") << "+---";
    }
    void loadsBytes() {
        QFETCH(int, input);
        QFETCH(QByteArray, modeByte);
        QFETCH(QByteArray, guardByte);
        QFETCH(QByteArray, filter);
        QFETCH(QByteArray, thresholds);
        // Fetched by hand because the expected spin value is clamped below rather than compared as
        // stored.
        QFETCH(int, lessCount);
        // Built before the bytes are put, so what the row shows comes from loadFromStore, not from
        // construction.
        InputsSettingsWidget w;
        const InputIds& ids = kIds[input - 1];
        put(ids.mode, modeByte.constData());
        put(ids.guard, guardByte.constData());
        put(ids.filter, filter.constData());
        put(ids.thresholds, thresholds.constData());
        w.loadFromStore();

        const Row& r = w.row(input - 1);
        QTEST(r.mode->currentText(), "mode");
        QTEST(r.guardAlarm->currentText(), "guard");
        QTEST(r.minPulse->value(), "pulse");
        QTEST(r.minPause->value(), "pause");
        QTEST(r.moreOn->isChecked(), "moreOn");
        QTEST(r.moreCount->value(), "moreCount");
        QTEST(r.morePeriod->currentText(), "morePeriod");
        QTEST(r.lessOn->isChecked(), "lessOn");
        // a count beyond the signed range shows as the spin box's least
        QCOMPARE(r.lessCount->value(), qMax(0, lessCount));
        QTEST(r.lessPeriod->currentText(), "lessPeriod");
        // One character per control or pair: '+' all enabled, '-' all disabled, '?' when a pair
        // disagrees. No data row expects '?', so a pair enabled apart always fails.
        const auto sign = [](const QWidget* a, const QWidget* b = nullptr) {
            const bool on = a->isEnabled() && (!b || b->isEnabled());
            const bool mixed = b && a->isEnabled() != b->isEnabled();
            return mixed ? QLatin1Char('?') : on ? QLatin1Char('+') : QLatin1Char('-');
        };
        const QString enabled = QString(sign(r.guardAlarm)) + sign(r.moreOn) +
                                sign(r.moreCount, r.morePeriod) + sign(r.lessCount, r.lessPeriod);
        QTEST(enabled, "enabled");
        // The pulse filter stays editable in every mode, including mode 0.
        QVERIFY(r.minPulse->isEnabled() && r.minPause->isEnabled());
    }

    // Without the editor built, the store becomes what the editor writes back
    // after showing it; the expected rows are written out, and the built
    // editor must agree with them.
    void storeAsShownIsTheEditorsWriteBack_data() {
        // Input 3's mode, filter and thresholds before, and the filter and thresholds expected
        // after storeAsShown.
        QTest::addColumn<QByteArray>("modeByte");
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<QByteArray>("thresholds");
        QTest::addColumn<QString>("filterAfter");
        QTest::addColumn<QString>("thresholdsAfter");
        // The default all-zero filter becomes 2 and 2. The thresholds stay as they are.
        QTest::newRow("defaults: filter 0 becomes 2")
            << QByteArray("01") << QByteArray("00000000") << QByteArray("0004000000000400000000")
            << "02 00 02 00"
            << "00 04 00 00 00 00 04 00 00 00 00";
        // Pulse 1 is raised to 2. Pause 65535 is kept.
        QTest::newRow("filter 1 and the largest")
            << QByteArray("01") << QByteArray("0100ffff") << QByteArray("0304000000000400000000")
            << "02 00 ff ff"
            << "03 04 00 00 00 00 04 00 00 00 00";
        // Flags ff keep only bits 0 and 1, giving 03. Everything else, including the largest count
        // "ff ff ff 7f", stays.
        QTest::newRow("pulse input keeps only the two alarm flags")
            << QByteArray("01") << QByteArray("0a001400") << QByteArray("ff0b0500000009ffffff7f")
            << "0a 00 14 00"
            << "03 0b 05 00 00 00 09 ff ff ff 7f";
        // Mode 02 clears flags 03 to 00 and leaves periods and counts as they are.
        QTest::newRow("guard input: no alarm flags")
            << QByteArray("02") << QByteArray("02000200") << QByteArray("0306070000000109000000")
            << "02 00 02 00"
            << "00 06 07 00 00 00 01 09 00 00 00";
        // Mode 07 clears the flags. Period bytes 08 and 63, which no list item shows, are written
        // back unchanged.
        QTest::newRow("unknown mode: no alarm flags, no period it cannot show changes")
            << QByteArray("07") << QByteArray("03000300") << QByteArray("0308010000000863000000")
            << "03 00 03 00"
            << "00 08 01 00 00 00 08 63 00 00 00";
        // Counts "00 00 00 80" and "0a 00 00 ff" read negative as signed values and are stored as
        // 0. Flags 01 and periods 04 stay.
        QTest::newRow("counts beyond the signed range become 0")
            << QByteArray("01") << QByteArray("02000200") << QByteArray("010400000080040a0000ff")
            << "02 00 02 00"
            << "01 04 00 00 00 00 04 00 00 00 00";
    }
    void storeAsShownIsTheEditorsWriteBack() {
        QFETCH(QByteArray, modeByte);
        QFETCH(QByteArray, filter);
        QFETCH(QByteArray, thresholds);
        // Input 3 only. The whole store is still compared at the end, so every other input's
        // defaults must also survive both paths unchanged.
        const InputIds& ids = kIds[2];
        // Resets everything first, so both passes below start from identical stores.
        const auto fill = [&] {
            resetSettingsToDefaults();
            put(ids.mode, modeByte.constData());
            put(ids.filter, filter.constData());
            put(ids.thresholds, thresholds.constData());
        };
        // Every store value in table order, up to the entry whose size is 0.
        const auto store = [] {
            QByteArray all;
            for (int i = 0; sizeAt(i) != 0; ++i)
                all += valueBytes(idAt(i));
            return all;
        };
        fill();
        // Static, so it runs with no editor built. Its result is the reference the built editor's
        // load-then-store must equal byte for byte.
        InputsSettingsWidget::storeAsShown();
        QTEST(hexOf(ids.filter), "filterAfter");
        QTEST(hexOf(ids.thresholds), "thresholdsAfter");
        const QByteArray unbuilt = store();

        fill();
        InputsSettingsWidget w;
        w.loadFromStore();
        w.storeToStore();
        QCOMPARE(store(), unbuilt);
    }

    // Right after start the store holds its defaults.
    void defaultsShowEveryInputAsPulse() {
        InputsSettingsWidget w;
        for (int i = 0; i < InputsSettingsWidget::kInputs; ++i) {
            const Row& r = w.row(i);
            // Labels number inputs from 1 while rows are indexed from 0.
            QCOMPARE(r.label->text(), text("Input %1:").arg(i + 1));
            QCOMPARE(r.mode->currentText(), text("Pulse"));
            QCOMPARE(r.guardAlarm->currentText(), text("short"));
            QCOMPARE(r.morePeriod->currentText(), period("24 hours"));
            QCOMPARE(r.lessPeriod->currentText(), period("24 hours"));
            // The default filter is all zero, and shows as 2 as in the write-back test's defaults
            // row.
            QCOMPARE(r.minPulse->value(), 2);
            QCOMPARE(r.minPause->value(), 2);
            QCOMPARE(r.moreCount->value(), 0);
            QCOMPARE(r.lessCount->value(), 0);
            QVERIFY(!r.moreOn->isChecked() && !r.lessOn->isChecked());
        }
    }

    void enablingFollowsEdits() {
        InputsSettingsWidget w;
        const Row& r = w.row(0);
        // Data 2 is guard mode. The guard alarm becomes editable and both alarm boxes are disabled
        // at once, with no store in between.
        select(r.mode, 2);
        QVERIFY(r.guardAlarm->isEnabled());
        QVERIFY(!r.moreOn->isEnabled() && !r.lessOn->isEnabled());
        select(r.mode, 1);
        QVERIFY(!r.guardAlarm->isEnabled());
        // Back in pulse mode the less-than box is enabled, but its count waits for the box to be
        // checked.
        QVERIFY(r.lessOn->isEnabled() && !r.lessCount->isEnabled());
        r.lessOn->setChecked(true);
        QVERIFY(r.lessCount->isEnabled() && r.lessPeriod->isEnabled());
        // Each side follows only its own box: checking less-than leaves the more-than count
        // disabled.
        QVERIFY(!r.moreCount->isEnabled());
        r.lessOn->setChecked(false);
        QVERIFY(!r.lessCount->isEnabled() && !r.lessPeriod->isEnabled());
    }

    // A new language sets every text again and shows the store again: an
    // edit the store has not taken is gone.
    void languageSwitchReloadsTheStore() {
        // Input 2 is stored as guard mode, with flags 00 and more-than period 05, which shows as
        // "5 минут" after the switch.
        put(kIds[1].mode, "02");
        put(kIds[1].thresholds, "0005e80300000400000000");
        InputsSettingsWidget w;
        const Row& r = w.row(1);
        // Edits the store never takes, and the language switch must drop them.
        r.minPulse->setValue(500);
        select(r.mode, 1);
        // Snapshot of input 2's mode and filter bytes, to show that the switch stored neither
        // edit.
        const QByteArray store = valueBytes(kIds[1].mode) + valueBytes(kIds[1].filter);

        QTranslator russian;
        QVERIFY(russian.load(QLatin1String(OrvoResources::kRussianTranslation)));
        QVERIFY(QCoreApplication::installTranslator(&russian));
        // QTRY_COMPARE processes events while it waits, so the check does not depend on when the
        // widget receives the language change.
        QTRY_COMPARE(r.label->text(), QStringLiteral("Вход 2:"));
        QCOMPARE(r.mode->currentText(), QStringLiteral("Охранный"));
        // Item texts are set again too, not only the current one.
        QCOMPARE(r.mode->itemText(0), QStringLiteral("Импульсный"));
        QCOMPARE(r.morePeriod->currentText(), QStringLiteral("5 минут"));
        // The 500 typed before is gone: the reload shows the stored filter, all zero, as 2.
        QCOMPARE(r.minPulse->value(), 2);
        QCOMPARE(r.mode->accessibleName(), QStringLiteral("Вход 2, Режим входа"));
        // Reloading only reads. The mode and filter bytes are the ones taken before the switch.
        QCOMPARE(valueBytes(kIds[1].mode) + valueBytes(kIds[1].filter), store);

        QCoreApplication::removeTranslator(&russian);
        // Removing the translator changes the language again and brings back the untranslated
        // texts.
        QTRY_COMPARE(r.label->text(), QStringLiteral("Input 2:"));
        QCOMPARE(r.mode->accessibleName(), QStringLiteral("Input 2, Input mode"));
    }

    // Every control is named by its input and its column.
    void controlsHaveNames() {
        InputsSettingsWidget w;
        QSet<QString> names;
        int controls = 0;
        // Every combo, spin and check box under the widget is counted, so any further such control
        // changes the total below.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (qobject_cast<QComboBox*>(c) || qobject_cast<QSpinBox*>(c) ||
                qobject_cast<QCheckBox*>(c)) {
                ++controls;
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
                names.insert(c->accessibleName());
            }
        }
        // Ten controls per row (mode, guard alarm, pulse, pause and three for each alarm) over six
        // rows.
        QCOMPARE(controls, 6 * 10);
        // The set drops duplicates, so equal sizes mean no two controls share a name.
        QCOMPARE(names.size(), controls);
        QCOMPARE(w.row(5).minPause->accessibleName(),
                 QStringLiteral("Input 6, Pulse filtering (minimum duration, ms), pause"));
        QCOMPARE(w.row(0).lessPeriod->accessibleName(),
                 QStringLiteral("Input 1, Less than, over a period"));
    }

    void visibleInputs() {
        InputsSettingsWidget w;
        // Rows from index 2 on must be hidden. isHidden reports explicit hiding, so this works
        // without the widget being shown.
        w.setVisibleInputs(2);
        for (int i = 0; i < InputsSettingsWidget::kInputs; ++i) {
            const Row& r = w.row(i);
            for (QWidget* c :
                 {static_cast<QWidget*>(r.label), static_cast<QWidget*>(r.mode),
                  static_cast<QWidget*>(r.guardAlarm), static_cast<QWidget*>(r.minPulse),
                  static_cast<QWidget*>(r.minPause), static_cast<QWidget*>(r.moreOn),
                  static_cast<QWidget*>(r.moreCount), static_cast<QWidget*>(r.morePeriod),
                  static_cast<QWidget*>(r.lessOn), static_cast<QWidget*>(r.lessCount),
                  static_cast<QWidget*>(r.lessPeriod)})
                QCOMPARE(c->isHidden(), i >= 2);
        }
        // Raising the count shows the last row again, so hiding is not one-way.
        w.setVisibleInputs(6);
        QVERIFY(!w.row(5).lessPeriod->isHidden());
    }

    // Dark lines on a light window, light lines on a dark one.
    void pictureFollowsTheScheme() {
        InputsSettingsWidget w;
        // Found by object name, so renaming the label breaks this test.
        auto* picture = w.findChild<QLabel*>(QStringLiteral("pulsePicture"));
        QVERIFY(picture);
        QPalette light;
        light.setColor(QPalette::Window, QColor(240, 240, 240));
        // Setting the palette alone must redraw the picture. No show or repaint is called.
        w.setPalette(light);
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(picture->pixmap().height(), 40);
        QVERIFY(picture->maximumHeight() <= 20);
        // A dark average on the light window, read from the pixmap itself rather than from the
        // palette.
        QVERIFY(lightnessOf(picture->pixmap()) < 128);
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        w.setPalette(dark);
        // The same pixmap property read again after the dark palette is set: the picture was
        // redrawn with light lines.
        QVERIFY(lightnessOf(picture->pixmap()) > 128);
    }
};

ORVO_WIDGET_TEST_MAIN(TestInputsEditor)
#include "tst_inputseditor.moc"
