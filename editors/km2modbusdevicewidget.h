#pragma once

#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

// One row of the simple Modbus poll list: the function and the register
// address of one poll record, and the value the device last read for it.
class KM2ModbusDeviceWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxAddress = 65535;

    // `number` is the row's place in the list, counted from 1.
    explicit KM2ModbusDeviceWidget(int number, QWidget* parent = nullptr);

    QComboBox* functionBox() const { return m_function; }
    QLineEdit* addressEdit() const { return m_address; }
    QLineEdit* readDataEdit() const { return m_readData; }

    // The selected function code, -1 when none is selected.
    int function() const;
    // Selects the function with this code; none when the list lacks it.
    void setFunction(int code);
    // The address the row holds: the last one shown or taken.
    uint16_t address() const { return m_addressValue; }
    void setAddress(uint16_t address);
    // Takes the typed address. A field left empty takes nothing and shows
    // the address the row holds again.
    uint16_t takeAddress();
    // The value the device read, as 0x and four hexadecimal digits.
    void setReadData(uint16_t value);

signals:
    void settingsUpdated();

public slots:
    // Keeps the address a plain number of 0 to 65535 while it is typed.
    void CheckAddrInput();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();

    QLabel* m_number;
    QLabel* m_functionLabel;
    QComboBox* m_function;
    QLabel* m_addressLabel;
    QLineEdit* m_address;
    QLabel* m_readDataLabel;
    QLineEdit* m_readData;
    uint16_t m_addressValue = 0;
};
