#pragma once

#include "printsettings.h"
#include "productionregistry.h"
#include "productionsettings.h"
#include "productiontimings.h"
#include "selftestreport.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <cstdint>
#include <functional>

class DeviceExchanger;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The production page's controls, as the window's form makes them.
struct ProductionPageWidgets {
    QComboBox* testPorts = nullptr;    // a second port for test benches; unused so far
    QComboBox* modelForTest = nullptr; // the models, with their type codes as item data
    QPushButton* startTests = nullptr;
    QPushButton* printLabel = nullptr;
    QCheckBox* needToPrint = nullptr;
    QPushButton* settings = nullptr;
    QPushButton* keyList = nullptr;
    QLabel* verdict = nullptr;     // the last self-test's outcome at a glance
    QListWidget* checks = nullptr; // its checks, one row each
    QLabel* registry = nullptr;    // where produced devices are recorded
    QPlainTextEdit* log = nullptr; // notes of the key-list choice
};

// One label to print, as the label printer takes it.
struct LabelJob {
    enum class Kind { Front, Devinfo, WtrDevinfo };
    Kind kind;
    QString content; // the IMEI of a front label, the QR text otherwise
    QString caption;
    QString dateText; // water-meter label only
    uint8_t deviceType = 0;
    bool english = false;
    PrintSettings settings;
};

// The production line's page: the device's self-test, its labels and its line
// in the registry of produced devices.
class ProductionRun : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxTestAttempts = 6;

    struct Hooks {
        std::function<bool()> isConnected;
        // The texts the device page shows (model, firmware, IMEI, modem, ICCID).
        std::function<ProductionRegistry::Device()> deviceTexts;
        std::function<bool()> isEnglish;
        // The type code chosen in the window's model list.
        std::function<uint8_t()> selectedModel;
    };
    // Prints one label; false with the reason in *error when it did not print.
    using LabelSink = std::function<bool(const LabelJob&, QString* error)>;

    ProductionRun(QWidget* window, const ProductionPageWidgets& widgets, DeviceExchanger& link,
                  ProductionSettings& settings, Hooks hooks,
                  const ProductionTimings& timings = ProductionTimings(),
                  QObject* parent = nullptr);
    ~ProductionRun() override;

    static bool printOnPrinter(const LabelJob& job, QString* error);
    // Labels go here instead of the label printer (tests, proof copies).
    void setLabelSink(LabelSink sink) { m_sink = std::move(sink); }

    void startTests();
    void timerTimeout();
    void connectionTimerTimeout();
    // True when every label of the device printed.
    bool printLabel();
    void printLabelWithoutTests();
    void appendRecordToFile();
    void readTestKeys();
    void editPrinterSettings();
    // Shows the production settings that changed elsewhere.
    void refresh();

    // The device's debug text, which carries its self-test report.
    void takeDeviceText(const QString& text);
    void deviceConnected();
    void deviceDisconnected();
    void stateLoaded();

    // While the water meter's label settings are read, their arrival must
    // not count as the device's settings having been read.
    bool readingLabelSettings() const { return m_readingLabelSettings; }
    const SelfTestReport& report() const { return m_report; }
    int attempts() const { return m_attempts; }
    QTimer& answerTimer() { return m_answerTimer; }
    QTimer& connectionTimer() { return m_connectionTimer; }

private:
    bool sendTestCommand();
    bool printNonWtr();
    bool printWtr();
    bool readLabelSettings();
    bool print(const LabelJob& job);
    void stop(const QString& text);
    void showReport();
    void updateButtons();

    QWidget* m_window;
    ProductionPageWidgets m_w;
    DeviceExchanger& m_link;
    ProductionSettings& m_settings;
    Hooks m_hooks;
    ProductionTimings m_timings;
    LabelSink m_sink;
    QSerialPort m_testPort; // closed by the time-outs; nothing opens it yet
    QTimer m_answerTimer;
    QTimer m_connectionTimer;
    int m_attempts = 0;
    SelfTestReport m_report;
    bool m_stateRead = false; // this connection's state has arrived
    bool m_busy = false;      // a label job is running
    bool m_readingLabelSettings = false;
    bool m_testInterrupted = false;
};
