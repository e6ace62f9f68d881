/*
 * Edits each input's settings in a grid. Each input has one row: its mode, its guard alarm kind, a
 * bounce filter for pulse and for pause, and two pulse-count alarms (more-than and less-than),
 * each with a count and a period. Values are read and written by id through SettingsTable, using
 * one id array per kind indexed by input. loadFromStore fills the rows with signals blocked,
 * storeToStore writes them back, and storeAsShown makes the store match what the controls can
 * show. applyEnabling greys out controls that do not apply to a row's mode and alarm switches.
 */
#include "inputssettingswidget.h"

#include "settingstable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>

#include <limits>
#include <vector>

namespace {

// Input n's rows; the six of each kind lie next to each other in the store.
constexpr uint16_t kModeIds[] = {0x00C, 0x00D, 0x00E, 0x00F, 0x064, 0x065};
constexpr uint16_t kGuardAlarmIds[] = {0x026, 0x027, 0x028, 0x029, 0x066, 0x067};
constexpr uint16_t kFilterIds[] = {0x09A, 0x09B, 0x09C, 0x09D, 0x0F8, 0x0F9};
constexpr uint16_t kThresholdIds[] = {0x0F2, 0x0F3, 0x0F4, 0x0F5, 0x0F6, 0x0F7};

// Mode value of a pulse input; applyEnabling, storeToStore and storeAsShown treat every other
// value as not pulse.
constexpr int kPulseMode = 1;

// The alarm thresholds record: flags, then period code and pulse count of
// the more-than alarm, then those of the less-than alarm.
constexpr uint8_t kMoreOnBit = 0x01;
constexpr uint8_t kLessOnBit = 0x02;
// Byte offsets in the record: the more-than count takes bytes 2 to 5 and the less-than count bytes
// 7 to 10, each 4 bytes little-endian.
enum ThresholdOffset {
    FlagsAt = 0,
    MorePeriodAt = 1,
    MoreCountAt = 2,
    LessPeriodAt = 6,
    LessCountAt = 7
};

// The bounce filter takes 2 to 65535 ms for the pulse and for the pause.
constexpr int kMinFilterMs = 2;
constexpr int kMaxFilterMs = 65535;

constexpr int kPictureHeight = 40; // device pixels, shown at half that size
constexpr int kPictureLabelHeight = 20;
// 40 / 20 = 2, the device pixel ratio that showPicture sets on the pixmap.
constexpr qreal kPictureRatio = qreal(kPictureHeight) / kPictureLabelHeight;
const char* const kPicturePath = ":/icons/pulse_img.png";

// Columns 2, 4, 7 and 11 hold no control; they take the stretch, so extra width goes between the
// column groups.
enum Column {
    LabelColumn = 0,
    ModeColumn = 1,
    GuardColumn = 3,
    PauseColumn = 5,
    PulseColumn = 6,
    MoreOnColumn = 8,
    MoreCountColumn = 9,
    MorePeriodColumn = 10,
    LessOnColumn = 12,
    LessCountColumn = 13,
    LessPeriodColumn = 14,
};
constexpr int kSpareColumns[] = {2, 4, 7, 11};
constexpr int kFirstInputRow = 2;

// A combo item: its untranslated text and the value stored for it.
struct Item {
    const char* text;
    int value;
};
const Item kModes[] = {
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "Pulse"), kPulseMode},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "Guard"), 2},
};
const Item kGuardAlarms[] = {
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "short"), 1},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "open"), 2},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "short and open"), 3},
};
// The same periods, in the same order, as the form's period lists.
const Item kPeriods[] = {
    {QT_TRANSLATE_NOOP("ValueLists", "5 minutes"), 5},
    {QT_TRANSLATE_NOOP("ValueLists", "15 minutes"), 6},
    {QT_TRANSLATE_NOOP("ValueLists", "30 minutes"), 7},
    {QT_TRANSLATE_NOOP("ValueLists", "1 hour"), 1},
    {QT_TRANSLATE_NOOP("ValueLists", "2 hour"), 9},
    {QT_TRANSLATE_NOOP("ValueLists", "3 hour"), 10},
    {QT_TRANSLATE_NOOP("ValueLists", "4 hour"), 11},
    {QT_TRANSLATE_NOOP("ValueLists", "6 hours"), 2},
    {QT_TRANSLATE_NOOP("ValueLists", "12 hours"), 3},
    {QT_TRANSLATE_NOOP("ValueLists", "24 hours"), 4},
};

// Item i's data is items[i].value, so findData and currentData map between store bytes and items.
template <size_t N> QComboBox* comboBox(const Item (&items)[N], QWidget* parent) {
    auto* box = new QComboBox(parent);
    // The texts come later and change with the language.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const Item& item : items)
        box->addItem(QString(), item.value);
    return box;
}

template <size_t N>
void retranslateItems(QComboBox* box, const Item (&items)[N], const char* context) {
    // Stops at the shorter of the table and the box, so neither is overrun.
    for (int i = 0; i < int(N) && i < box->count(); ++i)
        box->setItemText(i, QCoreApplication::translate(context, items[i].text));
}

QSpinBox* spinBox(int minimum, int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

void selectData(QComboBox* box, int value) {
    box->setCurrentIndex(box->findData(value)); // no such item: no selection
}

// Little-endian: bytes 34 12 read as 0x1234.
uint32_t readLe(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

// Writes only the low bytes of v: 70000 written as 2 bytes keeps 70000 mod 65536.
void writeLe(uint8_t* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

// A combo box without a selection leaves its byte as the store has it.
void storeData(uint8_t* byte, const QComboBox* box) {
    // A setting missing from the store (a null byte pointer) is skipped.
    if (byte && box->currentIndex() >= 0)
        *byte = uint8_t(box->currentData().toInt());
}

// A header's text as part of a control's name: one line, no closing colon.
QString nameOf(const QLabel* header) {
    // simplified turns a header's line break into a space, so the two-line More than header gives
    // More than.
    QString text = header->text().simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// Parts are joined with a comma and a space to form accessible names.
QString joined(std::initializer_list<QString> parts) {
    return QStringList(parts).join(QStringLiteral(", "));
}

bool darkScheme(const QWidget& w) {
    constexpr int kHalfLightness = 128;
    // A window colour darker than half lightness counts as a dark scheme.
    return w.palette().color(QPalette::Window).lightness() < kHalfLightness;
}

QList<QWidget*> controlsOf(const InputsSettingsWidget::InputRow& row) {
    // The ten editable controls of a row, without its label; loadFromStore blocks them and
    // setVisibleInputs shows or hides them.
    return {row.mode,      row.guardAlarm, row.minPulse, row.minPause,  row.moreOn,
            row.moreCount, row.morePeriod, row.lessOn,   row.lessCount, row.lessPeriod};
}

} // namespace

InputsSettingsWidget::InputsSettingsWidget(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    // Stretch goes to the spare columns only, so the control columns keep their size.
    for (int column : kSpareColumns)
        grid->setColumnStretch(column, 1);
    // buildHeaders and buildRow fetch the grid through layout(), so it must already be this
    // widget's layout. retranslate then sets all texts and names, and loadFromStore fills the
    // controls.
    buildHeaders();
    for (int i = 0; i < kInputs; ++i)
        buildRow(i);
    showPicture();
    retranslate();
    loadFromStore();
}

void InputsSettingsWidget::buildHeaders() {
    auto* grid = static_cast<QGridLayout*>(layout());
    const auto header = [this] {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    m_filterHeader = header();
    m_alarmHeader = header();
    m_modeHeader = header();
    m_guardHeader = header();
    m_moreHeader = header();
    m_moreCountHeader = header();
    m_morePeriodHeader = header();
    m_lessHeader = header();
    m_lessCountHeader = header();
    m_lessPeriodHeader = header();
    grid->addWidget(m_filterHeader, 0, PauseColumn, 1, 2);
    // The alarm header spans 14 - 8 + 1 = 7 columns: both alarms and the spare column between
    // them.
    grid->addWidget(m_alarmHeader, 0, MoreOnColumn, 1, LessPeriodColumn - MoreOnColumn + 1);
    grid->addWidget(m_modeHeader, 1, ModeColumn);
    grid->addWidget(m_guardHeader, 1, GuardColumn);
    grid->addWidget(m_moreHeader, 1, MoreOnColumn);
    grid->addWidget(m_moreCountHeader, 1, MoreCountColumn);
    grid->addWidget(m_morePeriodHeader, 1, MorePeriodColumn);
    grid->addWidget(m_lessHeader, 1, LessOnColumn);
    grid->addWidget(m_lessCountHeader, 1, LessCountColumn);
    grid->addWidget(m_lessPeriodHeader, 1, LessPeriodColumn);

    // The pulse picture with the pause and the pulse it shows, over the two
    // filter columns.
    auto* panel = new QWidget(this);
    auto* panelGrid = new QGridLayout(panel);
    panelGrid->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(panel);
    m_picture->setObjectName(QStringLiteral("pulsePicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMaximumHeight(kPictureLabelHeight);
    m_pauseHeader = new QLabel(panel);
    m_pulseHeader = new QLabel(panel);
    m_pauseHeader->setAlignment(Qt::AlignCenter);
    m_pulseHeader->setAlignment(Qt::AlignCenter);
    panelGrid->addWidget(m_picture, 0, 0, 1, 2);
    panelGrid->addWidget(m_pauseHeader, 1, 0);
    panelGrid->addWidget(m_pulseHeader, 1, 1);
    // The panel takes row 1 over columns 5 and 6, under the filter header, with its pause and
    // pulse labels above the pause and pulse spin boxes.
    grid->addWidget(panel, 1, PauseColumn, 1, 2);
}

void InputsSettingsWidget::buildRow(int input) {
    auto* grid = static_cast<QGridLayout*>(layout());
    InputRow& row = m_rows[size_t(input)];
    // Counts are stored as 4 bytes and read back as signed, so the boxes stop at the largest
    // int32.
    constexpr int kMaxCount = std::numeric_limits<int32_t>::max();
    row.label = new QLabel(this);
    row.mode = comboBox(kModes, this);
    row.guardAlarm = comboBox(kGuardAlarms, this);
    row.minPulse = spinBox(kMinFilterMs, kMaxFilterMs, this);
    row.minPause = spinBox(kMinFilterMs, kMaxFilterMs, this);
    row.moreOn = new QCheckBox(QStringLiteral("-"), this);
    row.moreCount = spinBox(0, kMaxCount, this);
    row.morePeriod = comboBox(kPeriods, this);
    row.lessOn = new QCheckBox(QStringLiteral("-"), this);
    row.lessCount = spinBox(0, kMaxCount, this);
    row.lessPeriod = comboBox(kPeriods, this);
    row.label->setBuddy(row.mode);

    const int r = kFirstInputRow + input;
    grid->addWidget(row.label, r, LabelColumn);
    grid->addWidget(row.mode, r, ModeColumn);
    grid->addWidget(row.guardAlarm, r, GuardColumn);
    grid->addWidget(row.minPause, r, PauseColumn);
    grid->addWidget(row.minPulse, r, PulseColumn);
    grid->addWidget(row.moreOn, r, MoreOnColumn, Qt::AlignRight);
    grid->addWidget(row.moreCount, r, MoreCountColumn);
    grid->addWidget(row.morePeriod, r, MorePeriodColumn);
    grid->addWidget(row.lessOn, r, LessOnColumn, Qt::AlignRight);
    grid->addWidget(row.lessCount, r, LessCountColumn);
    grid->addWidget(row.lessPeriod, r, LessPeriodColumn);

    // The lambda redoes the enabling of this input's row whenever its mode or either alarm switch
    // changes.
    const auto enabling = [this, input] { applyEnabling(m_rows[size_t(input)]); };
    connect(row.mode, &QComboBox::currentIndexChanged, this, enabling);
    connect(row.moreOn, &QCheckBox::stateChanged, this, enabling);
    connect(row.lessOn, &QCheckBox::stateChanged, this, enabling);
    // Sets the first enabling state; the combos have no texts yet, but only their data is read.
    applyEnabling(row);
}

// Alarms are for pulse inputs only, and each alarm's count and period only
// while it is switched on; the alarm kind of a guard input only in guard
// mode. The filter applies to both.
void InputsSettingsWidget::applyEnabling(const InputRow& row) {
    // No selection gives invalid data, read as 0, so such a row counts as not pulse.
    const bool pulse = row.mode->currentData().toInt() == kPulseMode;
    row.guardAlarm->setEnabled(!pulse);
    row.moreOn->setEnabled(pulse);
    row.lessOn->setEnabled(pulse);
    const bool more = pulse && row.moreOn->isChecked();
    const bool less = pulse && row.lessOn->isChecked();
    row.moreCount->setEnabled(more);
    row.morePeriod->setEnabled(more);
    row.lessCount->setEnabled(less);
    row.lessPeriod->setEnabled(less);
}

void InputsSettingsWidget::loadFromStore() {
    for (int i = 0; i < kInputs; ++i) {
        const InputRow& row = m_rows[size_t(i)];
        // Filling a row is not an edit: nothing may store the half-filled form.
        std::vector<QSignalBlocker> quiet;
        quiet.reserve(size_t(controlsOf(row).size()));
        for (QWidget* control : controlsOf(row))
            quiet.emplace_back(control);

        // A mode or alarm value that the list lacks leaves the box without a selection.
        selectData(row.mode, SettingsTable::read<uint8_t>(kModeIds[i]));
        selectData(row.guardAlarm, SettingsTable::read<uint8_t>(kGuardAlarmIds[i]));
        // A setting missing from the store leaves these controls as they were; the first two bytes
        // are the pulse and the next two the pause.
        if (const uint8_t* filter = SettingsTable::valueOf(kFilterIds[i])) {
            row.minPulse->setValue(int(readLe(filter, 2)));
            row.minPause->setValue(int(readLe(filter + 2, 2)));
        }
        if (const uint8_t* t = SettingsTable::valueOf(kThresholdIds[i])) {
            row.moreOn->setChecked(t[FlagsAt] & kMoreOnBit);
            row.lessOn->setChecked(t[FlagsAt] & kLessOnBit);
            selectData(row.morePeriod, t[MorePeriodAt]);
            selectData(row.lessPeriod, t[LessPeriodAt]);
            // The 4 bytes are read as signed, so a stored value past the int32 maximum reads as
            // negative and the box clamps it to 0.
            row.moreCount->setValue(int32_t(readLe(t + MoreCountAt, 4)));
            row.lessCount->setValue(int32_t(readLe(t + LessCountAt, 4)));
        }
        // The blocked signals never reached the enabling lambda, so the enabling is redone here
        // directly.
        applyEnabling(row);
    }
}

void InputsSettingsWidget::storeToStore() {
    for (int i = 0; i < kInputs; ++i) {
        const InputRow& row = m_rows[size_t(i)];
        storeData(SettingsTable::valueOf(kModeIds[i]), row.mode);
        storeData(SettingsTable::valueOf(kGuardAlarmIds[i]), row.guardAlarm);
        // Pulse in bytes 0 and 1, pause in bytes 2 and 3, as loadFromStore reads them.
        if (uint8_t* filter = SettingsTable::valueOf(kFilterIds[i])) {
            writeLe(filter, uint32_t(row.minPulse->value()), 2);
            writeLe(filter + 2, uint32_t(row.minPause->value()), 2);
        }
        if (uint8_t* t = SettingsTable::valueOf(kThresholdIds[i])) {
            // A guard input raises no pulse alarms, whatever its boxes say.
            uint8_t flags = 0;
            if (row.mode->currentData().toInt() == kPulseMode)
                flags = uint8_t((row.moreOn->isChecked() ? kMoreOnBit : 0) |
                                (row.lessOn->isChecked() ? kLessOnBit : 0));
            // Every flag bit other than the two alarm bits is cleared.
            t[FlagsAt] = flags;
            storeData(t + MorePeriodAt, row.morePeriod);
            // The counts are written whatever the switches say, so a switched-off alarm keeps its
            // count.
            writeLe(t + MoreCountAt, uint32_t(row.moreCount->value()), 4);
            storeData(t + LessPeriodAt, row.lessPeriod);
            writeLe(t + LessCountAt, uint32_t(row.lessCount->value()), 4);
        }
    }
}

// The controls show a filter within their range, alarm flags only for a pulse
// input (a mode the list lacks is no pulse mode) and counts of 0 or more;
// what they cannot select stays as it is.
void InputsSettingsWidget::storeAsShown() {
    for (int i = 0; i < kInputs; ++i) {
        const bool pulse = SettingsTable::read<uint8_t>(kModeIds[i]) == kPulseMode;
        // A stored filter of 0 or 1 ms becomes 2; 2-byte values cannot pass 65535, so the upper
        // bound changes none.
        if (uint8_t* filter = SettingsTable::valueOf(kFilterIds[i]))
            for (uint8_t* half : {filter, filter + 2})
                writeLe(half, uint32_t(qBound(kMinFilterMs, int(readLe(half, 2)), kMaxFilterMs)),
                        2);
        if (uint8_t* t = SettingsTable::valueOf(kThresholdIds[i])) {
            // Only the two alarm bits survive, and a non-pulse input loses both.
            t[FlagsAt] = pulse ? uint8_t(t[FlagsAt] & (kMoreOnBit | kLessOnBit)) : uint8_t(0);
            // A count that reads as negative int32, such as bytes FF FF FF FF, is written as 0,
            // the box's minimum.
            for (uint8_t* count : {t + MoreCountAt, t + LessCountAt})
                writeLe(count, uint32_t(qMax(0, int32_t(readLe(count, 4)))), 4);
        }
    }
}

// Inputs from index count onwards are hidden (count 4 shows inputs 1 to 4); hidden rows keep their
// values.
void InputsSettingsWidget::setVisibleInputs(int count) {
    for (int i = 0; i < kInputs; ++i) {
        const InputRow& row = m_rows[size_t(i)];
        row.label->setVisible(i < count);
        for (QWidget* control : controlsOf(row))
            control->setVisible(i < count);
    }
}

void InputsSettingsWidget::showPicture() {
    // The picture is loaded from the resource each time, so inverting it for a dark scheme always
    // starts from the original.
    QImage picture{QLatin1String(kPicturePath)};
    if (darkScheme(*this))
        picture.invertPixels();
    QPixmap pixmap =
        QPixmap::fromImage(picture.scaledToHeight(kPictureHeight, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(kPictureRatio);
    m_picture->setPixmap(pixmap);
}

// A palette change redraws the picture for the new scheme.
void InputsSettingsWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LanguageChange:
        // The texts change, and the form shows the store again.
        retranslate();
        loadFromStore();
        break;
    case QEvent::PaletteChange:
        showPicture();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void InputsSettingsWidget::retranslate() {
    m_filterHeader->setText(tr("Pulse filtering\n(minimum duration, ms):"));
    m_alarmHeader->setText(tr("Alarm tresholds:"));
    m_modeHeader->setText(tr("Input mode:"));
    m_guardHeader->setText(tr("Alarm on \n(guard mode):"));
    m_pauseHeader->setText(tr("pause"));
    m_pulseHeader->setText(tr("pulse"));
    m_moreHeader->setText(tr("More\nthan:"));
    m_moreCountHeader->setText(tr("pulse count"));
    m_morePeriodHeader->setText(tr("over a period"));
    m_lessHeader->setText(tr("Less\nthan:"));
    m_lessCountHeader->setText(tr("pulse count"));
    m_lessPeriodHeader->setText(tr("over a period"));
    // The pause and pulse headers get their texts above, before this name quotes them.
    m_picture->setAccessibleName(joined({nameOf(m_pauseHeader), nameOf(m_pulseHeader)}));

    // Each control is named by its input and its column.
    const QString filter = nameOf(m_filterHeader);
    const QString more = nameOf(m_moreHeader);
    const QString less = nameOf(m_lessHeader);
    for (int i = 0; i < kInputs; ++i) {
        const InputRow& row = m_rows[size_t(i)];
        // The row label is set before nameOf reads it for the row's names.
        row.label->setText(tr("Input %1:").arg(i + 1));
        retranslateItems(row.mode, kModes, "InputsSettingsWidget");
        retranslateItems(row.guardAlarm, kGuardAlarms, "InputsSettingsWidget");
        retranslateItems(row.morePeriod, kPeriods, "ValueLists");
        retranslateItems(row.lessPeriod, kPeriods, "ValueLists");
        const QString input = nameOf(row.label);
        row.mode->setAccessibleName(joined({input, nameOf(m_modeHeader)}));
        row.guardAlarm->setAccessibleName(joined({input, nameOf(m_guardHeader)}));
        row.minPause->setAccessibleName(joined({input, filter, nameOf(m_pauseHeader)}));
        row.minPulse->setAccessibleName(joined({input, filter, nameOf(m_pulseHeader)}));
        row.moreOn->setAccessibleName(joined({input, nameOf(m_alarmHeader), more}));
        row.moreCount->setAccessibleName(joined({input, more, nameOf(m_moreCountHeader)}));
        row.morePeriod->setAccessibleName(joined({input, more, nameOf(m_morePeriodHeader)}));
        row.lessOn->setAccessibleName(joined({input, nameOf(m_alarmHeader), less}));
        row.lessCount->setAccessibleName(joined({input, less, nameOf(m_lessCountHeader)}));
        row.lessPeriod->setAccessibleName(joined({input, less, nameOf(m_lessPeriodHeader)}));
    }
}
