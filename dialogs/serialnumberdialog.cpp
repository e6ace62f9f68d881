#include "serialnumberdialog.h"

#include "ui_serialnumberdialog.h"

#include <QIntValidator>

namespace {

constexpr int kLargestSerialNumber = 99999999;

} // namespace

SerialNumberDialog::SerialNumberDialog(QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::SerialNumberDialog>()) {
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_form->serialNumberEdit->setValidator(
        new QIntValidator(0, kLargestSerialNumber, m_form->serialNumberEdit));
}

SerialNumberDialog::~SerialNumberDialog() = default;

QString SerialNumberDialog::text() const {
    return m_form->serialNumberEdit->text();
}
