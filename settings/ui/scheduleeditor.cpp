/*
 * Builds the transmission and collection schedule editors in code inside their group boxes and
 * moves their records between the widgets and settings rows 0x0D2, 0x0D3 and the retry row 0x0D4.
 * compose() creates every panel and then calls translate(), so the labels get their text there and
 * again on each language change. loadFromStore() decodes each row into a TSchedule, fills the
 * boxes with signals blocked and then shows only the panel of the record's type. storeToStore()
 * starts from the stored record, overwrites the bits the widgets own, writes the record back and
 * then shows the panels again, which also stores a type 0 as daily. storeAsShown() makes the same
 * type and hour changes without touching any widget.
 */
#include "scheduleeditor.h"

#include "settingstable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ScheduleEditor {

namespace {

// Uses the same context as the QT_TRANSLATE_NOOP entries below, so the untranslated source texts
// kept in the arrays are looked up at the moment they are shown.
QString tr(const char* text) {
    return QCoreApplication::translate("ScheduleEditor", text);
}

// Index d labels ui.weekdays[d] and stands for bit d + 1 of the record's weekdays field, so Monday
// is bit 1 and bit 0 is never written by the editor.
const char* const kWeekdays[] = {
    QT_TRANSLATE_NOOP("ScheduleEditor", "mon."), QT_TRANSLATE_NOOP("ScheduleEditor", "tue."),
    QT_TRANSLATE_NOOP("ScheduleEditor", "wed."), QT_TRANSLATE_NOOP("ScheduleEditor", "thu."),
    QT_TRANSLATE_NOOP("ScheduleEditor", "fri."), QT_TRANSLATE_NOOP("ScheduleEditor", "sat."),
    QT_TRANSLATE_NOOP("ScheduleEditor", "sun.")};

// Item i of the type combo carries data i + 1, so the combo data equals the record type: hourly 1,
// daily 2, monthly 3, weekly 4.
const char* const kTypes[] = {
    QT_TRANSLATE_NOOP("ScheduleEditor", "hourly"), QT_TRANSLATE_NOOP("ScheduleEditor", "daily"),
    QT_TRANSLATE_NOOP("ScheduleEditor", "monthly"), QT_TRANSLATE_NOOP("ScheduleEditor", "weekly")};

// Upper bound of both hour spin boxes, and the value showAsRecord() clamps a stored hour to.
constexpr int kLastHour = 23;
// Boxes per row of the hour and minute grids, and of the day grid: the editor
// fits half the width of a laptop screen, beside another column of settings.
constexpr int kPerRow = 6;
// With eight columns, day d lands in grid row 1 + (d - 1) / 8, so days 1 to 31 fill rows 1 to 4
// below the hour row.
constexpr int kDaysPerRow = 8;

// "Check all" sets every box of its panel and names what a second click does.
QPushButton* checkAllButton(QWidget* panel, QList<QCheckBox*> boxes) {
    auto* button = new QPushButton(tr("Check all"), panel);
    button->setCheckable(true);
    // The list of boxes is captured by value. The boxes' own signals are not blocked here, so each
    // setChecked reaches whatever is connected to a box, as a click would.
    QObject::connect(button, &QPushButton::toggled, panel, [button, boxes](bool down) {
        for (QCheckBox* box : boxes)
            box->setChecked(down);
        button->setText(down ? tr("Uncheck all") : tr("Check all"));
    });
    return button;
}

QCheckBox* box(QWidget* panel, const QString& text) {
    return new QCheckBox(text, panel);
}

// The hour row of the monthly and weekly panels.
void hourRow(QWidget* panel, QGridLayout* grid, int row, QLabel*& label, QSpinBox*& hour,
             QCheckBox*& random, bool attempts) {
    // The label is the hour spin box's buddy, and the whole line spans every column of the panel's
    // grid (column span -1).
    label = new QLabel(panel);
    hour = new QSpinBox(panel);
    hour->setRange(0, kLastHour);
    label->setBuddy(hour);
    random = new QCheckBox(panel);
    // The collection editor hides it but still carries its bit.
    random->setVisible(attempts);
    auto* line = new QHBoxLayout;
    line->addWidget(label);
    line->addWidget(hour);
    line->addWidget(random);
    line->addStretch();
    grid->addLayout(line, row, 0, 1, -1);
}

} // namespace

void compose(ServerScheduleUi& ui, QGroupBox* container, bool attempts) {
    // Reuses the group's layout only when it is a QVBoxLayout; otherwise a new one is created on
    // the container.
    auto* outer = qobject_cast<QVBoxLayout*>(container->layout());
    if (!outer) {
        outer = new QVBoxLayout(container);
    }
    const QString prefix = container->objectName();

    auto* typeRow = new QHBoxLayout;
    ui.typeLabel = new QLabel(container);
    ui.type = new QComboBox(container);
    // The combo gets a name built from the group's object name plus "Type", so it can be looked up
    // by name like the form's other widgets.
    ui.type->setObjectName(prefix + QStringLiteral("Type"));
    ui.typeLabel->setBuddy(ui.type);
    {
        // Blocked so that filling the list emits no index change while the editor is still being
        // built.
        const QSignalBlocker block(ui.type);
        for (int i = 0; i < 4; ++i)
            ui.type->addItem(tr(kTypes[i]), i + 1);
    }
    typeRow->addWidget(ui.typeLabel);
    typeRow->addWidget(ui.type);
    typeRow->addStretch();
    outer->addLayout(typeRow);

    // Only an editor composed with attempts has repeats and period, and translate() tests
    // ui.repeats to know whether these labels exist.
    if (attempts) {
        auto* retry = new QHBoxLayout;
        for (QLabel*& l : ui.attemptLabels)
            l = new QLabel(container);
        ui.repeats = new QSpinBox(container);
        ui.repeats->setRange(0, 255);
        // Row 0x0D4 keeps the period in one byte: what is typed is what the device gets.
        ui.period = new QSpinBox(container);
        ui.period->setRange(0, 255);
        ui.attemptLabels[0]->setBuddy(ui.repeats);
        ui.attemptLabels[1]->setBuddy(ui.period);
        retry->addWidget(ui.attemptLabels[0]);
        retry->addWidget(ui.repeats);
        retry->addWidget(ui.attemptLabels[1]);
        retry->addWidget(ui.period);
        retry->addWidget(ui.attemptLabels[2]);
        retry->addStretch();
        outer->addLayout(retry);
    }

    // daily: 24 hours, six per row, so that the editor fits half a laptop screen
    ui.dailyPanel = new QWidget(container);
    auto* daily = new QGridLayout(ui.dailyPanel);
    QList<QCheckBox*> hourBoxes;
    for (int h = 0; h < 24; ++h) {
        // Hour 7, for example, is labelled "07:00" and placed at row 7 / 6 = 1, column 1.
        ui.hours[h] = box(ui.dailyPanel, QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
        daily->addWidget(ui.hours[h], h / kPerRow, h % kPerRow);
        hourBoxes.append(ui.hours[h]);
    }
    ui.checkAll[0] = checkAllButton(ui.dailyPanel, hourBoxes);
    // 24 / 6 = 4 puts the button on the row below the four hour rows, spanning all six columns.
    daily->addWidget(ui.checkAll[0], 24 / kPerRow, 0, 1, kPerRow, Qt::AlignRight);

    // monthly: hour row, then days 1-31, eight per row, and "last day of month"
    ui.monthlyPanel = new QWidget(container);
    auto* monthly = new QGridLayout(ui.monthlyPanel);
    hourRow(ui.monthlyPanel, monthly, 0, ui.monthlyHourLabel, ui.monthlyHour, ui.monthlyRandom,
            attempts);
    QList<QCheckBox*> dayBoxes;
    for (int d = 1; d <= 31; ++d) {
        ui.days[d - 1] = box(ui.monthlyPanel, QString::number(d));
        monthly->addWidget(ui.days[d - 1], 1 + (d - 1) / kDaysPerRow, (d - 1) % kDaysPerRow);
        dayBoxes.append(ui.days[d - 1]);
    }
    // 1 + 3 + 1 = 5, the row below day 31, which sits in row 4.
    constexpr int lastRow = 1 + 31 / kDaysPerRow + 1;
    ui.lastDay = box(ui.monthlyPanel, QString());
    monthly->addWidget(ui.lastDay, lastRow, 0, 1, kDaysPerRow / 2);
    // Added to the list, so "Check all" on the monthly panel also sets "last day of month".
    dayBoxes.append(ui.lastDay);
    ui.checkAll[1] = checkAllButton(ui.monthlyPanel, dayBoxes);
    monthly->addWidget(ui.checkAll[1], lastRow, kDaysPerRow / 2, 1, kDaysPerRow / 2,
                       Qt::AlignRight);

    // weekly: hour row, then the seven days
    ui.weeklyPanel = new QWidget(container);
    auto* weekly = new QGridLayout(ui.weeklyPanel);
    hourRow(ui.weeklyPanel, weekly, 0, ui.weeklyHourLabel, ui.weeklyHour, ui.weeklyRandom,
            attempts);
    QList<QCheckBox*> weekdayBoxes;
    for (int d = 0; d < 7; ++d) {
        ui.weekdays[d] = box(ui.weeklyPanel, QString());
        // Left without text here; translate() names each day from kWeekdays.
        weekly->addWidget(ui.weekdays[d], 1, d);
        weekdayBoxes.append(ui.weekdays[d]);
    }
    ui.checkAll[2] = checkAllButton(ui.weeklyPanel, weekdayBoxes);
    weekly->addWidget(ui.checkAll[2], 2, 0, 1, -1, Qt::AlignRight);

    // hourly: minutes 00 to 55, six per row
    ui.hourlyPanel = new QWidget(container);
    auto* hourly = new QGridLayout(ui.hourlyPanel);
    QList<QCheckBox*> minuteBoxes;
    for (int m = 0; m < 12; ++m) {
        ui.minutes[m] =
            box(ui.hourlyPanel, QStringLiteral("%1").arg(m * 5, 2, 10, QLatin1Char('0')));
        hourly->addWidget(ui.minutes[m], m / kPerRow, m % kPerRow);
        minuteBoxes.append(ui.minutes[m]);
    }
    ui.checkAll[3] = checkAllButton(ui.hourlyPanel, minuteBoxes);
    hourly->addWidget(ui.checkAll[3], 12 / kPerRow, 0, 1, kPerRow, Qt::AlignRight);

    for (QWidget* panel : {ui.dailyPanel, ui.monthlyPanel, ui.weeklyPanel, ui.hourlyPanel})
        outer->addWidget(panel);
    // Every label above was created without text, so they get their words only here.
    translate(ui, attempts);
}

// `transmit` only chooses the hour label and its hint; the retry labels are filled whenever the
// editor has them.
void translate(ServerScheduleUi& ui, bool transmit) {
    ui.typeLabel->setText(tr("Type:"));
    for (int i = 0; i < 4; ++i)
        ui.type->setItemText(i, tr(kTypes[i]));
    if (ui.repeats) {
        ui.attemptLabels[0]->setText(tr("If attempt is unsuccessful, repeat:"));
        ui.attemptLabels[1]->setText(tr("times with period of"));
        ui.attemptLabels[2]->setText(tr("minutes"));
    }
    const QString hourText = transmit ? tr("Transmission hour:") : tr("Collection hour:");
    const QString hint =
        transmit ? tr("The communication session will be made within an hour (random time) from "
                      "the moment of the transmission hour.\nWhen checking the checkbox, the "
                      "communication session will be made within a day from the moment of the "
                      "hour of transmission")
                 : tr("Data collection will take place exactly at the specified hour GMT");
    for (QLabel* label : {ui.monthlyHourLabel, ui.weeklyHourLabel}) {
        label->setText(QStringLiteral("[?] ") + hourText);
        label->setToolTip(hint);
    }
    for (QCheckBox* random : {ui.monthlyRandom, ui.weeklyRandom})
        random->setText(tr("Random communication time during the day"));
    ui.lastDay->setText(tr("last day of month"));
    for (int d = 0; d < 7; ++d)
        ui.weekdays[d]->setText(tr(kWeekdays[d]));
    // The text is rebuilt from the button's state, so a pressed button still reads "Uncheck all"
    // after a language change.
    for (QPushButton* button : ui.checkAll)
        button->setText(button->isChecked() ? tr("Uncheck all") : tr("Check all"));
}

// Only type 0 is changed. Any other value is kept, and a value with no combo item leaves the combo
// without a selection and all four panels hidden.
void showAsType(TSchedule& record) {
    if (record.type == 0)
        record.type = TSchedule::Daily;
}

void showAsRecord(TSchedule& record) {
    showAsType(record);
    // Only the monthly and weekly schedules show their hour, within a day.
    if (record.type == TSchedule::Monthly || record.type == TSchedule::Weekly) {
        // A stored hour field of 30 becomes 23; the bits outside the hour mask are kept as they
        // were.
        const int hour = qMin(record.hourFlags & TSchedule::kHourMask, kLastHour);
        record.hourFlags = uint8_t((record.hourFlags & ~TSchedule::kHourMask) | hour);
    }
}

void showPanel(ServerScheduleUi& ui, TSchedule& record) {
    showAsType(record);
    {
        const QSignalBlocker block(ui.type);
        // Blocked so that choosing the item in code emits no change signal that would write the
        // form back.
        ui.type->setCurrentIndex(ui.type->findData(record.type));
    }
    ui.dailyPanel->setVisible(record.type == TSchedule::Daily);
    ui.monthlyPanel->setVisible(record.type == TSchedule::Monthly);
    ui.weeklyPanel->setVisible(record.type == TSchedule::Weekly);
    ui.hourlyPanel->setVisible(record.type == TSchedule::Hourly);
}

namespace {

// Sets or clears one bit and casts back to the field's own type, so setBit(days, 0, true) sets
// only the lowest bit, the last-day flag.
template <typename T> void setBit(T& field, int bit, bool on) {
    if (on)
        field = T(field | (T(1) << bit));
    else
        field = T(field & ~(T(1) << bit));
}

// Clears the hour and random-time bits of the previous byte, keeps the others, then sets the hour
// and, when checked, the random-time bit.
uint8_t hourByte(uint8_t previous, const QSpinBox* hour, const QCheckBox* random) {
    uint8_t b = uint8_t(previous & ~(TSchedule::kHourMask | TSchedule::kRandomTimeBit));
    b = uint8_t(b | (hour->value() & TSchedule::kHourMask));
    if (random->isChecked())
        b = uint8_t(b | TSchedule::kRandomTimeBit);
    return b;
}

} // namespace

void toRecord(const ServerScheduleUi& ui, TSchedule& r) {
    // With no item selected (index -1) the stored type is kept.
    if (ui.type->currentIndex() >= 0)
        r.type = uint8_t(ui.type->currentData().toInt());
    for (int h = 0; h < 24; ++h)
        setBit(r.hours, h, ui.hours[h]->isChecked());
    for (int d = 1; d <= 31; ++d)
        setBit(r.days, d, ui.days[d - 1]->isChecked());
    // Bit 0 of days is the last-day flag, and bits 1 to 31 stand for days 1 to 31.
    setBit(r.days, 0, ui.lastDay->isChecked());
    for (int d = 0; d < 7; ++d)
        setBit(r.weekdays, d + 1, ui.weekdays[d]->isChecked());
    for (int m = 0; m < 12; ++m)
        setBit(r.minutes, m, ui.minutes[m]->isChecked());
    // The hour byte belongs to the monthly and weekly schedules only.
    if (r.type == TSchedule::Monthly)
        r.hourFlags = hourByte(r.hourFlags, ui.monthlyHour, ui.monthlyRandom);
    else if (r.type == TSchedule::Weekly)
        r.hourFlags = hourByte(r.hourFlags, ui.weeklyHour, ui.weeklyRandom);
}

// Reads the bits with the same layout toRecord() writes, with each widget's signals blocked so
// that filling sends no change on.
void fromRecord(ServerScheduleUi& ui, const TSchedule& r) {
    const auto blockedCheck = [](QCheckBox* b, bool on) {
        const QSignalBlocker block(b);
        b->setChecked(on);
    };
    for (int h = 0; h < 24; ++h)
        blockedCheck(ui.hours[h], r.hours & (1u << h));
    for (int d = 1; d <= 31; ++d)
        blockedCheck(ui.days[d - 1], r.days & (1u << d));
    blockedCheck(ui.lastDay, r.days & 1u);
    for (int d = 0; d < 7; ++d)
        blockedCheck(ui.weekdays[d], r.weekdays & (1u << (d + 1)));
    for (int m = 0; m < 12; ++m)
        blockedCheck(ui.minutes[m], r.minutes & (1u << m));
    // Both spin boxes show the same hour field; QSpinBox clamps to 0..23, so a stored 30 shows as
    // 23, just as showAsRecord() stores it.
    for (QSpinBox* hour : {ui.monthlyHour, ui.weeklyHour}) {
        const QSignalBlocker block(hour);
        hour->setValue(r.hourFlags & TSchedule::kHourMask);
    }
    for (QCheckBox* random : {ui.monthlyRandom, ui.weeklyRandom})
        blockedCheck(random, r.hourFlags & TSchedule::kRandomTimeBit);
}

} // namespace ScheduleEditor

// ---- the two editors as one part of the form -------------------------------------

namespace {

// The record is decoded from the row's bytes, and storeRecord() encodes it back into the same row.
TSchedule recordOf(uint16_t id) {
    return TSchedule::fromBytes(SettingsTable::valueOf(id));
}

void storeRecord(uint16_t id, const TSchedule& r) {
    r.toBytes(SettingsTable::valueOf(id));
}

} // namespace

ScheduleEditors::ScheduleEditors(QGroupBox* transmission, QGroupBox* collection, QObject* parent)
    : QObject(parent) {
    ScheduleEditor::compose(m_tx, transmission, true);
    ScheduleEditor::compose(m_col, collection, false);
}

void ScheduleEditors::retranslate() {
    ScheduleEditor::translate(m_tx, true);
    ScheduleEditor::translate(m_col, false);
}

// Shows each record's panel. Filling the form leaves the store as it is (a
// type 0 is shown as daily and becomes 2 with the next write-back).
void ScheduleEditors::showPanels(bool storeType) {
    // Reads the records from the store rather than from the widgets, so after storeToStore() it
    // sees the type just written.
    TSchedule tx = recordOf(kTransmissionId);
    ScheduleEditor::showPanel(m_tx, tx);
    TSchedule col = recordOf(kCollectionId);
    ScheduleEditor::showPanel(m_col, col);
    // Only a write-back stores the record, and with it a type 0 turned into daily; a fill leaves
    // the rows as they are.
    if (storeType) {
        storeRecord(kTransmissionId, tx);
        storeRecord(kCollectionId, col);
    }
}

void ScheduleEditors::loadFromStore() {
    ScheduleEditor::fromRecord(m_tx, recordOf(kTransmissionId));
    ScheduleEditor::fromRecord(m_col, recordOf(kCollectionId));
    // Byte 0 of the retry row is the repeat count and byte 1 the period; only the transmission
    // editor has these controls.
    const uint8_t* retry = SettingsTable::valueOf(kRetryId);
    m_tx.repeats->setValue(retry[0]);
    m_tx.period->setValue(retry[1]);
    showPanels(false);
}

// Applies to each stored record the same type-0 and hour-clamp changes a load-and-store cycle
// would, and leaves the retry row alone.
void ScheduleEditors::storeAsShown() {
    for (uint16_t id : {kTransmissionId, kCollectionId}) {
        TSchedule record = recordOf(id);
        ScheduleEditor::showAsRecord(record);
        storeRecord(id, record);
    }
}

void ScheduleEditors::storeToStore() {
    // Starting from the stored record keeps every bit the editor does not set, including the hour
    // byte of daily and hourly records.
    TSchedule tx = recordOf(kTransmissionId);
    ScheduleEditor::toRecord(m_tx, tx);
    storeRecord(kTransmissionId, tx);
    TSchedule col = recordOf(kCollectionId);
    ScheduleEditor::toRecord(m_col, col);
    storeRecord(kCollectionId, col);
    // Both spin boxes range from 0 to 255, so each value fits its byte as typed.
    uint8_t* retry = SettingsTable::valueOf(kRetryId);
    retry[0] = uint8_t(m_tx.repeats->value());
    retry[1] = uint8_t(m_tx.period->value());
    showPanels(true);
}
