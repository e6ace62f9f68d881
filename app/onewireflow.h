#pragma once

#include <QObject>
#include <functional>

class DeviceExchanger;
class OneWireSettingsTable;
class QWidget;
namespace Ui {
class MainWindow;
}

// The 1-Wire sensors from the window: the ordering dialog, which writes the
// new order to the device, and the thresholds dialog. The order is offered
// only once this connection's state has been read, so that the dialog starts
// from the device's own list.
class OneWireFlow : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> refreshState; // the state display shows the store
        std::function<void()> refillForm;   // the settings form shows the store
    };

    // `table` gives the thresholds table, built when first asked for.
    OneWireFlow(QWidget* window, Ui::MainWindow& form, DeviceExchanger& link,
                std::function<OneWireSettingsTable&()> table, Hooks hooks,
                QObject* parent = nullptr);

    void editOrder();
    void editThresholds();

private:
    void setStateRead(bool read);

    QWidget* m_window;
    Ui::MainWindow& m_form;
    DeviceExchanger& m_link;
    std::function<OneWireSettingsTable&()> m_table;
    Hooks m_hooks;
};
