#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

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
    // The number the text stands for; none when it is not a serial number.
    std::optional<uint32_t> serialNumber() const;

private:
    void updateOkButton();

    std::unique_ptr<Ui::SerialNumberDialog> m_form;
};
