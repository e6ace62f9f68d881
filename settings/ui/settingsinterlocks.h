#pragma once

#include "namedwidgets.h"

#include <QObject>
#include <functional>

class QWidget;

// The settings form's switches that enable, disable or clear other fields.
// While the form is being filled from the store only the enabled states
// follow; check marks are never changed then, so a fill shows exactly what the
// store holds.
class SettingsInterlocks : public QObject {
    Q_OBJECT
public:
    SettingsInterlocks(QWidget* root, std::function<bool()> filling, QObject* parent = nullptr);

    void ipProtocolChanged();
    void operationModeChanged();
    void sessionTimeoutChanged();
    void settingsTopicChanged();
    void currentLoopChanged();
    void output8vChanged();
    void alarmPanelChanged();
    void oneWireChanged();
    void resistanceControlChanged();
    void sendOnThresholdChanged();
    void modbusChanged();
    void extendedModbusChanged();
    void modbusFeedChanged();
    void extendedModbusFeedChanged();

    // Enabled states of every switch's fields from what the form shows now.
    void applyAll();

private:
    QWidget* w(const char* name);
    bool checked(const char* name);
    void setChecked(const char* name, bool on);
    void enable(std::initializer_list<const char*> names, bool on);
    int comboData(const char* name);
    bool quiet() const;

    std::function<bool()> m_filling;
    NamedWidgets m_widgets;
    bool m_modbusBeforePanel = false;
    bool m_applyingAll = false;
};
