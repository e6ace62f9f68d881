/*
 * Keeps the window in step with the current device model held in currentDeviceType.
 * changeDeviceType takes the model from the DeviceModel list, or keeps the current one when
 * nothing is selected. It then redraws the title and logo, refills both model lists, and lets the
 * hooks refill value lists, fill the form and rebuild schedules. After that it restores the page
 * and applies ModelLayout last, so the per-model states sit on top of a freshly filled form, and
 * afterLayout gets the final word. selectReported feeds a model the device reported into the same
 * path, either by selecting its entry or, for a model the list lacks, by calling changeDeviceType
 * directly.
 */
#include "modelselector.h"
#include "pages.h"

#include "frametimings.h"
#include "modelcatalogue.h"
#include "modellayout.h"
#include "orvoresources.h"
#include "ui_mainwindow.h"

#include <QImage>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPixmap>
#include <QSignalBlocker>

Q_DECLARE_LOGGING_CATEGORY(lcFrame)

namespace {

// Adds one entry per catalogue model, in catalogue order, with the model number as int item data;
// findData and currentData elsewhere rely on that data.
void fillModelList(QComboBox* list) {
    for (const ModelEntry& e : ModelCatalogue::entries())
        list->addItem(ModelCatalogue::listText(e.type), static_cast<int>(e.type));
}

// A window background lightness below 128 on Qt's 0 to 255 scale counts as dark; a background of
// lightness 40 is dark and gets the inverted logo, one of 240 is light.
bool darkScheme(const QWidget& w) {
    return w.palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

ModelSelector::ModelSelector(QMainWindow& window, Ui::MainWindow& form, Hooks hooks,
                             QObject* parent)
    : QObject(parent), m_window(window), m_form(form), m_hooks(std::move(hooks)) {}

void ModelSelector::setTitleAndLogo() {
    m_window.setWindowTitle(tr("Orvo NB-IoT configurator ") + QLatin1String(kProgramVersion));
    // The logo's path is translatable so that a language can bring its own.
    // It is drawn again only when the language or the colour scheme brings
    // another picture, not for every model.
    const QString path = tr(":/icons/Orvo_logo_en.png");
    const bool dark = darkScheme(m_window);
    // Skipping needs both the path and the scheme to match the last draw, so a model change alone
    // never reloads or re-inverts the image.
    if (path == m_logoPath && dark == m_logoDark)
        return;
    QImage logo = OrvoResources::image(path);
    if (dark)
        logo.invertPixels();
    m_form.OrvoLogo->setPixmap(QPixmap::fromImage(logo));
    m_logoPath = path;
    m_logoDark = dark;
}

void ModelSelector::refillModelLists() {
    {
        // The blocker keeps clearing and refilling the main list from emitting a selection change
        // that would re-enter changeDeviceType; the test list below is refilled without one.
        const QSignalBlocker block(m_form.DeviceModel);
        const int index = m_form.DeviceModel->currentIndex();
        m_form.DeviceModel->clear();
        fillModelList(m_form.DeviceModel);
        // Restores the same row, not a looked-up model, which holds because the list is rebuilt
        // from the same catalogue; an index of -1 (no selection) stays -1.
        m_form.DeviceModel->setCurrentIndex(index);
    }
    const int testIndex = m_form.DeviceModelForTest->currentIndex();
    m_form.DeviceModelForTest->clear();
    fillModelList(m_form.DeviceModelForTest);
    // Unlike the main list, the test list falls back to the first entry when it had no selection.
    m_form.DeviceModelForTest->setCurrentIndex(testIndex < 0 ? 0 : testIndex);
}

void ModelSelector::changeDeviceType() {
    const QVariant data = m_form.DeviceModel->currentData();
    const uint8_t previous = currentDeviceType;
    // Invalid item data means no selection, so the previous model is kept and a reported model the
    // list lacks survives this call.
    if (data.isValid())
        currentDeviceType = static_cast<uint8_t>(data.toInt());
    qCDebug(lcFrame) << "Current device " << currentDeviceType
                     << "changed:" << (previous != currentDeviceType);

    // Read before the refills and hooks so that restorePage can return to this page afterwards.
    const int page = m_form.tabWidget->currentIndex();
    setTitleAndLogo();
    refillModelLists();
    if (m_hooks.refillValueLists)
        m_hooks.refillValueLists();
    if (m_hooks.fillForm)
        m_hooks.fillForm();
    restorePage(page);
    if (m_hooks.rebuildSchedules)
        m_hooks.rebuildSchedules();

    m_form.DeviceButton->setText(ModelCatalogue::deviceText(currentDeviceType));
    // Once the form shows real settings, only the store decides their values.
    const bool present = m_hooks.settingsPresent && m_hooks.settingsPresent();
    const QStringList missing = ModelLayout::apply(&m_window, currentDeviceType,
                                                   present ? ModelLayout::SettingDefaults::Keep
                                                           : ModelLayout::SettingDefaults::Apply);
    // Missing widgets are only logged; the rest of the layout is still applied.
    if (!missing.isEmpty())
        qCDebug(lcFrame) << "layout names widgets the window lacks:" << missing;
    if (m_hooks.afterLayout)
        m_hooks.afterLayout();
}

void ModelSelector::restorePage(int page) {
    // The Modbus and 1-Wire pages may not exist for the new model.
    if (page == ModbusPage || page == ModbusExtPage || page == OneWirePage)
        page = SettingsPage;
    m_form.tabWidget->setCurrentIndex(page);
    // Only these three pages have a button to check; any other page leaves the buttons as they
    // were.
    switch (page) {
    case SystemPage:
        m_form.DeviceInfoBtn->setChecked(true);
        break;
    case SettingsPage:
        m_form.SettingsButton->setChecked(true);
        break;
    case DevicePage:
        m_form.DeviceButton->setChecked(true);
        break;
    default:
        break;
    }
}

void ModelSelector::selectReported(uint8_t model) {
    const uint8_t previous = currentDeviceType;
    currentDeviceType = model;
    const int index = m_form.DeviceModel->findData(static_cast<int>(model));
    // A listed model already selected returns here. An unlisted model (index -1) with no selection
    // returns only if it equals the previous model; for example previous 5, reported 99 unlisted,
    // list empty goes on to changeDeviceType.
    if (index == m_form.DeviceModel->currentIndex() && (index >= 0 || previous == model))
        return; // already shown: every state read reports the model again
    if (index >= 0) {
        m_form.DeviceModel->setCurrentIndex(index); // runs changeDeviceType()
        return;
    }
    {
        // The blocker stops the cleared selection from triggering changeDeviceType early; the
        // direct call then keeps the reported model, because currentData is invalid.
        const QSignalBlocker block(m_form.DeviceModel);
        m_form.DeviceModel->setCurrentIndex(-1);
    }
    changeDeviceType();
}

// The list's text is used only when its selected entry is the current model; an unlisted reported
// model falls back to the catalogue's device text.
QString ModelSelector::modelText() const {
    const QVariant data = m_form.DeviceModel->currentData();
    if (data.isValid() && data.toInt() == currentDeviceType)
        return m_form.DeviceModel->currentText();
    return ModelCatalogue::deviceText(currentDeviceType);
}
