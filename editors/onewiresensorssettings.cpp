/*
 * Builds a standalone dialog of threshold rows, one per place of the sensor order given at
 * construction, and enables each row's controls only where its mode uses them. Rows are loaded
 * from the store once every widget exists, and written back only when the dialog is accepted. A
 * line-off checkbox from the form, hidden here, also gates every row.
 */
#include "onewiresensorssettings.h"

#include "devicetype.h"
#include "onewirethresholds.h"
#include "ui_onewiresensorssettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

using namespace OneWireThresholds;

QSpinBox* spinBox(int minimum, int maximum, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

} // namespace

OneWireSensorsSettings::OneWireSensorsSettings(QWidget* parent, const OneWireOrder::Places& order)
    : QDialog(parent), m_form(std::make_unique<Ui::OneWireSensorsSettings>()) {
    m_form->setupUi(this);
    auto* grid = qobject_cast<QGridLayout*>(m_form->container->layout());
    const QString degrees = QStringLiteral(",°C");
    const QString headers[] = {tr("Min") + degrees, tr("Max") + degrees, tr("Diff") + degrees,
                               tr("Mode") + degrees};
    // Headers go in grid row 0, columns 1 to 4, above the four controls of every row; column 0
    // holds the place labels.
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(headers[c], m_form->container), 0, c + 1, Qt::AlignCenter);
    const QString modes[] = {tr("Threshold off"), tr("Threshold"), tr("Differential up & down"),
                             tr("Differential up"), tr("Differential down")};
    for (int p = 0; p < OneWireOrder::kPlaces; ++p) {
        Row& row = m_rows[size_t(p)];
        row.sensor = order[size_t(p)];
        auto* label = new QLabel(tr("Temperature %1:").arg(p + 1), m_form->container);
        row.lower = spinBox(kMinDegrees, kMaxDegrees, m_form->container);
        row.upper = spinBox(kMinDegrees, kMaxDegrees, m_form->container);
        row.step = spinBox(0, kMaxStep, m_form->container);
        row.mode = new QComboBox(m_form->container);
        for (int m = 0; m < 5; ++m)
            row.mode->addItem(modes[m], m);
        QWidget* controls[] = {row.lower, row.upper, row.step, row.mode};
        grid->addWidget(label, p + 1, 0);
        for (int c = 0; c < 4; ++c) {
            grid->addWidget(controls[c], p + 1, c + 1);
            // Each control is named by its row label and its column header, since only the label
            // sits next to it.
            controls[c]->setAccessibleName(label->text() + QLatin1Char(' ') + headers[c]);
        }
        label->setBuddy(row.lower);
        // The lambda captures the place index; std::array storage does not move, so m_rows[p] is
        // always the same row.
        connect(row.mode, &QComboBox::currentIndexChanged, this,
                [this, p] { applyEnabling(m_rows[size_t(p)]); });
    }
    // Runs after the loop, since loading writes into the controls built above.
    loadFromStore();
    // Only OK stores; a rejected dialog leaves the store as it was.
    connect(this, &QDialog::accepted, this, &OneWireSensorsSettings::storeToStore);
    m_form->oneWireLineOff->hide();
}

OneWireSensorsSettings::~OneWireSensorsSettings() = default;

void OneWireSensorsSettings::loadFromStore() {
    // For TM80 the line-off box is unchecked before the rows are loaded and enabled.
    if (currentModelIs({EDeviceType::TM80}))
        m_form->oneWireLineOff->setChecked(false);
    for (Row& row : m_rows) {
        row.load();
        // Called even though load may already have triggered it through the mode signal, because
        // load sends no signal when the stored mode is already the shown one.
        applyEnabling(row);
    }
}

void OneWireSensorsSettings::storeToStore() {
    for (const Row& row : m_rows)
        row.store();
}

// Reached through setupUi's automatic connection by slot name, and re-evaluates every row.
void OneWireSensorsSettings::on_oneWireLineOff_stateChanged(int) {
    for (Row& row : m_rows)
        applyEnabling(row);
}

void OneWireSensorsSettings::applyEnabling(Row& row) {
    const bool on = !m_form->oneWireLineOff->isChecked() && row.hasSensor();
    const int mode = row.modeValue();
    row.mode->setEnabled(on);
    row.lower->setEnabled(on && mode == Threshold);
    row.upper->setEnabled(on && mode == Threshold);
    // The step box serves the modes from Differential to Decline, and min and max serve only
    // Threshold.
    row.step->setEnabled(on && mode >= Differential && mode <= Decline);
}
