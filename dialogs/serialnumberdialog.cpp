/*
 * Asks for a serial number in a line edit that accepts at most eight ASCII digits. The OK button
 * is enabled only while serialNumberFromText() gives a value for the text. serialNumber() goes
 * through the same function, so the text OK accepts is the value the caller gets.
 */
#include "serialnumberdialog.h"

#include "ui_serialnumberdialog.h"
#include "wtrvalues.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

SerialNumberDialog::SerialNumberDialog(QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::SerialNumberDialog>()) {
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Plain ASCII digits only: a locale's number validator would also take
    // digit grouping ("123,456", "123 456") that is no serial number.
    m_form->serialNumberEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,8}")), m_form->serialNumberEdit));
    connect(m_form->serialNumberEdit, &QLineEdit::textChanged, this,
            &SerialNumberDialog::updateOkButton);
    // Run once at start so the OK state matches the initial text before any edit.
    updateOkButton();
}

SerialNumberDialog::~SerialNumberDialog() = default;

QString SerialNumberDialog::text() const {
    return m_form->serialNumberEdit->text();
}

std::optional<uint32_t> SerialNumberDialog::serialNumber() const {
    return WtrValues::serialNumberFromText(text());
}

void SerialNumberDialog::updateOkButton() {
    // The button is looked up on each call; if the box has no OK button, nothing changes.
    if (QPushButton* ok = m_form->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(serialNumber().has_value());
}
