/*
 * Implements the production settings dialog and two helpers for the production run. The dialog
 * edits its own copy of the settings it was given. Choosing a printer or a registry folder changes
 * only that copy and its labels, and SaveSettings just accepts, so accepted values are read
 * through settings(). The test print goes through a callback set with setTestPrint. askTestKeyList
 * and appendToRegistry wrap a file dialog and the device registry with operator messages.
 */
#include "settingswindow.h"

#include "messagepresenter.h"
#include "testkeylist.h"
#include "ui_settingswindow.h"

#include <QDir>
#include <QLoggingCategory>
#include <QPrintDialog>
#include <QPrinter>

Q_LOGGING_CATEGORY(lcProdSettings, "orvo.production.settings")

const QString& SettingsWindow::testLabelContent() {
    // A fixed sample content for the test label, built on first use; each call returns a reference
    // to the same string.
    static const QString text = QStringLiteral("DevEui=3420820342075784\r\n"
                                               "AppEui=EFCAEAEFCBADDCFE\r\n"
                                               "AptWpe=4W46G8H61V3H0K1967D0H3B2Y8F55H14\r\n");
    return text;
}

const QString& SettingsWindow::testLabelCaption() {
    static const QString text = QStringLiteral("ORVO Test firmware 0.5");
    return text;
}

SettingsWindow::SettingsWindow(const ProductionSettings& settings, uint8_t deviceType,
                               QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::SettingsWindow>()), m_settings(settings),
      m_deviceType(deviceType) {
    // setupUi must run before the connects, which use the widgets it creates. The two show calls
    // then fill the labels from the settings passed in.
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_form->BigPrinterSettings, &QPushButton::clicked, this,
            &SettingsWindow::BigPrinterSetup);
    connect(m_form->BigPrinterTest, &QPushButton::clicked, this, &SettingsWindow::BigPrinterTest);
    connect(m_form->SaveSettings, &QPushButton::clicked, this, &SettingsWindow::SaveSettings);
    connect(m_form->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_form->chooseRegistryFolder, &QPushButton::clicked, this,
            &SettingsWindow::chooseRegistryFolder);
    showRegistryFolder();
    showPrinter();
}

void SettingsWindow::showRegistryFolder() {
    // Shows the folder() that ProductionRegistry gives for the current registryDir, with native
    // separators, rather than the raw setting.
    m_form->registryFolderValue->setText(
        QDir::toNativeSeparators(ProductionRegistry(m_settings.registryDir).folder()));
}

void SettingsWindow::chooseRegistryFolder() {
    const QString folder = MessagePresenter::existingDirectory(
        this, tr("Device list folder"), ProductionRegistry(m_settings.registryDir).folder());
    // An empty answer leaves the current folder setting and its label unchanged.
    if (folder.isEmpty())
        return;
    m_settings.registryDir = folder;
    showRegistryFolder();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::showPrinter() {
    m_form->printerValue->setText(m_settings.printerName.isEmpty() ? tr("not chosen")
                                                                   : m_settings.printerName);
}

void SettingsWindow::SaveSettings() {
    accept();
}

void SettingsWindow::BigPrinterSetup() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (MessagePresenter::runDialog(&dialog) != QDialog::Accepted)
        return;
    // Only the chosen printer's name is kept. The page size is set to a fixed square and all
    // margins to zero, whatever the print dialog showed.
    m_settings.printerName = printer.printerName();
    m_settings.pageSize = QSizeF(31, 31);
    m_settings.marginLeft = m_settings.marginTop = m_settings.marginRight =
        m_settings.marginBottom = 0;
    showPrinter();
}

void SettingsWindow::BigPrinterTest() {
    // With no printer chosen, no print is attempted; the operator gets an error message and the
    // event is logged.
    if (m_settings.printerName.isEmpty()) {
        qCDebug(lcProdSettings) << "Big printer settings empty";
        MessagePresenter::critical(this, QStringLiteral("Ошибка"),
                                   QStringLiteral("Не заданы настройки принтера для печати "
                                                  "этикеток"));
        return;
    }
    // An unset callback is reported the same way as a print the printer did not take.
    if (!m_testPrint ||
        !m_testPrint(m_settings, m_deviceType, testLabelContent(), testLabelCaption())) {
        qCWarning(lcProdSettings) << "test label not printed on" << m_settings.printerName;
        MessagePresenter::critical(
            this, tr("Error"),
            tr("The test label could not be printed on \"%1\".").arg(m_settings.printerName));
    }
}

QString askTestKeyList(QWidget* parent, QString* path) {
    const QString answer = MessagePresenter::openFileName(
        parent, QCoreApplication::translate("SettingsWindow", "File with registration KEYs"),
        QDir::currentPath(), QCoreApplication::translate("SettingsWindow", "Text files (*.txt)"));
    // TestKeyList::accept stores the answer in path, or clears it when the file is missing, and
    // returns the log line.
    return TestKeyList::accept(answer, path);
}

int appendToRegistry(QWidget* parent, const ProductionSettings& settings,
                     const ProductionRegistry::Device& device, const QDateTime& when) {
    int number = 0;
    // Only an Appended result returns number. Both failure results show an error to the operator
    // and fall through to return 0, meaning the device was not recorded.
    switch (ProductionRegistry(settings.registryDir).append(device, when, &number)) {
    case ProductionRegistry::Result::Appended:
        return number;
    case ProductionRegistry::Result::CannotOpen:
        MessagePresenter::critical(parent, QStringLiteral("Ошибка записи устройства в файл"),
                                   QStringLiteral("Не удается открыть файл со списком устройств, "
                                                  "возможно он открыт в другой программе"));
        break;
    case ProductionRegistry::Result::CannotCreate:
        MessagePresenter::critical(parent, QStringLiteral("Ошибка"),
                                   QStringLiteral("Не удается открыть файл"));
        break;
    }
    return 0;
}
