/*
 * Shows the inspection-date form without a context help button and returns whatever date its
 * editor holds; no range is checked here.
 */
#include "inspectiondatedialog.h"

#include "ui_inspectiondatedialog.h"

InspectionDateDialog::InspectionDateDialog(QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::InspectionDateDialog>()) {
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

InspectionDateDialog::~InspectionDateDialog() = default;

QDate InspectionDateDialog::date() const {
    return m_form->inspectionDateEdit->date();
}
