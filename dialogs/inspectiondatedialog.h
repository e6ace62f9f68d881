#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui {
class InspectionDateDialog;
}

// Asks for a water meter's new verification (inspection) date, 2020-01-01 to
// 2254-01-01.
class InspectionDateDialog : public QDialog {
    Q_OBJECT
public:
    explicit InspectionDateDialog(QWidget* parent = nullptr);
    ~InspectionDateDialog() override;

    QDate date() const;

private:
    std::unique_ptr<Ui::InspectionDateDialog> m_form;
};
