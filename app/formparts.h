#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

class ExtendedModbusWidget;
class FormBinding;
class InputsSettingsWidget;
class ModbusPollRows;
class OneWireSettingsTable;
class ScheduleEditors;
namespace Ui {
class MainWindow;
}

// The settings form's editors built in code: the schedule editors, the 1-Wire
// thresholds table, the simple Modbus poll rows, the Modbus poll table and the
// inputs editor. None of them is on the page shown at start, so the window
// opens without them; they are built the first time they are needed: a page
// of theirs is shown, the form is filled or stored once the window is up, or
// a caller asks for one.
//
// They are parts of the form binding from the start. Stored while not built
// (only while the window is being built), the store becomes what the editors
// would write back after showing it.
class FormParts : public QObject {
    Q_OBJECT
public:
    // Joins the parts to the binding in the order the form stores them.
    FormParts(Ui::MainWindow& form, FormBinding& binding, QObject* parent = nullptr);
    ~FormParts() override;

    // From now on the form binding builds the parts before it fills or stores
    // the form. Until then it leaves them out.
    void buildOnFormUse();
    // Builds the parts and fills them from the settings store; does nothing
    // once they exist.
    void build();
    bool isBuilt() const { return m_built; }
    // Runs after the parts are built.
    void setAfterBuild(std::function<void()> hook) { m_afterBuild = std::move(hook); }

    ScheduleEditors& schedules();
    OneWireSettingsTable& oneWireTable();
    ModbusPollRows& modbusRows();
    ExtendedModbusWidget& modbusTable();
    InputsSettingsWidget& inputs();

    // What the device read, after each state read: the sensors' temperatures
    // and the Modbus values. Parts not built yet show it when they are.
    void showTemperatures();
    void showMeasurements();

private:
    class Slot;
    QList<QWidget*> hosts() const;

    Ui::MainWindow& m_form;
    FormBinding& m_binding;
    std::function<void()> m_afterBuild;
    bool m_built = false;
    bool m_measured = false; // a state read brought Modbus values before the parts existed
    ScheduleEditors* m_schedules = nullptr;
    OneWireSettingsTable* m_oneWireTable = nullptr;
    ModbusPollRows* m_modbusRows = nullptr;
    ExtendedModbusWidget* m_modbusTable = nullptr;
    InputsSettingsWidget* m_inputs = nullptr;
    QList<Slot*> m_slots;
};
