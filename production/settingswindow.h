#pragma once

#include "productionregistry.h"
#include "productionsettings.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class SettingsWindow;
}

// The production settings: the label printer and a test label on it, and the
// folder of the device list.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    // Prints the test label: settings, device type, content, caption; false
    // when the printer did not take the job.
    using TestPrint =
        std::function<bool(const ProductionSettings&, uint8_t, const QString&, const QString&)>;

    static const QString& testLabelContent();
    static const QString& testLabelCaption();

    SettingsWindow(const ProductionSettings& settings, uint8_t deviceType,
                   QWidget* parent = nullptr);
    ~SettingsWindow() override;

    const ProductionSettings& settings() const { return m_settings; }
    void setTestPrint(TestPrint print) { m_testPrint = std::move(print); }

public slots:
    void SaveSettings();
    void BigPrinterSetup();
    void BigPrinterTest();
    void chooseRegistryFolder();

private:
    void showPrinter();
    void showRegistryFolder();

    std::unique_ptr<Ui::SettingsWindow> m_form;
    ProductionSettings m_settings;
    uint8_t m_deviceType;
    TestPrint m_testPrint;
};

// Asks for the key-list file; stores the answer in `path` and returns the
// line for the production log pane.
QString askTestKeyList(QWidget* parent, QString* path);

// Adds the device to the registry of the settings' folder; a file that cannot
// be written is reported to the operator and the device is not recorded.
// Returns the device's running number, 0 when it was not recorded.
int appendToRegistry(QWidget* parent, const ProductionSettings& settings,
                     const ProductionRegistry::Device& device,
                     const QDateTime& when = QDateTime::currentDateTime());
