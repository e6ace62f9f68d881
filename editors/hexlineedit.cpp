/*
 * Edits raw bytes as hex digits in a fixed-width font, passes every text change on as
 * bytesChanged, and tidies the text when editing finishes.
 */
#include "hexlineedit.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

HexLineEdit::HexLineEdit(QWidget* parent) : QLineEdit(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), this));
    connect(this, &QLineEdit::textChanged, this, &HexLineEdit::bytesChanged);
    connect(this, &QLineEdit::editingFinished, this, &HexLineEdit::finishEditing);
}

void HexLineEdit::setMaximumBytes(int n) {
    m_maximumBytes = n;
    setMaxLength(2 * n);
}

QByteArray HexLineEdit::bytes() const {
    QString digits = text();
    // An odd digit count gets a leading 0 so that fromHex sees whole bytes: abc reads as 0A BC.
    if (digits.size() % 2)
        digits.prepend(QLatin1Char('0'));
    return QByteArray::fromHex(digits.toLatin1());
}

void HexLineEdit::finishEditing() {
    QString digits = text();
    if (digits.size() % 2)
        digits.prepend(QLatin1Char('0'));
    digits = digits.toUpper();
    if (digits == text())
        return;
    // The rewrite keeps the same bytes, so it is kept from emitting bytesChanged.
    const QSignalBlocker block(this);
    setText(digits);
}
