#pragma once

#include <QLineEdit>
#include <cstdint>

// An unsigned number typed in decimal or in hexadecimal (without a prefix).
// The number is taken when editing finishes; what the field then shows is the
// number it holds, in its base, upper-case.
class HexDecEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Format { Decimal = 0, Hexadecimal = 1 };

    explicit HexDecEdit(QWidget* parent = nullptr);

    int format() const { return m_format; }
    uint64_t value() const { return m_value; }
    uint64_t minimum() const { return m_minimum; }
    uint64_t maximum() const { return m_maximum; }

    // The value is cut to the new maximum.
    void setRange(uint64_t minimum, uint64_t maximum);
    // Takes what was typed, then shows the value in the other base.
    void setFormat(int format);
    // Shows a value without taking the text and without signals.
    void setValue(uint64_t value);

signals:
    // The text was taken as the value.
    void changed();

public slots:
    // Takes the text as the value, brought into the range. A text that is no
    // number (nothing at all, say) is not taken: the field shows the value
    // it holds again, so that what is shown is what is stored.
    void applyText();

private:
    void showValue();
    void renewValidator();

    int m_format = Decimal;
    uint64_t m_value = 0;
    uint64_t m_minimum = 0;
    uint64_t m_maximum = UINT64_MAX;
};
