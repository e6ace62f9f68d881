/*
 * Runs the production page: the device's self-test, its labels and its registry line. startTests
 * sends the test command, and the connection timer resends it until the device starts its report.
 * takeDeviceText feeds the device's text to the report, switches to the answer timer once the
 * report has started and, on a pass with printing ticked, queues printLabel. printLabel runs only
 * after stateLoaded for the present connection and while no job is busy; it takes either the
 * water-meter path, which first rereads the label settings in a local event loop, or the
 * front-label path, which ends by appending the registry line. Every label goes through m_sink,
 * which is printOnPrinter unless replaced.
 */
#include "productionrun.h"

#include "deviceexchanger.h"
#include "labelprinter.h"
#include "messagepresenter.h"
#include "settingstable.h"
#include "settingswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

Q_LOGGING_CATEGORY(lcProduction, "orvo.production")

namespace {

// A device type equal to this sends printLabel down the water-meter label path.
constexpr uint8_t kWtr = 36;
constexpr int kLabelDpi = LabelPrinter::kLabelDpi;
// Row ids in the settings store, read with storedText.
constexpr uint16_t kIccidId = 0x429;
constexpr uint16_t kFirmwareVersionId = 0x3F1;
constexpr uint16_t kBrokerId = 0x042;
constexpr uint16_t kBrokerPortId = 0x043;
constexpr uint16_t kTopicId = 0x044;
constexpr uint16_t kUserId = 0x07E;
constexpr uint16_t kPasswordId = 0x07F;
// Label pages in millimetres: the square front label and the water meter's label.
const QSizeF kFrontPage(31, 31);
const QSizeF kWtrPage(29, 20);

QString stoppedTitle() {
    return QStringLiteral("Печать этикетки остановлена");
}

// A text row of the store, up to its first zero byte.
QString storedText(uint16_t id) {
    QByteArray bytes = SettingsTable::valueBytes(id);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

// Accepts exactly 15 ASCII digits that are not all zeros; a 14-digit text, or one holding a space,
// is refused.
bool isImei(const QString& text) {
    if (text.size() != 15 || text == QLatin1String("000000000000000"))
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Also true for an empty text, so an unset row and a row of zeros are refused alike.
bool emptyOrZeros(const QString& text) {
    for (QChar c : text)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

// Both timers are single-shot, and each attempt or report restarts its own. The sink defaults to
// the real printer, and the closing calls draw the page from the empty report before any device
// text arrives.
ProductionRun::ProductionRun(QWidget* window, const ProductionPageWidgets& widgets,
                             DeviceExchanger& link, ProductionSettings& settings, Hooks hooks,
                             const ProductionTimings& timings, QObject* parent)
    : QObject(parent), m_window(window), m_w(widgets), m_link(link), m_settings(settings),
      m_hooks(std::move(hooks)), m_timings(timings), m_sink(&ProductionRun::printOnPrinter) {
    m_answerTimer.setSingleShot(true);
    m_connectionTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, &ProductionRun::timerTimeout);
    connect(&m_connectionTimer, &QTimer::timeout, this, &ProductionRun::connectionTimerTimeout);
    connect(m_w.needToPrint, &QCheckBox::toggled, this, &ProductionRun::updateButtons);
    refresh();
    showReport();
    updateButtons();
}

ProductionRun::~ProductionRun() = default;

// Each job gets a fresh LabelPrinter carrying the job's page settings and language; the error is
// written only when printing failed, so on success the caller's text is left as it was.
bool ProductionRun::printOnPrinter(const LabelJob& job, QString* error) {
    LabelPrinter printer(job.settings);
    printer.setEnglish(job.english);
    bool printed = false;
    switch (job.kind) {
    case LabelJob::Kind::Front:
        printed = printer.printFrontLabel(job.content, kLabelDpi, job.deviceType);
        break;
    case LabelJob::Kind::Devinfo:
        printed = printer.printDevinfoLabel(job.content, kLabelDpi, job.deviceType, job.caption);
        break;
    case LabelJob::Kind::WtrDevinfo:
        printed = printer.printWtrDevinfoLabel(job.content, kLabelDpi, job.caption, job.dateText);
        break;
    }
    if (!printed && error)
        *error = printer.errorString();
    return printed;
}

// ---- the self-test ----------------------------------------------------------

void ProductionRun::startTests() {
    m_attempts = 0; // a new test has its own retries
    sendTestCommand();
}

// The connection timer is stopped before the connection check, so a resend from
// connectionTimerTimeout to a disconnected device ends the retries instead of rearming them.
bool ProductionRun::sendTestCommand() {
    qCDebug(lcProduction) << "Start test";
    m_connectionTimer.stop();
    if (!m_hooks.isConnected()) {
        MessagePresenter::critical(
            m_window, QStringLiteral("Ошибка"),
            QStringLiteral("Чтобы начать тестирование выполните соединение с устройством!"));
        return false;
    }
    m_answerTimer.stop();
    // Each send begins with an empty report, so checks from an earlier attempt do not mix with the
    // new one.
    m_report.reset();
    m_testInterrupted = false;
    m_link.SendCommand(CmdProductionTest);
    // The device has this long to begin its report; then the command goes again.
    m_connectionTimer.start(m_timings.testStartMs);
    showReport();
    m_w.verdict->setText(tr("Self-test requested..."));
    return true;
}

// m_attempts counts resends: with kMaxTestAttempts at 6, the command goes out once from startTests
// and six more times from here, and the seventh time-out gives up.
void ProductionRun::connectionTimerTimeout() {
    if (m_attempts < kMaxTestAttempts) {
        ++m_attempts;
        sendTestCommand();
        return;
    }
    m_attempts = 0;
    m_connectionTimer.stop();
    m_testPort.close();
    m_w.verdict->setText(tr("The device did not start its self-test."));
    MessagePresenter::critical(m_window, tr("Error"), tr("Device answer timeout"));
}

// Fires when the report began but did not finish within testAnswerMs.
void ProductionRun::timerTimeout() {
    m_answerTimer.stop();
    m_testPort.close();
    m_w.verdict->setText(tr("The device did not finish its self-test."));
    MessagePresenter::critical(m_window, tr("Error"), tr("Device answer timeout"));
}

// The list and verdict are redrawn only when the report started, gained checks or finished; any
// other text changes nothing on the page.
void ProductionRun::takeDeviceText(const QString& text) {
    const SelfTestReport::Progress progress = m_report.feed(text);
    if (progress.started) {
        // The device took the command: now the report has its own time.
        m_connectionTimer.stop();
        m_attempts = 0;
        m_answerTimer.start(m_timings.testAnswerMs);
    }
    if (!progress.started && !progress.newChecks && !progress.finished)
        return;
    if (progress.finished)
        m_answerTimer.stop();
    showReport();
    // Printed from the event loop, not inside the link's receive handler: the
    // water meter's label read waits there for the link's next answers.
    if (progress.finished && m_report.status() == SelfTestReport::Status::Passed &&
        m_w.needToPrint->isChecked())
        QMetaObject::invokeMethod(
            this, [this] { printLabel(); }, Qt::QueuedConnection);
}

// The list is rebuilt from the report each time, with green rows for passed checks and red rows
// for failed ones; a Running or NotRun status reads as interrupted once a disconnection has cut a
// test short.
void ProductionRun::showReport() {
    m_w.checks->clear();
    for (const SelfTestReport::Check& check : m_report.checks()) {
        auto* item = new QListWidgetItem(
            (check.passed ? tr("OK: %1 %2") : tr("FAILED: %1 %2")).arg(check.name, check.detail),
            m_w.checks);
        item->setForeground(check.passed ? QColor(0x1b, 0x6e, 0x20) : QColor(0xb7, 0x1c, 0x1c));
    }
    QString text;
    QString style;
    switch (m_report.status()) {
    case SelfTestReport::Status::NotRun:
        text = m_testInterrupted ? tr("Self-test interrupted: the device was disconnected.")
                                 : tr("No self-test on this connection yet.");
        break;
    case SelfTestReport::Status::Running:
        text = m_testInterrupted ? tr("Self-test interrupted: the device was disconnected.")
                                 : tr("Self-test running...");
        break;
    case SelfTestReport::Status::Passed:
        text = tr("Self-test PASSED");
        style = QStringLiteral("QLabel { background: #2e7d32; color: white; padding: 6px; }");
        break;
    case SelfTestReport::Status::Failed:
        text = tr("Self-test FAILED: %1").arg(m_report.failedChecks().join(QStringLiteral(", ")));
        style = QStringLiteral("QLabel { background: #c62828; color: white; padding: 6px; }");
        break;
    }
    m_w.verdict->setText(text);
    m_w.verdict->setStyleSheet(style);
}

// ---- the connection ---------------------------------------------------------

void ProductionRun::deviceConnected() {
    m_stateRead = false;
    m_testInterrupted = false;
    m_report.reset();
    showReport();
    updateButtons();
}

void ProductionRun::deviceDisconnected() {
    // A test of this device cannot finish any more, and its label must wait
    // for the next device's state.
    const bool running =
        m_report.status() == SelfTestReport::Status::Running || m_connectionTimer.isActive();
    m_connectionTimer.stop();
    m_answerTimer.stop();
    m_attempts = 0;
    m_stateRead = false;
    // running includes a command still waiting for its report (connection timer active), so an
    // unanswered request also shows as interrupted.
    if (running) {
        m_testInterrupted = true;
        showReport();
    }
    updateButtons();
}

// A state that arrives after the link dropped is ignored, so the print button stays off.
void ProductionRun::stateLoaded() {
    if (!m_hooks.isConnected())
        return;
    m_stateRead = true;
    updateButtons();
}

// Enabled only after this connection's state has arrived, with no job running and printing ticked.
void ProductionRun::updateButtons() {
    m_w.printLabel->setEnabled(m_stateRead && !m_busy && m_w.needToPrint->isChecked());
}

// ---- labels -----------------------------------------------------------------

void ProductionRun::printLabelWithoutTests() {
    qCDebug(lcProduction) << "print label forced";
    printLabel();
}

// An unticked box or a running job returns quietly; each later refusal explains itself in a stop
// message.
bool ProductionRun::printLabel() {
    if (!m_w.needToPrint->isChecked() || m_busy)
        return false;
    if (!m_hooks.isConnected() || !m_stateRead) {
        // The store may still hold the device connected before this one.
        stop(tr("The device's state has not been read since it was connected. Wait for the "
                "state and print again."));
        return false;
    }
    if (m_settings.printerName.isEmpty()) {
        stop(QStringLiteral("Не заданы настройки принтера для печати этикеток"));
        return false;
    }
    // m_busy blocks a second job, such as a queued print after a test pass, while this one runs
    // its own event loop, and it keeps the button off.
    m_busy = true;
    updateButtons();
    // The water meter's read runs the event loop, in which the window may go.
    const QPointer<ProductionRun> self(this);
    const bool printed = currentDeviceType == kWtr ? printWtr() : printNonWtr();
    // If the page was destroyed during the job, none of its members may be touched, so the busy
    // flag is left alone.
    if (!self)
        return false;
    m_busy = false;
    updateButtons();
    return printed;
}

bool ProductionRun::printNonWtr() {
    const uint8_t type = currentDeviceType;
    // m_settings is the caller's object, so this page size stays set for later jobs and for the
    // settings dialog.
    m_settings.pageSize = kFrontPage;
    const QString imei = storedText(kImeiId);
    if (!isImei(imei)) {
        stop(QStringLiteral("IMEI не считан или некорректный!"));
        return false;
    }
    LabelJob job{LabelJob::Kind::Front,     imei, {}, {}, type, m_hooks.isEnglish(),
                 m_settings.printSettings()};
    // Prints three front copies, then the information label with the same IMEI as its QR text. The
    // first failure stops the rest, so the registry line is written only after all four labels
    // printed.
    for (int copy = 0; copy < 3; ++copy)
        if (!print(job))
            return false;
    job.kind = LabelJob::Kind::Devinfo;
    // The firmware text is cut to its first 40 characters.
    job.caption = storedText(kFirmwareVersionId).left(40);
    if (!print(job))
        return false;
    appendRecordToFile();
    return true;
}

bool ProductionRun::readLabelSettings() {
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    bool disconnected = false;
    // The loop ends on the first of three events: the settings arrived, the device dropped or the
    // time ran out. These connections go away with loop and timeout when the method returns.
    connect(&m_link, &DeviceExchanger::SettingsLoaded, &loop, &QEventLoop::quit);
    connect(&m_link, &DeviceExchanger::DeviceDisconnected, &loop, [&] {
        disconnected = true;
        loop.quit();
    });
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QPointer<ProductionRun> self(this);
    // Set before the request, so settings arriving during the loop are known to be this label read
    // and not the device's state.
    m_readingLabelSettings = true;
    m_link.loadImportantSettings();
    timeout.start(m_timings.settingsReadMs);
    loop.exec();
    // The page may have been destroyed while the loop ran; in that case no member is touched.
    if (!self)
        return false;
    m_readingLabelSettings = false;
    if (disconnected) {
        stop(tr("The device was disconnected while its settings were read."));
        return false;
    }
    // The single-shot timer is inactive only after it fired, which tells a time-out apart from an
    // arrival.
    if (!timeout.isActive()) {
        qCDebug(lcProduction) << "read settings timeout";
        stop(QStringLiteral("Таймаут считывания настроек!"));
        return false;
    }
    qCDebug(lcProduction) << "success read settings";
    return true;
}

bool ProductionRun::printWtr() {
    if (!readLabelSettings())
        return false;
    m_settings.pageSize = kWtrPage;
    struct Field {
        uint16_t id;
        const char* key;
        const char* refusal;
    };
    // Each field becomes a "key=value" line of the QR text, in this order. A field with a refusal
    // text stops the print when its row is empty or all zeros, while login and password may be
    // empty.
    static const Field kFields[] = {
        {kImeiId, "IMEI=", "IMEI не считан или некорректный!"},
        {kIccidId, "ICCID=", "ICCID не считан или некорректный!"},
        {kBrokerId, "IP=", "IP не считан или некорректный!"},
        {kBrokerPortId, "port=", "port не считан или некорректный!"},
        {kTopicId, "topic=", "topic не считан или некорректный!"},
        {kUserId, "login=", nullptr},
        {kPasswordId, "password=", nullptr},
    };
    QStringList lines;
    for (const Field& field : kFields) {
        const QString text = storedText(field.id);
        if (field.refusal && emptyOrZeros(text)) {
            stop(QString::fromUtf8(field.refusal));
            return false;
        }
        lines.append(QString::fromLatin1(field.key) + text);
    }
    // Example: an IMEI row 123456789012345 and an ICCID row 8970 give
    // "IMEI=123456789012345\nICCID=8970\n…", followed by the other five fields.
    const QString qrText = lines.join(QLatin1Char('\n'));
    const ProductionRegistry::Device device = m_hooks.deviceTexts();
    // The water meter's label takes the page's firmware text as its caption and this month and
    // year as its date; its QR text carries on into the information label that follows.
    LabelJob job{LabelJob::Kind::WtrDevinfo,
                 qrText,
                 device.firmware,
                 QDate::currentDate().toString(QStringLiteral("MMMM yyyy")),
                 kWtr,
                 m_hooks.isEnglish(),
                 m_settings.printSettings()};
    if (!print(job))
        return false;
    job.kind = LabelJob::Kind::Devinfo;
    job.caption = storedText(kFirmwareVersionId).left(40);
    return print(job);
}

// Every label path ends here, so a failed label is both logged and shown, with the sink's reason.
bool ProductionRun::print(const LabelJob& job) {
    QString error;
    if (m_sink(job, &error))
        return true;
    qCWarning(lcProduction) << "label not printed:" << error;
    stop(tr("The label was not printed: %1").arg(error));
    return false;
}

// Shows the reason modally under one title; callers return false after it.
void ProductionRun::stop(const QString& text) {
    MessagePresenter::critical(m_window, stoppedTitle(), text);
}

// ---- registry, key list, settings -------------------------------------------

void ProductionRun::appendRecordToFile() {
    // Records the texts the device page shows at this moment.
    appendToRegistry(m_window, m_settings, m_hooks.deviceTexts());
}

// The cursor is moved to the end first, so the note lands after the log's text wherever the user
// left the cursor, and it is moved again afterwards so the view follows it.
void ProductionRun::readTestKeys() {
    const QString line = askTestKeyList(m_window, &m_settings.keyListPath);
    m_w.log->moveCursor(QTextCursor::End);
    m_w.log->insertPlainText(line);
    m_w.log->moveCursor(QTextCursor::End);
}

// The dialog starts from the front page size, and its test print goes through the same sink with
// the dialog's unsaved settings, dropping the error text. Only an accepted dialog replaces
// m_settings, and the registry line is redrawn either way.
void ProductionRun::editPrinterSettings() {
    m_settings.pageSize = kFrontPage;
    SettingsWindow dialog(m_settings, m_hooks.selectedModel(), m_window);
    dialog.setTestPrint([this](const ProductionSettings& settings, uint8_t type,
                               const QString& content, const QString& caption) {
        LabelJob job{LabelJob::Kind::Devinfo, content, caption, {}, type, m_hooks.isEnglish(),
                     settings.printSettings()};
        QString error;
        return m_sink(job, &error);
    });
    if (MessagePresenter::runDialog(&dialog) == QDialog::Accepted)
        m_settings = dialog.settings();
    refresh();
}

// A ProductionRegistry turns an empty folder setting into the default one, so the page shows the
// folder that records actually go to.
void ProductionRun::refresh() {
    const ProductionRegistry registry(m_settings.registryDir);
    m_w.registry->setText(tr("Registry of produced devices: %1").arg(registry.folder()));
}
