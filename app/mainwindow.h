#pragma once

#include "devicetype.h"
#include "frametimings.h"

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <memory>

class ConnectionPanel;
class DeviceExchanger;
class FileServerLauncher;
class FormBinding;
class ScheduleEditors;
class SettingsFileFlow;
class SettingsInterlocks;
class SettingsSaver;
class LanguageSwitcher;
class LogPanes;
class ModelSelector;
class StateDisplay;
namespace Ui {
class MainWindow;
}

// The frame every part of the program hangs from: page buttons and pages, the
// connection controls, the log panes, and the device link's messages. Each
// slot hands its job to the class that owns it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr, const FrameTimings& timings = FrameTimings());
    ~MainWindow() override;

    DeviceExchanger* exchanger() const { return m_link; }
    Ui::MainWindow* form() const { return m_form.get(); }
    const ConnectionPanel& connection() const { return *m_connection; }
    bool isEnglish() const;
    bool settingsPresent() const { return m_settingsPresent; }
    FormBinding& formBinding() const { return *m_binding; }
    ScheduleEditors& scheduleEditors() const { return *m_schedules; }
    SettingsFileFlow& settingsFiles() const { return *m_settingsFiles; }
    QString& firmwareDir() { return m_firmwareDir; }
    QString& settingsDir() { return m_settingsDir; }
    // Where the configurator keeps its own preferences ("settings.cfg").
    static QString appSettingsPath();
    const QMap<int, QString>& bandNames() const { return m_bandNames; }

signals:
    void saveSettings();

public slots:
    void ChangeLanguage(QString lang);
    void ChangeDeviceType();
    void PrintfReceived(QString data);
    void DeviceExchangerError(QString error);
    void DeviceConnected(EDeviceType device);
    void DeviceDisconnected();
    void InfoMessage(QString text);
    void ErrorMessage(QString text);
    void updateComPorts();
    void SetTests();
    void SetDevinfo();
    void SetSettings();
    void SetDevice();
    void SetModBus();
    void SetOneWire();
    void StartDeviceConnection();
    void StopDeviceConnection();
    void pinCorrect();
    void UpdateStateWidgets();
    int resistanceRanging(uint32_t r);
    void saveSettingsToDevice();
    bool checkSettingsReadyToSave();
    void SettingsSaved();
    void ChangeFrontendSettings();
    void ChangeBackendSettings();
    void updateScheduleSettings();
    void updateScheduleUi();

private slots:
    void on_tabWidget_currentChanged(int index);
    void on_saveToFileButton_clicked();
    void on_loadFromFileButton_clicked();
    void on_IpProtocolBox_currentIndexChanged(int index);
    void on_operationModeComboBox_currentIndexChanged(int index);
    void on_sesTimeoutCheckBox_stateChanged(int state);
    void on_settingsTopicEnable_stateChanged(int state);
    void on_enableCLoop_stateChanged(int state);
    void on_sendDataThreshold_stateChanged(int state);
    void on_Activate8vCheckBox_stateChanged(int state);
    void on_bolidEnable_stateChanged(int state);
    void on_ext1WireEnable_stateChanged(int state);
    void on_enableResistanceControl_stateChanged(int state);
    void on_extModbusEnable_stateChanged(int state);
    void on_modbusExtEnabled_stateChanged(int state);
    void on_modbusUse8V_stateChanged(int state);
    void on_modbusUse8V_2_stateChanged(int state);
    void on_passVision_clicked();
    void on_passVision_2_clicked();
    void on_ftpButton_clicked();

private:
    void createBandBoxes();
    void makeConnections();
    void retranslate();

    std::unique_ptr<Ui::MainWindow> m_form;
    FrameTimings m_timings;
    QMap<int, QString> m_bandNames;
    DeviceExchanger* m_link = nullptr;
    LanguageSwitcher* m_language = nullptr;
    ConnectionPanel* m_connection = nullptr;
    ModelSelector* m_models = nullptr;
    StateDisplay* m_state = nullptr;
    std::unique_ptr<LogPanes> m_logPanes;
    FormBinding* m_binding = nullptr;
    ScheduleEditors* m_schedules = nullptr;
    SettingsInterlocks* m_interlocks = nullptr;
    SettingsFileFlow* m_settingsFiles = nullptr;
    SettingsSaver* m_appSettings = nullptr;
    FileServerLauncher* m_fileServer = nullptr;
    bool m_settingsPresent = false;
    QString m_firmwareDir;
    QString m_settingsDir;
};
