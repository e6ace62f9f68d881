#pragma once

#include "formpart.h"
#include "modbuspolllist.h"

#include <QWidget>
#include <array>

class HexDecEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The Modbus poll list as a ten-row table: slave, function, register address,
// count and time-out of each record, the bytes the device read for it and
// their value in a data format chosen per row.
//
// The device does not keep the data formats: the table keeps them while the
// program runs, and they are neither written to the device nor saved with the
// settings.
class ExtendedModbusWidget : public QWidget, public FormPart {
    Q_OBJECT
public:
    static constexpr int kBytes = 8; // A to H
    static constexpr int kMaxTimeoutMs = 255 * ModbusPollList::kTimeoutStepMs;

    struct Row {
        QLabel* number = nullptr;
        QSpinBox* slave = nullptr;
        QComboBox* function = nullptr;
        HexDecEdit* address = nullptr;
        QSpinBox* count = nullptr;
        std::array<QLineEdit*, kBytes> bytes{};
        QComboBox* format = nullptr;
        QLineEdit* value = nullptr;
        QSpinBox* timeout = nullptr;
    };

    explicit ExtendedModbusWidget(QWidget* parent = nullptr);

    const Row& row(int r) const { return m_rows.at(size_t(r)); }
    QComboBox* addressFormatBox() const { return m_addressFormat; }
    // The data format a row's value is decoded with (0: none chosen).
    int dataFormat(int r) const { return m_formats.at(size_t(r)); }

    void loadFromStore() override;
    void storeToStore() override;
    // The bytes the device read (0x44F) and their values in each row's format.
    void refreshResults();

public slots:
    void changeAddressFormat();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void enableByteFields(Row& row);
    void setCountRange(Row& row, int function);

    QComboBox* m_addressFormat = nullptr;
    int m_addressFormatValue = 0;
    std::array<Row, ModbusPollList::kRecords> m_rows;
    // Format codes chosen per row, kept for the program's run only.
    std::array<uint8_t, ModbusPollList::kRecords> m_formats{};
    QLabel* m_slaveHeader = nullptr;
    QLabel* m_functionHeader = nullptr;
    QLabel* m_addressHeader = nullptr;
    QLabel* m_countHeader = nullptr;
    QLabel* m_readDataHeader = nullptr;
    QLabel* m_formattedHeader = nullptr;
    QLabel* m_timeoutHeader = nullptr;
    QLabel* m_formatHeader = nullptr;
    QLabel* m_valueHeader = nullptr;
};
