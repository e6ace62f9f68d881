#pragma once

#include "formpart.h"
#include "modbuspolllist.h"

#include <QObject>
#include <array>

class KM2ModbusDeviceWidget;
class QBoxLayout;

// The ten simple Modbus poll rows: the function and the register address of
// each record of the poll list, and the value the device read for each.
class ModbusPollRows : public QObject, public FormPart {
    Q_OBJECT
public:
    // Builds the rows into the layout; they belong to the layout's widget.
    explicit ModbusPollRows(QBoxLayout* layout, QObject* parent = nullptr);

    KM2ModbusDeviceWidget* row(int r) const { return m_rows.at(size_t(r)); }

    void loadFromStore() override;
    void storeToStore() override;
    // The values the device read (0x41E), one per row.
    void showResults();

private:
    std::array<KM2ModbusDeviceWidget*, ModbusPollList::kRecords> m_rows{};
};
