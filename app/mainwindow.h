/*
 * Declares the window that holds the generated form, the device link and a set of helper objects,
 * and hands out references to them so the helpers can reach one another and the form through it.
 * Most reference accessors dereference a pointer member that starts null, so they may be called
 * only after that member has been set. Slots named on_<widget>_<signal> serve the form's widgets.
 * Other objects can connect to the public slots. The firmware folder, the settings folder and the
 * production settings live here as plain values that callers edit through the references returned
 * to them.
 */
#pragma once

#include "devicetype.h"
#include "frametimings.h"
#include "productionsettings.h"

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <memory>

// Only declared here: the window holds these types by pointer, reference or unique_ptr, so it
// needs no complete definition of them.
class CommandPanel;
class ConnectionPanel;
class DeviceExchanger;
class ExtendedModbusWidget;
class FirmwareUpdateFlow;
class FirmwareUpdWindow;
class FileServerLauncher;
class FormBinding;
class FormParts;
class InputsSettingsWidget;
class ScheduleEditors;
class SettingsFileFlow;
class SettingsInterlocks;
class SettingsSaver;
class LanguageSwitcher;
class LogPanes;
class ModbusPollRows;
class ModelSelector;
class OneWireFlow;
class OneWireSettingsTable;
class PollBlocksFlow;
class ApplyFlow;
class ProductionRun;
class StateDisplay;
class SupportBundleFlow;
namespace Ui {
// Declared only; m_form owns the one instance, and form() hands out its raw pointer.
class MainWindow;
}

// The frame every part of the program hangs from: page buttons and pages, the
// connection controls, the log panes, and the device link's messages. Each
// slot hands its job to the class that owns it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The default arguments let the window be built with no parent and with default-constructed
    // FrameTimings.
    explicit MainWindow(QWidget* parent = nullptr, const FrameTimings& timings = FrameTimings());
    // Declared here and defined out of line. The unique_ptr members of Ui::MainWindow and LogPanes
    // are incomplete types in this header, so they can only be destroyed where their definitions
    // are visible.
    ~MainWindow() override;

    // Returns m_link as it stands, which is null until it has been assigned.
    DeviceExchanger* exchanger() const { return m_link; }
    // The object stays owned by m_form, so callers must not delete it or keep the pointer past the
    // window's life.
    Ui::MainWindow* form() const { return m_form.get(); }
    // Dereferences m_connection without a check, so it is valid only once that pointer has been
    // set. The same holds for every other accessor here that returns a reference through a pointer
    // member.
    const ConnectionPanel& connection() const { return *m_connection; }
    FirmwareUpdWindow& firmwareWindow() const { return *m_firmwareWindow; }
    bool isEnglish() const;
    bool settingsPresent() const { return m_settingsPresent; }
    FormBinding& formBinding() const { return *m_binding; }
    // The editors built in code; asking for one builds them.
    ScheduleEditors& scheduleEditors() const;
    OneWireSettingsTable& oneWireTable() const;
    ModbusPollRows& modbusRows() const;
    ExtendedModbusWidget& modbusTable() const;
    InputsSettingsWidget& inputsWidget() const;
    PollBlocksFlow& pollBlocks() const { return *m_pollBlocks; }
    SettingsFileFlow& settingsFiles() const { return *m_settingsFiles; }
    ApplyFlow& applyFlow() const { return *m_apply; }
    // Returns a modifiable reference to the stored folder, so a caller's assignment changes what
    // every later caller sees; settingsDir() and productionSettings() work the same way.
    QString& firmwareDir() { return m_firmwareDir; }
    QString& settingsDir() { return m_settingsDir; }
    ProductionSettings& productionSettings() { return m_production; }
    ProductionRun& productionRun() const { return *m_productionRun; }
    // The production line's page and its button; hidden from service engineers.
    void setProductionMode(bool on);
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
    // Device commands and single-value writes.
    void ForceGsmReg();
    void ForceGsmDeReg();
    void ForceMQTTConnection();
    void ForceAddDataToBb();
    void PollConnectedMeters();
    void OneWireDeleteAllSensors();
    void SwitchOneWireAutoAddMode();
    void setInputCount(int i, int id);
    void setInputCountButtonsEnabled(bool b);
    void startFirmwareUpdate(QString filename);
    QString getCurrentSettingsJson();
    // The production line.
    void startTests();
    void timerTimeout();
    void connectionTimerTimeout();
    void printLabel();
    void printLabelWithoutTests();
    void appendRecordToFile();
    void ReadTestKeysSlot();
    void editPrinterSettings();

protected:
    bool event(QEvent* event) override;
    // Together with dropEvent this lets files be dropped on the window; Qt delivers the drop only
    // if the drag-enter event was accepted.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void on_tabWidget_currentChanged(int index);
    void on_saveToFileButton_clicked();
    void on_loadFromFileButton_clicked();
    void on_snapshotsButton_clicked();
    void on_settingsToJsonButton_clicked();
    void on_compareSettingsButton_clicked();
    void on_compareFileButton_clicked();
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
    void on_pulseReset1Button_clicked();
    void on_pulseReset2Button_clicked();
    void on_pulseReset3Button_clicked();
    void on_pulseReset4Button_clicked();
    void on_pulseReset5Button_clicked();
    void on_pulseReset6Button_clicked();
    void on_pulseSet1Button_clicked();
    void on_pulseSet2Button_clicked();
    void on_pulseSet3Button_clicked();
    void on_pulseSet4Button_clicked();
    void on_pulseSet5Button_clicked();
    void on_pulseSet6Button_clicked();
    void on_resetBlockButton_clicked();
    void on_clearBBButton_clicked();
    void on_calModeBtn_clicked();
    void on_resetDataBtn_clicked();
    void on_formPackBtn_clicked();
    void on_addAllSesorsButton_clicked();
    void on_sendPswdBtn_clicked();
    void on_tidalPassVision_clicked();
    void on_changeWtrSnBtn_clicked();
    void on_changeWtrVerifBtn_clicked();
    void on_UpdateFirmwareBtn_clicked();
    void on_aboutButton_clicked();
    void on_supportBundleButton_clicked();
    void on_editOneWireSensors_clicked();
    void on_OneWireThresholdSettings_clicked();
    void on_modbusPollButton_clicked();
    void on_modbusExtPollButton_clicked();
    void on_modbusPollMainButton_clicked();

private:
    // Keeps the device's settings before they are overwritten.
    bool keepSnapshot(uint8_t model, const QString& imei, const QByteArray& block, QString* error);
    // A note about the connection, in the log panes and the status line.
    void showConnectionNotice(const QString& text);
    static QMap<int, QString> bandNamesText();
    void createBandBoxes();
    // What the first paint need not wait for (the port list), run right after
    // it, or at the first turn of the event loop for a window never shown.
    void finishStartUp();
    // The slots named after the form's widgets, connected here rather than by
    // a search for each name through the whole form.
    void connectFormSlots();
    void makeConnections();
    void retranslate();
    void connectCommandButtons();
    void followInputsLayout();
    void connectProductionPage();

    // Owns the form object, which is deleted when the window is destroyed.
    std::unique_ptr<Ui::MainWindow> m_form;
    FrameTimings m_timings;
    QMap<int, QString> m_bandNames;
    DeviceExchanger* m_link = nullptr;
    LanguageSwitcher* m_language = nullptr;
    ConnectionPanel* m_connection = nullptr;
    ModelSelector* m_models = nullptr;
    StateDisplay* m_state = nullptr;
    // Unlike the raw pointers around it, held by unique_ptr, so the window deletes it when
    // destroyed.
    std::unique_ptr<LogPanes> m_logPanes;
    FormBinding* m_binding = nullptr;
    FormParts* m_parts = nullptr;
    SettingsInterlocks* m_interlocks = nullptr;
    SettingsFileFlow* m_settingsFiles = nullptr;
    SettingsSaver* m_appSettings = nullptr;
    FileServerLauncher* m_fileServer = nullptr;
    FirmwareUpdWindow* m_firmwareWindow = nullptr;
    CommandPanel* m_commands = nullptr;
    FirmwareUpdateFlow* m_firmware = nullptr;
    OneWireFlow* m_oneWire = nullptr;
    PollBlocksFlow* m_pollBlocks = nullptr;
    ApplyFlow* m_apply = nullptr;
    ProductionRun* m_productionRun = nullptr;
    SupportBundleFlow* m_supportBundle = nullptr;
    // Starts false; read through settingsPresent().
    bool m_settingsPresent = false;
    // Both start false; they belong to the deferred start-up that finishStartUp performs.
    bool m_startUpQueued = false;
    bool m_startUpFinished = false;
    QString m_firmwareDir;
    QString m_settingsDir;
    ProductionSettings m_production;
};
