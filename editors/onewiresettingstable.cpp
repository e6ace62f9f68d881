/*
 * Shows the 1-Wire threshold rows inside the settings form, with each place's temperature beside
 * its controls. loadFromStore binds every row to the sensor at its place in the current order and
 * remembers that order. refreshTemperatures reloads the rows when the device's order has changed,
 * then fills the temperature labels. Two slots keep each row's lower threshold below its upper
 * one, applyEnabling follows each mode, and retranslate sets all visible texts and accessible
 * names, so it runs again on a language change.
 */
#include "onewiresettingstable.h"

#include "onewiretemperature.h"
#include "onewirethresholds.h"
#include "settingstable.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QSpinBox>

Q_DECLARE_LOGGING_CATEGORY(lcOneWire)

namespace {

using namespace OneWireThresholds;

constexpr int kTemperatureMinWidth = 40;

// Column 1 gets no widgets: the place label sits in 0, the temperature in 2, followed by the four
// controls.
enum Column {
    PlaceColumn = 0,
    TemperatureColumn = 2,
    LowerColumn,
    UpperColumn,
    StepColumn,
    ModeColumn
};

// Marked for translation in this class's context but translated only in retranslate, through tr()
// on the same text. The order matches the mode values 0 to 4 put into the combo boxes.
const char* const kModeTexts[] = {
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Threshold off"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Threshold"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Differential"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Diff. growth"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Diff. decline"),
};

QSpinBox* spinBox(int minimum, int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

OneWireSettingsTable::OneWireSettingsTable(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    const int headerColumns[] = {PlaceColumn, TemperatureColumn, LowerColumn,
                                 UpperColumn, StepColumn,        ModeColumn};
    // One label per listed column; their texts come from retranslate.
    for (size_t i = 0; i < m_headers.size(); ++i) {
        m_headers[i] = new QLabel(this);
        grid->addWidget(m_headers[i], 0, headerColumns[i], Qt::AlignCenter);
    }
    m_headers[0]->setText(tr("Sensor"));
    m_headers[1]->setMinimumWidth(kTemperatureMinWidth);
    for (int p = 0; p < OneWireOrder::kPlaces; ++p) {
        Row& row = m_rows[size_t(p)];
        row.place = new QLabel(this);
        row.temperature = new QLabel(this);
        row.temperature->setAlignment(Qt::AlignCenter);
        // The device measures -55 to 125 degrees; a lower threshold always
        // leaves room for an upper one above it.
        row.lower = spinBox(kMinDegrees, kMaxDegrees - 1, this);
        row.upper = spinBox(kMinDegrees + 1, kMaxDegrees, this);
        row.step = spinBox(0, kMaxStep, this);
        row.mode = new QComboBox(this);
        for (int m = 0; m < int(std::size(kModeTexts)); ++m)
            row.mode->addItem(QString(), m);
        grid->addWidget(row.place, p + 1, PlaceColumn);
        grid->addWidget(row.temperature, p + 1, TemperatureColumn);
        grid->addWidget(row.lower, p + 1, LowerColumn);
        grid->addWidget(row.upper, p + 1, UpperColumn);
        grid->addWidget(row.step, p + 1, StepColumn);
        grid->addWidget(row.mode, p + 1, ModeColumn);
        // Lower and upper push each other. Example: raising lower to 30 while upper is 25 sets
        // upper to 31; that change runs checkLowerThreshold, which finds 30 already below 31 and
        // stops.
        connect(row.lower, &QSpinBox::valueChanged, this,
                &OneWireSettingsTable::checkUpperThreshold);
        connect(row.upper, &QSpinBox::valueChanged, this,
                &OneWireSettingsTable::checkLowerThreshold);
        connect(row.mode, &QComboBox::currentIndexChanged, this,
                [this, p] { applyEnabling(m_rows[size_t(p)]); });
    }
    // Load first so each row has its sensor, then temperatures, which need the sensor, then the
    // texts.
    loadFromStore();
    refreshTemperatures();
    retranslate();
}

void OneWireSettingsTable::loadFromStore() {
    // Kept so refreshTemperatures can tell when the device's order has changed.
    m_loadedOrder = OneWireOrder::current();
    for (int p = 0; p < OneWireOrder::kPlaces; ++p) {
        Row& row = m_rows[size_t(p)];
        row.sensor = m_loadedOrder[size_t(p)];
        row.load();
        // Also covers a load that left the mode index unchanged and so sent no signal; empty
        // places skip load and are only disabled.
        applyEnabling(row);
    }
}

void OneWireSettingsTable::storeToStore() {
    for (const Row& row : m_rows)
        row.store();
}

void OneWireSettingsTable::refreshTemperatures() {
    // The device reported another order (sensors added, or reordered): the
    // rows take their new sensors, whose values the store holds.
    if (OneWireOrder::current() != m_loadedOrder)
        loadFromStore();
    const QByteArray temperatures = SettingsTable::valueBytes(OneWireTemperature::kTemperaturesId);
    for (Row& row : m_rows)
        row.temperature->setText(
            !row.hasSensor()
                ? QString(QChar(0x2014))
                : OneWireTemperature::text(OneWireTemperature::tenthsOf(temperatures, row.sensor)));
}

// `which` selects the member (lower or upper) to compare. The result is -1 when `box` belongs to
// no row, such as a null sender on a direct call.
int OneWireSettingsTable::rowOf(const QObject* box, QSpinBox* OneWireThresholdRow::*which) const {
    for (size_t p = 0; p < m_rows.size(); ++p)
        if (m_rows[p].*which == box)
            return int(p);
    return -1;
}

void OneWireSettingsTable::checkUpperThreshold(int value) {
    const int p = rowOf(sender(), &OneWireThresholdRow::lower);
    if (p < 0)
        return;
    QSpinBox* upper = m_rows[size_t(p)].upper;
    qCDebug(lcOneWire) << "Lower - " << sender() << upper << upper->value() << value;
    // The lower range stops one below the maximum, so value + 1 always fits in the upper box.
    if (value >= upper->value())
        upper->setValue(value + 1);
}

void OneWireSettingsTable::checkLowerThreshold(int value) {
    const int p = rowOf(sender(), &OneWireThresholdRow::upper);
    if (p < 0)
        return;
    QSpinBox* lower = m_rows[size_t(p)].lower;
    qCDebug(lcOneWire) << "Upper - " << sender() << lower << lower->value() << value;
    // The upper range starts one above the minimum, so value - 1 always fits in the lower box.
    if (lower->value() >= value)
        lower->setValue(value - 1);
}

void OneWireSettingsTable::applyEnabling(Row& row) {
    // An empty place has no sensor to set.
    const bool present = row.hasSensor();
    const int mode = row.modeValue();
    row.mode->setEnabled(present);
    row.lower->setEnabled(present && mode == Threshold);
    row.upper->setEnabled(present && mode == Threshold);
    // Every mode above Threshold uses the step; no line-off switch applies here, only the sensor's
    // presence.
    row.step->setEnabled(present && mode > Threshold);
}

void OneWireSettingsTable::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void OneWireSettingsTable::retranslate() {
    const QString degrees = QStringLiteral(",°C");
    m_headers[0]->setText(tr("Index"));
    m_headers[1]->setText(QStringLiteral("t°C"));
    m_headers[2]->setText(tr("Min") + degrees);
    m_headers[3]->setText(tr("Max") + degrees);
    m_headers[4]->setText(tr("Diff") + degrees);
    m_headers[5]->setText(tr("Mode") + degrees);
    for (int p = 0; p < OneWireOrder::kPlaces; ++p) {
        Row& row = m_rows[size_t(p)];
        row.place->setText(tr("Index %1:").arg(p + 1));
        // Items are indexed by position, which matches kModeTexts as the constructor added them.
        for (int m = 0; m < row.mode->count(); ++m)
            row.mode->setItemText(m, tr(kModeTexts[m]));
        // Each control is named by its row and its column.
        const QString place = tr("Index %1").arg(p + 1);
        row.temperature->setAccessibleName(place + QStringLiteral(", t°C"));
        // Uses the header texts set just above, so the headers must be retranslated first.
        row.lower->setAccessibleName(place + QStringLiteral(", ") + m_headers[2]->text());
        row.upper->setAccessibleName(place + QStringLiteral(", ") + m_headers[3]->text());
        row.step->setAccessibleName(place + QStringLiteral(", ") + m_headers[4]->text());
        row.mode->setAccessibleName(place + QStringLiteral(", ") + m_headers[5]->text());
    }
}
