#pragma once

#include "onewireorder.h"
#include "onewirethresholdrow.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QSpinBox;
namespace Ui {
class OneWireSensorsSettings;
}

// The 1-Wire thresholds as a dialog of their own: one row per place of the
// sensor order, taken when the dialog is built; OK writes each row back to
// its sensor's record.
class OneWireSensorsSettings : public QDialog {
    Q_OBJECT
public:
    explicit OneWireSensorsSettings(QWidget* parent = nullptr,
                                    const OneWireOrder::Places& order = OneWireOrder::current());
    ~OneWireSensorsSettings() override;

    void loadFromStore();
    void storeToStore();

    int sensorOfRow(int row) const { return m_rows.at(size_t(row)).sensor; }
    QSpinBox* lowerBox(int row) const { return m_rows.at(size_t(row)).lower; }
    QSpinBox* upperBox(int row) const { return m_rows.at(size_t(row)).upper; }
    QSpinBox* stepBox(int row) const { return m_rows.at(size_t(row)).step; }
    QComboBox* modeBox(int row) const { return m_rows.at(size_t(row)).mode; }

private slots:
    void on_oneWireLineOff_stateChanged(int state);

private:
    using Row = OneWireThresholdRow;

    void applyEnabling(Row& row);

    std::unique_ptr<Ui::OneWireSensorsSettings> m_form;
    std::array<Row, OneWireOrder::kPlaces> m_rows;
};
