/*
 * Keeps an unsigned value within a range in a line edit, shown in decimal or hexadecimal. Typed
 * text is parsed when editing finishes, and every setter ends by showing the held value with
 * signals blocked.
 */
#include "hexdecedit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

int baseOf(int format) {
    return format == HexDecEdit::Hexadecimal ? 16 : 10;
}

} // namespace

HexDecEdit::HexDecEdit(QWidget* parent) : QLineEdit(parent) {
    renewValidator();
    showValue();
    connect(this, &QLineEdit::editingFinished, this, &HexDecEdit::applyText);
}

void HexDecEdit::setRange(uint64_t minimum, uint64_t maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = qMin(m_value, m_maximum);
    renewValidator();
    showValue();
}

void HexDecEdit::setFormat(int format) {
    applyText();
    m_format = format == Hexadecimal ? Hexadecimal : Decimal;
    renewValidator();
    showValue();
}

void HexDecEdit::setValue(uint64_t value) {
    m_value = value;
    showValue();
}

void HexDecEdit::applyText() {
    bool ok = false;
    // toULongLong fails on empty text or on a number past 64 bits, and then the value stays;
    // typing 99999 under a maximum of 65535 keeps 65535.
    const uint64_t typed = text().toULongLong(&ok, baseOf(m_format));
    if (ok)
        m_value = qBound(m_minimum, typed, m_maximum);
    showValue();
    if (ok)
        emit changed();
}

void HexDecEdit::showValue() {
    const QSignalBlocker blocker(this);
    setText(QString::number(m_value, baseOf(m_format)).toUpper());
}

// As many digits as the maximum has in the base, and no more.
void HexDecEdit::renewValidator() {
    // A maximum of 65535 allows 5 decimal digits or 4 hex digits (FFFF); this limits the digits
    // typed, not the value itself.
    const int digits = int(QString::number(m_maximum, baseOf(m_format)).size());
    const QString pattern =
        QString::fromLatin1(m_format == Hexadecimal ? "^[0-9A-F]{0,%1}" : "^[0-9]{0,%1}")
            .arg(digits);
    const QValidator* old = validator();
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), this));
    // The old validator is deleted only after the new one is set.
    delete old;
}
