#pragma once

#include "devicetype.h"
#include "frametimings.h"

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <memory>

class ConnectionPanel;
class DeviceExchanger;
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

private slots:
    void on_tabWidget_currentChanged(int index);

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
    bool m_settingsPresent = false;
    QString m_firmwareDir;
    QString m_settingsDir;
};
