/*
 * Creates one KM2ModbusDeviceWidget per poll record in the given layout. It copies each record's
 * function and address between the store and its row, and fills each row's read-data field from
 * the simple results.
 */
#include "modbuspollrows.h"

#include "km2modbusdevicewidget.h"

#include <QBoxLayout>

using namespace ModbusPollList;

ModbusPollRows::ModbusPollRows(QBoxLayout* layout, QObject* parent) : QObject(parent) {
    for (int r = 0; r < kRecords; ++r) {
        // Rows are numbered from 1 and owned by the layout's widget.
        m_rows[size_t(r)] = new KM2ModbusDeviceWidget(r + 1, layout->parentWidget());
        layout->addWidget(m_rows[size_t(r)]);
    }
}

void ModbusPollRows::loadFromStore() {
    for (int r = 0; r < kRecords; ++r) {
        KM2ModbusDeviceWidget* row = m_rows[size_t(r)];
        // A stored function byte outside kFunctions, such as 5, leaves the row with no selection.
        row->setFunction(record(r)[FunctionOffset]);
        row->setAddress(address(r));
    }
}

void ModbusPollRows::storeToStore() {
    for (int r = 0; r < kRecords; ++r) {
        KM2ModbusDeviceWidget* row = m_rows[size_t(r)];
        // A function the list lacks shows no selection and stays as it is.
        if (row->function() >= 0)
            record(r)[FunctionOffset] = uint8_t(row->function());
        // takeAddress also puts the held address back into a field left empty.
        setAddress(r, row->takeAddress());
    }
}

void ModbusPollRows::showResults() {
    for (int r = 0; r < kRecords; ++r)
        m_rows[size_t(r)]->setReadData(simpleResult(r));
}
