/*
 * The configurator's main window builds the form and a set of helper objects, then joins them with
 * callbacks and signals; most slots forward one user action or one device-link message to one
 * helper. Settings travel between the settings store and the widgets through the form binding:
 * filling goes store to form, storing goes form to store. Writing to the device is allowed only
 * after settings were read from the device or loaded from a file, which m_settingsPresent records.
 * Listing serial ports waits until after the first paint, or runs at once if the window is never
 * shown. The destructor keeps the dialog folders and production settings, and cuts widget signals
 * before its parts go away.
 */
#include "mainwindow.h"

#include "aboutdialog.h"
#include "applyflow.h"
#include "buildmoment.h"
#include "commandpanel.h"
#include "connectionpanel.h"
#include "deviceexchanger.h"
#include "dialogwithtextedit.h"
#include "extendedmodbuswidget.h"
#include "fileserverlauncher.h"
#include "firmwareupdateflow.h"
#include "firmwareupdwindow.h"
#include "formbinding.h"
#include "formparts.h"
#include "inputssettingswidget.h"
#include "languageswitcher.h"
#include "logpanes.h"
#include "messagepresenter.h"
#include "modbuspollrows.h"
#include "modelselector.h"
#include "onewireflow.h"
#include "onewiresettingstable.h"
#include "pages.h"
#include "pollblocksflow.h"
#include "productionrun.h"
#include "scheduleeditor.h"
#include "settingsfileflow.h"
#include "settingsinterlocks.h"
#include "settingsjson.h"
#include "settingssaver.h"
#include "settingssnapshots.h"
#include "settingstable.h"
#include "statedisplay.h"
#include "statetexts.h"
#include "supportbundleflow.h"
#include "ui_mainwindow.h"
#include "wrappingcolumns.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// Lower than a 768-pixel screen less its title bar and panel.
constexpr int kMinimumWidth = 1024;
constexpr int kMinimumHeight = 600;

} // namespace

// Only declared here: Q_LOGGING_CATEGORY defines it in another translation unit, and main uses the
// same category.
Q_DECLARE_LOGGING_CATEGORY(lcFrame)

MainWindow::MainWindow(QWidget* parent, const FrameTimings& timings)
    : QMainWindow(parent), m_form(std::make_unique<Ui::MainWindow>()), m_timings(timings),
      m_logPanes(std::make_unique<LogPanes>()) {
    // 1. the model type for queued signals
    qRegisterMetaType<EDeviceType>("EDeviceType");

    // 2. the settings store starts from its defaults
    SettingsTable::resetSettingsToDefaults();

    // 3. the Russian translation, active at start: the form is built in it, so
    // the change event its installation posts has nothing left to translate
    const QStringList languages{QStringLiteral("Russian"), QStringLiteral("English")};
    m_language = new LanguageSwitcher(this);
    m_language->load();
    // The list's first entry is "Russian", so this installs the loaded translator before setupUi
    // creates any text.
    m_language->switchTo(languages.first());
    // Drops any LanguageChange already posted to this window, so the form is not translated a
    // second time when it is built.
    QCoreApplication::removePostedEvents(this, QEvent::LanguageChange);

    // 4. the form, the band names, the languages
    m_form->setupUi(this);
    // Connects the named slots by hand, so it must come after setupUi has created the widgets.
    connectFormSlots();
    // The production page's button stays hidden unless setProductionMode(true) is called, which
    // main does for --production.
    m_form->prodTestsButton->hide();
    m_form->tabWidget->tabBar()->hide();
    // The buttons on the left switch the pages. A tab widget that took the
    // focus would pass it to its hidden bar, and Tab would stop there for good.
    m_form->tabWidget->setFocusPolicy(Qt::NoFocus);
    // Top alignment keeps these groups from spreading down their grid cells. A group whose parent
    // layout is not a grid keeps its alignment.
    for (QWidget* group :
         {static_cast<QWidget*>(m_form->deviceInfoGroup),
          static_cast<QWidget*>(m_form->networkGroup), static_cast<QWidget*>(m_form->pulseCounts12),
          static_cast<QWidget*>(m_form->temperatureWidget)}) {
        if (auto* grid = qobject_cast<QGridLayout*>(group->parentWidget()->layout()))
            grid->setAlignment(group, Qt::AlignTop);
    }
    // The band names are built with tr() while the Russian translation is active; retranslate()
    // builds them again after a switch.
    m_bandNames = bandNamesText();
    createBandBoxes();
    // The language list is filled before makeConnections, so the current-text change that adding
    // items causes does not reach ChangeLanguage.
    m_form->AppLanguage->addItems(languages);

    // 5, 6, 7. the device link and the connection controls (Disconnect starts disabled)
    m_link = new DeviceExchanger(this, m_timings.link);
    m_connection = new ConnectionPanel(*m_form, *m_link, m_timings, this);
    m_firmwareWindow = new FirmwareUpdWindow(this);
    // The command panel gets two callbacks: whether a device is connected, and a refresh of the
    // state widgets after a command.
    m_commands = new CommandPanel(
        this, *m_form, *m_link,
        {[this] { return m_connection->isConnected(); }, [this] { UpdateStateWidgets(); }}, this);
    // m_firmwareDir still holds its default here; the folder kept from the last run is read later,
    // with the other app settings.
    m_firmware = new FirmwareUpdateFlow(
        this, *m_link, *m_firmwareWindow, [this] { return m_connection->isConnected(); },
        m_firmwareDir, this);
    // 8. the settings form: binding, the editors built in code (when first
    // needed, see FormParts), switches
    m_binding = new FormBinding(this, this);
    m_parts = new FormParts(*m_form, *m_binding, this);
    // After the parts are built, the model's input layout is applied to them. Until then
    // followInputsLayout() leaves the inputs editor alone.
    m_parts->setAfterBuild([this] { followInputsLayout(); });
    // The temperature and measurement callbacks go through FormParts, which holds the values until
    // the editors exist.
    m_state = new StateDisplay(
        this,
        {[this] { return m_connection->isConnected(); }, [this] { m_link->SetDevTime(); },
         [this] { return m_models->modelText(); }, [this] { m_parts->showTemperatures(); },
         [this] { m_parts->showMeasurements(); }},
        this);
    m_pollBlocks = new PollBlocksFlow(this, m_form->gridLayout_43, this);
    // As a part of the binding, the poll blocks are filled and stored together with the rest of
    // the form.
    m_binding->addPart(m_pollBlocks);
    // The flow gets a getter rather than the table: the table is built only when first asked for,
    // and the getter asks through FormParts.
    m_oneWire = new OneWireFlow(
        this, *m_form, *m_link, [this]() -> OneWireSettingsTable& { return oneWireTable(); },
        {[this] { UpdateStateWidgets(); }, [this] { ChangeFrontendSettings(); }}, this);
    m_interlocks = new SettingsInterlocks(
        this, [this] { return !m_binding->isShown(); }, this);
    // Loading a settings file counts as having settings, just like reading them from the device.
    m_settingsFiles = new SettingsFileFlow(
        this, m_settingsDir,
        [this] {
            // loading refilled the form; Apply may now write these settings
            m_settingsPresent = true;
        },
        this);
    // The first callback emits saveSettings, which makeConnections routes to the link's
    // SaveSettings. The others reload the device settings, keep a snapshot and report what the
    // device has not read back.
    m_apply =
        new ApplyFlow(m_form->centralwidget, statusBar(),
                      {[this] { emit saveSettings(); }, [this] { m_link->LoadSettings(); },
                       [this](uint8_t model, const QString& imei, const QByteArray& block,
                              QString* error) { return keepSnapshot(model, imei, block, error); },
                       [this] { return m_link->unreadSettings(); }},
                      this);
    // Before a firmware update starts, the firmware flow asks the apply flow to snapshot the
    // device settings.
    m_firmware->setBeforeStart([this] { return m_apply->snapshotBeforeFirmwareUpdate(); });
    // SettingsTable holds this callback and uses it to refill the form. The destructor clears it
    // first, so nothing calls into a window that is being destroyed.
    SettingsTable::setFormRefresh([this] { ChangeFrontendSettings(); });
    // The third callback is left empty. The fourth reapplies the interlocks and the inputs layout
    // after a model change; the last tells whether settings are present.
    m_models = new ModelSelector(*this, *m_form,
                                 {[this] { m_binding->refillValueLists(currentDeviceType); },
                                  [this] { m_interlocks->applyAll(); },
                                  {},
                                  [this] {
                                      m_interlocks->applyAll();
                                      followInputsLayout();
                                  },
                                  [this] { return m_settingsPresent; }},
                                 this);

    // 9. connections
    makeConnections();

    // 10. the model lists; the first model brings its texts, value lists and layout
    m_models->refillModelLists();
    {
        // The blocker stops this index change from reaching ChangeDeviceType through the
        // connection just made. The explicit call below then runs exactly once, even when the
        // index was already 0 and no signal would fire.
        const QSignalBlocker block(m_form->DeviceModel);
        m_form->DeviceModel->setCurrentIndex(0);
    }
    ChangeDeviceType();

    // 11. the port list follows what is plugged in; it is first filled right
    // after the window is painted (see finishStartUp())
    m_connection->startPortRefresh();
    // A zero-delay timer runs once the event loop starts. If no paint has shown the window by
    // then, for example in a test that never calls show(), start-up is finished anyway.
    // m_startUpFinished makes the later paint path do nothing.
    QTimer::singleShot(0, this, [this] {
        // A window never shown does not wait for a paint.
        if (!isVisible())
            finishStartUp();
    });

    // 12. size. The window fits a 1366 x 768 laptop screen with its title
    // bar and panel: the pages and the left panel scroll up and down, and the
    // settings columns stack when they are not wide enough side by side.
    resize(1280, 800);
    // The 1024 x 600 minimum lets the window shrink to fit small screens; the pages scroll when
    // they are shorter than their content.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    new WrappingColumns(m_form->settingsScrollArea, m_form->settingsColumnsLayout);

    // 13. the start folders of the file dialogs
    m_appSettings = new SettingsSaver(appSettingsPath(), this);
    if (m_appSettings->load()) {
        QVariant folder;
        if (m_appSettings->value(QStringLiteral("firmwareDir"), folder))
            m_firmwareDir = folder.toString();
        if (m_appSettings->value(QStringLiteral("settingsDir"), folder))
            m_settingsDir = folder.toString();
    }
    // Production settings come from the same file and are written back to it in the destructor.
    m_production.loadFrom(*m_appSettings);
    // The production run gets the production page's widgets and the link. Its callbacks give
    // whether a device is connected, the device details shown on the info page, the language and
    // the chosen model number.
    m_productionRun = new ProductionRun(
        this,
        {m_form->testDevicesComs, m_form->DeviceModelForTest, m_form->startTestsButton,
         m_form->printLabelButton, m_form->needToPrint, m_form->testSettingsButton,
         m_form->testKeysButton, m_form->testResultLabel, m_form->testChecksList,
         m_form->registryPathLabel, m_form->plainTextEdit},
        *m_link, m_production,
        {[this] { return m_connection->isConnected(); },
         [this] {
             return ProductionRegistry::Device{
                 m_form->DevModelLabel->text(), m_form->FirmwareVerLabel->text(),
                 m_form->ImeiLabel->text(), m_form->ModemFmwLabel->text(),
                 m_form->IccSimLabel->text()};
         },
         [this] { return isEnglish(); },
         [this] { return static_cast<uint8_t>(m_form->DeviceModel->currentData().toInt()); }},
        timings.production, this);
    connectProductionPage();

    // 14. first page, log panes
    m_form->DeviceInfoBtn->click();
    m_logPanes->add(m_form->plainTextEdit);
    m_logPanes->add(m_form->DeviceOutput2);
    // Each pane's accessible name is its group's title; retranslate() sets the names again after a
    // language switch.
    m_form->plainTextEdit->setAccessibleName(m_form->mainDeviceOutput->title());
    m_form->DeviceOutput2->setAccessibleName(m_form->productionOutput->title());
    // on_tabWidget_currentChanged shows this button on the two Modbus pages only.
    m_form->modbusPollMainButton->hide();
    // Drops are accepted for firmware files; dragEnterEvent checks each drag.
    setAcceptDrops(true);

    // 15. from now on filling or storing the form brings the editors built in code
    m_parts->buildOnFormUse();
}

// The order matters. The form-refresh hook is cleared first. Then folders and production settings
// are written, after the folder is created, because the config location may not exist on first
// run. Then children are cut off from the window's slots, and the binding is deleted before
// QObject deletes the remaining children.
MainWindow::~MainWindow() {
    SettingsTable::setFormRefresh({});
    m_appSettings->setValue(QStringLiteral("firmwareDir"), m_firmwareDir);
    m_appSettings->setValue(QStringLiteral("settingsDir"), m_settingsDir);
    m_production.saveTo(*m_appSettings);
    QDir().mkpath(QFileInfo(appSettingsPath()).absolutePath());
    // A failed save is only logged; the window still closes.
    if (!m_appSettings->save())
        qCWarning(lcFrame) << "cannot write" << appSettingsPath();
    // Widgets going away may still signal (a line edit losing focus finishes
    // its editing): nothing may reach the window's parts by then.
    for (QWidget* child : findChildren<QWidget*>())
        child->disconnect(this);
    delete m_binding;
    m_binding = nullptr;
}

// Static, so the constructor and the destructor build the same path: the platform's
// per-application config folder plus settings.cfg.
QString MainWindow::appSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/settings.cfg");
}

// Each of these editor getters goes through FormParts, which builds the editors the first time one
// is asked for.
ScheduleEditors& MainWindow::scheduleEditors() const {
    return m_parts->schedules();
}

OneWireSettingsTable& MainWindow::oneWireTable() const {
    return m_parts->oneWireTable();
}

ModbusPollRows& MainWindow::modbusRows() const {
    return m_parts->modbusRows();
}

ExtendedModbusWidget& MainWindow::modbusTable() const {
    return m_parts->modbusTable();
}

InputsSettingsWidget& MainWindow::inputsWidget() const {
    return m_parts->inputs();
}

bool MainWindow::isEnglish() const {
    return m_language->isEnglish();
}

// The keys are the boxes' grid positions and their object-name suffixes. tr() gives the names in
// the language active at the time of the call.
QMap<int, QString> MainWindow::bandNamesText() {
    return {{0, tr("Band 1")}, {1, tr("Band 3")},  {2, tr("Band 5")},
            {3, tr("Band 8")}, {4, tr("Band 20")}, {5, tr("Band 28")}};
}

// The first paint queues finishStartUp with a zero timer, so it runs after this paint has
// finished. m_startUpQueued makes sure it is queued only once.
bool MainWindow::event(QEvent* event) {
    // What the first paint need not wait for comes right after it.
    if (event->type() == QEvent::Paint && !m_startUpQueued) {
        m_startUpQueued = true;
        QTimer::singleShot(0, this, &MainWindow::finishStartUp);
    }
    return QMainWindow::event(event);
}

// Reached from the paint path and from the constructor's unshown-window path; the flag lets only
// the first call through.
void MainWindow::finishStartUp() {
    if (m_startUpFinished)
        return;
    m_startUpFinished = true;
    // Listing the serial ports reads the system's device tree: the first
    // paint does not wait for it, the user's first action does.
    updateComPorts();
}

// Each band gets a checkbox named bandCheckBox<key>, which is how retranslate() finds it again.
void MainWindow::createBandBoxes() {
    auto* grid = qobject_cast<QGridLayout*>(m_form->KM2_BandConfigWidget->layout());
    for (auto it = m_bandNames.cbegin(); it != m_bandNames.cend(); ++it) {
        auto* box = new QCheckBox(it.value(), m_form->KM2_BandConfigWidget);
        box->setObjectName(QStringLiteral("bandCheckBox%1").arg(it.key()));
        // Three boxes fill each row: key 4 ("Band 20") goes to row 4/3 = 1, column 4%3 = 1.
        grid->addWidget(box, it.key() / 3, it.key() % 3);
    }
}

// Table-driven connections: each pair joins a widget's signal to a MainWindow member slot.
void MainWindow::connectFormSlots() {
    Ui::MainWindow& f = *m_form;
    const std::pair<QAbstractButton*, void (MainWindow::*)()> buttons[] = {
        {f.saveToFileButton, &MainWindow::on_saveToFileButton_clicked},
        {f.loadFromFileButton, &MainWindow::on_loadFromFileButton_clicked},
        {f.snapshotsButton, &MainWindow::on_snapshotsButton_clicked},
        {f.settingsToJsonButton, &MainWindow::on_settingsToJsonButton_clicked},
        {f.compareSettingsButton, &MainWindow::on_compareSettingsButton_clicked},
        {f.compareFileButton, &MainWindow::on_compareFileButton_clicked},
        {f.passVision, &MainWindow::on_passVision_clicked},
        {f.passVision_2, &MainWindow::on_passVision_2_clicked},
        {f.ftpButton, &MainWindow::on_ftpButton_clicked},
        {f.pulseReset1Button, &MainWindow::on_pulseReset1Button_clicked},
        {f.pulseReset2Button, &MainWindow::on_pulseReset2Button_clicked},
        {f.pulseReset3Button, &MainWindow::on_pulseReset3Button_clicked},
        {f.pulseReset4Button, &MainWindow::on_pulseReset4Button_clicked},
        {f.pulseReset5Button, &MainWindow::on_pulseReset5Button_clicked},
        {f.pulseReset6Button, &MainWindow::on_pulseReset6Button_clicked},
        {f.pulseSet1Button, &MainWindow::on_pulseSet1Button_clicked},
        {f.pulseSet2Button, &MainWindow::on_pulseSet2Button_clicked},
        {f.pulseSet3Button, &MainWindow::on_pulseSet3Button_clicked},
        {f.pulseSet4Button, &MainWindow::on_pulseSet4Button_clicked},
        {f.pulseSet5Button, &MainWindow::on_pulseSet5Button_clicked},
        {f.pulseSet6Button, &MainWindow::on_pulseSet6Button_clicked},
        {f.resetBlockButton, &MainWindow::on_resetBlockButton_clicked},
        {f.clearBBButton, &MainWindow::on_clearBBButton_clicked},
        {f.calModeBtn, &MainWindow::on_calModeBtn_clicked},
        {f.resetDataBtn, &MainWindow::on_resetDataBtn_clicked},
        {f.formPackBtn, &MainWindow::on_formPackBtn_clicked},
        {f.addAllSesorsButton, &MainWindow::on_addAllSesorsButton_clicked},
        {f.sendPswdBtn, &MainWindow::on_sendPswdBtn_clicked},
        {f.tidalPassVision, &MainWindow::on_tidalPassVision_clicked},
        {f.changeWtrSnBtn, &MainWindow::on_changeWtrSnBtn_clicked},
        {f.changeWtrVerifBtn, &MainWindow::on_changeWtrVerifBtn_clicked},
        {f.UpdateFirmwareBtn, &MainWindow::on_UpdateFirmwareBtn_clicked},
        {f.aboutButton, &MainWindow::on_aboutButton_clicked},
        {f.supportBundleButton, &MainWindow::on_supportBundleButton_clicked},
        {f.editOneWireSensors, &MainWindow::on_editOneWireSensors_clicked},
        {f.OneWireThresholdSettings, &MainWindow::on_OneWireThresholdSettings_clicked},
        {f.modbusPollButton, &MainWindow::on_modbusPollButton_clicked},
        {f.modbusExtPollButton, &MainWindow::on_modbusExtPollButton_clicked},
        {f.modbusPollMainButton, &MainWindow::on_modbusPollMainButton_clicked},
    };
    // clicked(bool) is connected to slots that take no arguments; Qt drops the extra argument.
    for (const auto& [button, slot] : buttons)
        connect(button, &QAbstractButton::clicked, this, slot);
    // State changes pass their int state on, and the slots ignore it.
    const std::pair<QCheckBox*, void (MainWindow::*)(int)> switches[] = {
        {f.sesTimeoutCheckBox, &MainWindow::on_sesTimeoutCheckBox_stateChanged},
        {f.settingsTopicEnable, &MainWindow::on_settingsTopicEnable_stateChanged},
        {f.enableCLoop, &MainWindow::on_enableCLoop_stateChanged},
        {f.sendDataThreshold, &MainWindow::on_sendDataThreshold_stateChanged},
        {f.Activate8vCheckBox, &MainWindow::on_Activate8vCheckBox_stateChanged},
        {f.bolidEnable, &MainWindow::on_bolidEnable_stateChanged},
        {f.ext1WireEnable, &MainWindow::on_ext1WireEnable_stateChanged},
        {f.enableResistanceControl, &MainWindow::on_enableResistanceControl_stateChanged},
        {f.extModbusEnable, &MainWindow::on_extModbusEnable_stateChanged},
        {f.modbusExtEnabled, &MainWindow::on_modbusExtEnabled_stateChanged},
        {f.modbusUse8V, &MainWindow::on_modbusUse8V_stateChanged},
        {f.modbusUse8V_2, &MainWindow::on_modbusUse8V_2_stateChanged},
    };
    for (const auto& [box, slot] : switches)
        connect(box, &QCheckBox::stateChanged, this, slot);
    connect(f.IpProtocolBox, &QComboBox::currentIndexChanged, this,
            &MainWindow::on_IpProtocolBox_currentIndexChanged);
    connect(f.operationModeComboBox, &QComboBox::currentIndexChanged, this,
            &MainWindow::on_operationModeComboBox_currentIndexChanged);
    connect(f.tabWidget, &QTabWidget::currentChanged, this,
            &MainWindow::on_tabWidget_currentChanged);
}

// Two slots are connected to SettingsLoaded in order, and Qt calls them in that order. So the form
// is refilled before Apply is told that settings are present.
void MainWindow::makeConnections() {
    connect(m_form->AppLanguage, &QComboBox::currentTextChanged, this, &MainWindow::ChangeLanguage);
    connect(m_form->DeviceModel, &QComboBox::currentIndexChanged, this,
            &MainWindow::ChangeDeviceType);
    connect(m_link, &DeviceExchanger::PrintfReceived, this, &MainWindow::PrintfReceived);
    connect(m_link, &DeviceExchanger::ExchangeError, this, &MainWindow::DeviceExchangerError);
    connect(m_link, &DeviceExchanger::DeviceConnected, this, &MainWindow::DeviceConnected);
    connect(m_link, &DeviceExchanger::DeviceDisconnected, this, &MainWindow::DeviceDisconnected);
    connect(m_link, &DeviceExchanger::InfoMessage, this, &MainWindow::InfoMessage);
    connect(m_link, &DeviceExchanger::ErrorMessage, this, &MainWindow::ErrorMessage);
    connect(m_link, &DeviceExchanger::correctPin, this, &MainWindow::pinCorrect);
    connect(m_link, &DeviceExchanger::StateLoaded, this, &MainWindow::UpdateStateWidgets);
    connect(m_link, &DeviceExchanger::SettingsLoaded, this, &MainWindow::ChangeFrontendSettings);
    connect(m_link, &DeviceExchanger::SettingsLoaded, this, [this] {
        // The water meter's label read fetches a few settings only: Apply
        // would write defaults for the rest.
        if (!m_productionRun || !m_productionRun->readingLabelSettings()) {
            m_settingsPresent = true;
            m_apply->deviceSettingsRead();
        }
    });
    connect(m_link, &DeviceExchanger::SettingsWritten, m_apply, &ApplyFlow::settingsWritten);
    connect(m_link, &DeviceExchanger::SettingsWriteRefused, m_apply, &ApplyFlow::settingsRefused);
    // The binding connects the editors on every page of the tab widget to itself.
    m_binding->connectEditors(m_form->tabWidget);
    connect(m_form->DownloadSettingsBtn, &QPushButton::clicked, m_link,
            &DeviceExchanger::LoadSettings);
    // Apply goes through saveSettingsToDevice, which checks for settings and packs the poll blocks
    // before the apply flow writes.
    connect(m_form->ApplySettingsBtn, &QPushButton::clicked, this,
            &MainWindow::saveSettingsToDevice);
    connect(this, &MainWindow::saveSettings, m_link, &DeviceExchanger::SaveSettings);
    connect(m_form->ConnectToDeviceBtn, &QPushButton::clicked, this,
            &MainWindow::StartDeviceConnection);
    connect(m_form->DisconnectFromDeviceBtn, &QPushButton::clicked, this,
            &MainWindow::StopDeviceConnection);
    connect(m_form->DeviceInfoBtn, &QPushButton::clicked, this, &MainWindow::SetDevinfo);
    connect(m_form->SettingsButton, &QPushButton::clicked, this, &MainWindow::SetSettings);
    connect(m_form->ModBusSettingsButton, &QPushButton::clicked, this, &MainWindow::SetModBus);
    connect(m_form->OneWireSettingsButton, &QPushButton::clicked, this, &MainWindow::SetOneWire);
    connect(m_form->DeviceButton, &QPushButton::clicked, this, &MainWindow::SetDevice);
    connect(m_form->prodTestsButton, &QPushButton::clicked, this, &MainWindow::SetTests);
    // Each timeout of the connection panel's timer refreshes the port list.
    connect(&m_connection->portRefreshTimer(), &QTimer::timeout, this, &MainWindow::updateComPorts);
    connect(m_connection, &ConnectionPanel::notice, this, &MainWindow::showConnectionNotice);
    connect(m_link, &DeviceExchanger::FWUpdMessage, m_firmwareWindow, &FirmwareUpdWindow::SetText);
    connect(m_link, &DeviceExchanger::FWUpdPercent, m_firmwareWindow,
            &FirmwareUpdWindow::SetPercentage);
    // Connected last, so the firmware flow's ConnectToDeviceBtn handler runs after
    // StartDeviceConnection.
    connectCommandButtons();
}

// ---- language and model ------------------------------------------------------

void MainWindow::ChangeLanguage(QString lang) {
    // The editors built in code are built in the language the window starts
    // in and follow the switch like the rest of the form: their sizes are
    // those of the form switched, not of a form built in the new language.
    m_parts->build();
    // The switch, the retranslation, the schedule editors' own retranslation and the model's texts
    // all run inside the poll blocks' language change, as a single callback.
    m_pollBlocks->changeLanguage([this, &lang] {
        m_language->switchTo(lang);
        retranslate();
        // The schedule editors are built in code, so retranslateUi does not reach them; they
        // retranslate on their own.
        m_parts->schedules().retranslate();
        // Calling this again reapplies the model's texts and value lists in the new language.
        ChangeDeviceType();
    });
}

void MainWindow::retranslate() {
    // retranslateUi resets every text from the designer form, including the accessible names, so
    // the next lines set those again.
    m_form->retranslateUi(this);
    m_form->plainTextEdit->setAccessibleName(m_form->mainDeviceOutput->title());
    m_form->DeviceOutput2->setAccessibleName(m_form->productionOutput->title());
    m_bandNames = bandNamesText();
    // A box that cannot be found is skipped; the band names still update.
    for (auto it = m_bandNames.cbegin(); it != m_bandNames.cend(); ++it)
        if (auto* box = findChild<QCheckBox*>(QStringLiteral("bandCheckBox%1").arg(it.key())))
            box->setText(it.value());
}

void MainWindow::ChangeDeviceType() {
    m_models->changeDeviceType();
}

// ---- the device link's messages ---------------------------------------------

void MainWindow::PrintfReceived(QString text) {
    // The text goes to the panes unchanged; the same link signal also reaches the production run,
    // connected in connectProductionPage.
    m_logPanes->append(std::move(text));
}

void MainWindow::DeviceExchangerError(QString error) {
    MessagePresenter::critical(this, tr("Error"), error);
}

void MainWindow::InfoMessage(QString text) {
    MessagePresenter::information(text);
}

void MainWindow::ErrorMessage(QString text) {
    MessagePresenter::error(text);
}

// ---- connection ----------------------------------------------------------------

void MainWindow::updateComPorts() {
    m_connection->refreshPorts();
}

void MainWindow::StartDeviceConnection() {
    // What the last press found out no longer holds.
    if (auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        bar->clearMessage();
    // The model number stored in the chosen list entry's data is passed to the connection panel.
    m_connection->connectDevice(static_cast<uint8_t>(m_form->DeviceModel->currentData().toInt()));
}

void MainWindow::showConnectionNotice(const QString& text) {
    // The panes add no line feed of their own, so one is added here. The status bar shows the same
    // text.
    m_logPanes->append(text + QLatin1Char('\n'));
    statusBar()->showMessage(text);
}

void MainWindow::StopDeviceConnection() {
    m_link->Disconnect();
}

// The status bar is cleared, and the model list follows the model the device reports.
void MainWindow::DeviceConnected(EDeviceType device) {
    if (auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        bar->clearMessage();
    m_models->selectReported(static_cast<uint8_t>(device));
    m_connection->onConnected();
}

void MainWindow::DeviceDisconnected() {
    m_connection->onDisconnected();
    // The apply flow is told about the disconnect after the connection panel.
    m_apply->connectionChanged();
}

void MainWindow::pinCorrect() {
    m_connection->onPasswordAccepted();
}

// ---- state -----------------------------------------------------------------------

void MainWindow::UpdateStateWidgets() {
    m_connection->markStateReceived();
    m_state->update();
}

int MainWindow::resistanceRanging(uint32_t r) {
    return StateTexts::resistanceRanging(r);
}

// ---- settings form ------------------------------------------------------------------

void MainWindow::ChangeFrontendSettings() {
    m_binding->toForm();
    m_interlocks->applyAll();
}

void MainWindow::ChangeBackendSettings() {
    m_binding->toStore();
}

void MainWindow::updateScheduleSettings() {
    m_parts->schedules().storeToStore();
}

void MainWindow::updateScheduleUi() {
    m_parts->schedules().loadFromStore();
}

// No settings means nothing to write. Otherwise the poll blocks are packed into the store, and a
// failed pack stops the save.
bool MainWindow::checkSettingsReadyToSave() {
    if (!m_settingsPresent)
        return false;
    return m_pollBlocks->packIntoStore();
}

void MainWindow::saveSettingsToDevice() {
    // Only the missing-settings case shows a message here. A failed pack returns without one from
    // this method.
    if (!m_settingsPresent) {
        MessagePresenter::critical(this, tr("Error"),
                                   tr("No settings specified. Read the settings before saving!"));
        return;
    }
    if (!checkSettingsReadyToSave())
        return;
    m_apply->apply();
}

void MainWindow::SettingsSaved() {
    MessagePresenter::information(tr("The settings has been saved"));
}

// The poll blocks are packed first, so that a failed pack writes no file.
void MainWindow::on_saveToFileButton_clicked() {
    // The file holds the blocks as the editor shows them.
    if (m_pollBlocks->packIntoStore())
        m_settingsFiles->save();
}

void MainWindow::on_loadFromFileButton_clicked() {
    m_settingsFiles->load();
}

// Saves the snapshot with the current time. On failure, error is filled by SettingsSnapshots and
// nothing is logged; on success, the path is logged.
bool MainWindow::keepSnapshot(uint8_t model, const QString& imei, const QByteArray& block,
                              QString* error) {
    QString path;
    if (!SettingsSnapshots().save(model, imei, block, QDateTime::currentDateTime(), &path, error))
        return false;
    m_logPanes->append(tr("The device's settings were kept as a snapshot: %1").arg(path));
    return true;
}

// The blocks are packed first so that the comparison includes what the editor shows.
void MainWindow::on_compareSettingsButton_clicked() {
    if (m_pollBlocks->packIntoStore())
        m_apply->showChanges();
}

// A cancelled file dialog gives an empty path, and nothing is compared.
void MainWindow::on_compareFileButton_clicked() {
    const QString path = MessagePresenter::openFileName(
        this, tr("Choose file to compare"), m_settingsDir, tr("Settings file (*.olsf)"));
    if (!path.isEmpty())
        m_apply->compareFile(path);
}

void MainWindow::on_snapshotsButton_clicked() {
    m_settingsFiles->restoreSnapshot();
}

// The store's JSON for the current model, turned from UTF-8 bytes into text.
QString MainWindow::getCurrentSettingsJson() {
    return QString::fromUtf8(SettingsJson::text(currentDeviceType));
}

void MainWindow::on_settingsToJsonButton_clicked() {
    DialogWithTextEdit dialog(this);
    dialog.setText(getCurrentSettingsJson());
    MessagePresenter::runDialog(&dialog);
}

// This and the switch handlers below each tell the interlocks which control changed. The index or
// state they receive is not used.
void MainWindow::on_IpProtocolBox_currentIndexChanged(int) {
    m_interlocks->ipProtocolChanged();
}

void MainWindow::on_operationModeComboBox_currentIndexChanged(int) {
    m_interlocks->operationModeChanged();
}

void MainWindow::on_sesTimeoutCheckBox_stateChanged(int) {
    m_interlocks->sessionTimeoutChanged();
}

void MainWindow::on_settingsTopicEnable_stateChanged(int) {
    m_interlocks->settingsTopicChanged();
}

void MainWindow::on_enableCLoop_stateChanged(int) {
    m_interlocks->currentLoopChanged();
}

void MainWindow::on_sendDataThreshold_stateChanged(int) {
    m_interlocks->sendOnThresholdChanged();
}

void MainWindow::on_Activate8vCheckBox_stateChanged(int) {
    m_interlocks->output8vChanged();
}

void MainWindow::on_bolidEnable_stateChanged(int) {
    m_interlocks->alarmPanelChanged();
}

void MainWindow::on_ext1WireEnable_stateChanged(int) {
    m_interlocks->oneWireChanged();
}

void MainWindow::on_enableResistanceControl_stateChanged(int) {
    m_interlocks->resistanceControlChanged();
}

void MainWindow::on_extModbusEnable_stateChanged(int) {
    m_interlocks->modbusChanged();
}

void MainWindow::on_modbusExtEnabled_stateChanged(int) {
    m_interlocks->extendedModbusChanged();
}

void MainWindow::on_modbusUse8V_stateChanged(int) {
    m_interlocks->modbusFeedChanged();
}

void MainWindow::on_modbusUse8V_2_stateChanged(int) {
    m_interlocks->extendedModbusFeedChanged();
}

namespace {

// Only Password switches to Normal; any other echo mode switches to Password.
void toggleEcho(QLineEdit* edit) {
    edit->setEchoMode(edit->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                              : QLineEdit::Password);
}

} // namespace

void MainWindow::on_passVision_clicked() {
    toggleEcho(m_form->mqttPassword);
}

void MainWindow::on_passVision_2_clicked() {
    toggleEcho(m_form->settingsMqttPassword);
}

// ---- file server -------------------------------------------------------------------

void MainWindow::on_ftpButton_clicked() {
    // The launcher is created on the first press; its two callbacks are set only once.
    if (!m_fileServer) {
        m_fileServer = new FileServerLauncher(this);
        m_fileServer->setSettingsLoad(
            [this](const QString& path) { m_settingsFiles->loadFile(path); });
        m_fileServer->setFirmwareUpdate([this](const QString& path) { startFirmwareUpdate(path); });
    }
    m_fileServer->open();
}

// ---- pages -------------------------------------------------------------------------

void MainWindow::SetDevinfo() {
    m_form->tabWidget->setCurrentIndex(SystemPage);
}

void MainWindow::SetSettings() {
    m_form->tabWidget->setCurrentIndex(SettingsPage);
}

void MainWindow::SetModBus() {
    // TM60r2 has its own Modbus page; every other model shows the plain one.
    const bool extended = currentDeviceType == static_cast<uint8_t>(EDeviceType::TM60r2);
    m_form->tabWidget->setCurrentIndex(extended ? ModbusExtPage : ModbusPage);
}

void MainWindow::SetOneWire() {
    m_form->tabWidget->setCurrentIndex(OneWirePage);
}

void MainWindow::SetDevice() {
    m_form->tabWidget->setCurrentIndex(DevicePage);
}

void MainWindow::SetTests() {
    m_form->tabWidget->setCurrentIndex(ProductionPage);
}

// Leaving production mode while the production page is showing moves back to the info page through
// its button.
void MainWindow::setProductionMode(bool on) {
    m_form->prodTestsButton->setVisible(on);
    if (!on && m_form->tabWidget->currentWidget() == m_form->productionTab)
        m_form->DeviceInfoBtn->click();
}

// ---- the production line ------------------------------------------------------------

void MainWindow::connectProductionPage() {
    connect(m_form->startTestsButton, &QPushButton::clicked, this, &MainWindow::startTests);
    connect(m_form->printLabelButton, &QPushButton::clicked, this,
            &MainWindow::printLabelWithoutTests);
    connect(m_form->testSettingsButton, &QPushButton::clicked, this,
            &MainWindow::editPrinterSettings);
    connect(m_form->testKeysButton, &QPushButton::clicked, this, &MainWindow::ReadTestKeysSlot);
    connect(m_link, &DeviceExchanger::PrintfReceived, m_productionRun,
            &ProductionRun::takeDeviceText);
    connect(m_link, &DeviceExchanger::DeviceConnected, m_productionRun,
            &ProductionRun::deviceConnected);
    connect(m_link, &DeviceExchanger::DeviceDisconnected, m_productionRun,
            &ProductionRun::deviceDisconnected);
    connect(m_link, &DeviceExchanger::StateLoaded, m_productionRun, &ProductionRun::stateLoaded);
}

void MainWindow::startTests() {
    m_productionRun->startTests();
}

void MainWindow::timerTimeout() {
    m_productionRun->timerTimeout();
}

void MainWindow::connectionTimerTimeout() {
    m_productionRun->connectionTimerTimeout();
}

void MainWindow::printLabel() {
    m_productionRun->printLabel();
}

void MainWindow::printLabelWithoutTests() {
    m_productionRun->printLabelWithoutTests();
}

void MainWindow::appendRecordToFile() {
    m_productionRun->appendRecordToFile();
}

void MainWindow::ReadTestKeysSlot() {
    m_productionRun->readTestKeys();
}

void MainWindow::editPrinterSettings() {
    m_productionRun->editPrinterSettings();
}

void MainWindow::on_tabWidget_currentChanged(int index) {
    const QWidget* page = m_form->tabWidget->widget(index);
    // The pages with editors built in code have them once shown.
    if (page == m_form->SettingsTab || page == m_form->modBusTab || page == m_form->modBusExtTab ||
        page == m_form->oneWireTab)
        m_parts->build();
    // The main output pane is hidden on the settings and production pages; the production page
    // shows the log in its own pane.
    m_form->mainDeviceOutput->setVisible(page != m_form->SettingsTab &&
                                         page != m_form->productionTab);
    m_form->modbusPollMainButton->setVisible(page == m_form->modBusTab ||
                                             page == m_form->modBusExtTab);
}

// ---- device commands and single-value writes --------------------------------------

void MainWindow::connectCommandButtons() {
    connect(m_form->RegisterButton, &QPushButton::clicked, this, &MainWindow::ForceGsmReg);
    connect(m_form->DisconnectNetworkButton, &QPushButton::clicked, this,
            &MainWindow::ForceGsmDeReg);
    connect(m_form->SendButton, &QPushButton::clicked, this, &MainWindow::ForceMQTTConnection);
    connect(m_form->AddbbDataButton, &QPushButton::clicked, this, &MainWindow::ForceAddDataToBb);
    connect(m_form->KM1OneWireDeleteAllSensorsBtn, &QPushButton::clicked, this,
            &MainWindow::OneWireDeleteAllSensors);
    connect(m_form->addOneSesorsButton, &QPushButton::clicked, this,
            &MainWindow::SwitchOneWireAutoAddMode);
    // The firmware window tells what a connection with an update pending does.
    connect(m_form->ConnectToDeviceBtn, &QPushButton::clicked, m_firmware,
            &FirmwareUpdateFlow::connecting);
}

// Each of these buttons sends one command through the command panel, which has the link and knows
// whether a device is connected.
void MainWindow::ForceGsmReg() {
    m_commands->send(CmdNetworkRegister);
}

void MainWindow::ForceGsmDeReg() {
    m_commands->send(CmdNetworkLeave);
}

void MainWindow::ForceMQTTConnection() {
    m_commands->send(CmdMqttSendNow);
}

void MainWindow::ForceAddDataToBb() {
    m_commands->send(CmdAddBlackBoxRecord);
}

void MainWindow::PollConnectedMeters() {
    m_commands->send(CmdPollMeters);
}

void MainWindow::OneWireDeleteAllSensors() {
    m_commands->send(CmdOneWireDeleteAll);
}

void MainWindow::SwitchOneWireAutoAddMode() {
    m_commands->send(CmdOneWireAutoAdd);
}

void MainWindow::on_addAllSesorsButton_clicked() {
    m_commands->addAllOneWireSensors();
}

void MainWindow::on_pulseReset1Button_clicked() {
    m_commands->send(CmdResetCounter1);
}

void MainWindow::on_pulseReset2Button_clicked() {
    m_commands->send(CmdResetCounter2);
}

void MainWindow::on_pulseReset3Button_clicked() {
    m_commands->send(CmdResetCounter3);
}

void MainWindow::on_pulseReset4Button_clicked() {
    m_commands->send(CmdResetCounter4);
}

void MainWindow::on_pulseReset5Button_clicked() {
    m_commands->send(CmdResetCounter5);
}

void MainWindow::on_pulseReset6Button_clicked() {
    m_commands->send(CmdResetCounter6);
}

void MainWindow::on_resetBlockButton_clicked() {
    m_commands->send(CmdLockReset);
}

void MainWindow::on_clearBBButton_clicked() {
    m_commands->clearBlackBox();
}

// The calibration, measured-data and data-packet buttons are always hidden.
void MainWindow::on_calModeBtn_clicked() {}

void MainWindow::on_resetDataBtn_clicked() {}

void MainWindow::on_formPackBtn_clicked() {}

void MainWindow::setInputCount(int i, int id) {
    // The id is narrowed to 16 bits; every id the set buttons pass fits.
    m_commands->setInputCount(i, static_cast<uint16_t>(id));
}

void MainWindow::setInputCountButtonsEnabled(bool b) {
    m_commands->setInputCountButtonsEnabled(b);
}

// The model's layout tells the inputs group how many inputs to show and
// whether the counters can be set.
void MainWindow::followInputsLayout() {
    // The model layout keeps the input count and the counter-button switch as properties on the
    // inputs group. A missing count leaves the editor as it is. A missing button property reads as
    // false, so the buttons are disabled.
    const QVariant count = m_form->inputsSettingsGroup->property("inputCount");
    // Unbuilt parts are skipped; the after-build hook runs this again once they exist.
    if (count.isValid() && m_parts->isBuilt())
        m_parts->inputs().setVisibleInputs(count.toInt());
    setInputCountButtonsEnabled(
        m_form->inputsSettingsGroup->property("inputCountButtonsEnabled").toBool());
}

// Each set button passes its input's index, 0 to 5, with its own id.
void MainWindow::on_pulseSet1Button_clicked() {
    setInputCount(0, 0x3FC);
}

void MainWindow::on_pulseSet2Button_clicked() {
    setInputCount(1, 0x3FD);
}

void MainWindow::on_pulseSet3Button_clicked() {
    setInputCount(2, 0x3FE);
}

void MainWindow::on_pulseSet4Button_clicked() {
    setInputCount(3, 0x3FF);
}

void MainWindow::on_pulseSet5Button_clicked() {
    setInputCount(4, 0x42D);
}

void MainWindow::on_pulseSet6Button_clicked() {
    setInputCount(5, 0x42E);
}

void MainWindow::on_sendPswdBtn_clicked() {
    m_commands->sendPassword();
}

void MainWindow::on_tidalPassVision_clicked() {
    m_commands->togglePasswordEcho();
}

void MainWindow::on_changeWtrSnBtn_clicked() {
    m_commands->changeWtrSerialNumber();
}

void MainWindow::on_changeWtrVerifBtn_clicked() {
    m_commands->changeWtrVerificationDate();
}

// ---- firmware update and about --------------------------------------------------------

void MainWindow::on_UpdateFirmwareBtn_clicked() {
    m_firmware->chooseAndStart();
}

// The file server uses this entry point to start an update with a file it received.
void MainWindow::startFirmwareUpdate(QString filename) {
    m_firmware->start(filename);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that the firmware flow accepts are taken, so a drop reaches dropEvent only with
    // such data.
    if (FirmwareUpdateFlow::acceptsDrop(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    m_firmware->dropped(event->mimeData());
}

// ---- 1-Wire sensors ------------------------------------------------------------------

void MainWindow::on_editOneWireSensors_clicked() {
    m_oneWire->editOrder();
}

void MainWindow::on_OneWireThresholdSettings_clicked() {
    m_oneWire->editThresholds();
}

// ---- Modbus poll ----------------------------------------------------------------------

void MainWindow::on_modbusPollButton_clicked() {
    m_commands->send(CmdModbusPoll);
}

void MainWindow::on_modbusExtPollButton_clicked() {
    m_commands->send(CmdModbusPoll);
}

void MainWindow::on_modbusPollMainButton_clicked() {
    m_commands->send(CmdModbusPoll);
}

void MainWindow::on_aboutButton_clicked() {
    AboutDialog dialog(QLatin1String(kProgramVersion), buildMoment(), this);
    MessagePresenter::runDialog(&dialog);
}

void MainWindow::on_supportBundleButton_clicked() {
    // The support-bundle flow is created on the first press and reused after that.
    if (!m_supportBundle)
        m_supportBundle = new SupportBundleFlow(this, *m_link, this);
    m_supportBundle->save();
}
