#pragma once

#include "formpart.h"
#include "onewireorder.h"
#include "onewirethresholdrow.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QSpinBox;

// The 1-Wire thresholds on the settings form: one row per place of the
// device's sensor order, each editing the record of the sensor at that place.
// Each row remembers its sensor when it is loaded, so that its values go back
// to that sensor even if the order changes before they are stored.
class OneWireSettingsTable : public QWidget, public FormPart {
    Q_OBJECT
public:
    explicit OneWireSettingsTable(QWidget* parent = nullptr);

    void loadFromStore() override;
    void storeToStore() override;
    // Temperatures of the rows' sensors from the store (0x40F); rows whose
    // place now holds another sensor are loaded again first.
    void refreshTemperatures();

    // The sensor number a row edits (OneWireOrder::kEmpty for an empty place).
    int sensorOfRow(int row) const { return m_rows.at(size_t(row)).sensor; }
    QSpinBox* lowerBox(int row) const { return m_rows.at(size_t(row)).lower; }
    QSpinBox* upperBox(int row) const { return m_rows.at(size_t(row)).upper; }
    QSpinBox* stepBox(int row) const { return m_rows.at(size_t(row)).step; }
    QComboBox* modeBox(int row) const { return m_rows.at(size_t(row)).mode; }
    QLabel* temperatureLabel(int row) const { return m_rows.at(size_t(row)).temperature; }

public slots:
    // Keeps the sending lower threshold's row upper threshold above it.
    void checkUpperThreshold(int value);
    // Keeps the sending upper threshold's row lower threshold below it.
    void checkLowerThreshold(int value);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row : OneWireThresholdRow {
        QLabel* place = nullptr;
        QLabel* temperature = nullptr;
    };

    void retranslate();
    void applyEnabling(Row& row);
    int rowOf(const QObject* box, QSpinBox* OneWireThresholdRow::*which) const;

    std::array<Row, OneWireOrder::kPlaces> m_rows;
    std::array<QLabel*, 6> m_headers{};
    OneWireOrder::Places m_loadedOrder{};
};
