#pragma once

#include "onewireorder.h"

#include <QDialog>
#include <QVector>
#include <memory>

class OneWireSensorsModel;
namespace Ui {
class OneWireSensorsDialog;
}

// Lets the user put the 1-Wire sensors in the order the device shows them,
// with the up and down buttons or by dragging a row.
class OneWireSensorsDialog : public QDialog {
    Q_OBJECT
public:
    OneWireSensorsDialog(QWidget* parent, int count,
                         const OneWireOrder::Places& order = OneWireOrder::current());
    ~OneWireSensorsDialog() override;

    OneWireSensorsModel& model() const { return *m_model; }
    // The sensors top to bottom, as the user left them.
    QVector<int> currentOrder() const;

public slots:
    // Temperatures from the store (the device's list of 0x40F).
    void refreshTemperatures();

private:
    void moveSelected(int offset);
    void updateButtons();

    std::unique_ptr<Ui::OneWireSensorsDialog> m_form;
    OneWireSensorsModel* m_model;
};
