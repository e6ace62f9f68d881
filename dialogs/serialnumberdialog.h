#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class SerialNumberDialog;
}

// Asks for a water meter's new serial number: up to eight decimal digits.
class SerialNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit SerialNumberDialog(QWidget* parent = nullptr);
    ~SerialNumberDialog() override;

    QString text() const;

private:
    std::unique_ptr<Ui::SerialNumberDialog> m_form;
};
