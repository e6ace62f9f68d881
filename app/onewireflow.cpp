/*
 * Runs the 1-Wire dialogs from the main window. The order button starts disabled, is enabled by
 * StateLoaded and is disabled again by DeviceDisconnected. editOrder runs the ordering dialog and
 * writes an accepted order into the store's entry. It then sends that parameter to the device and
 * reloads the thresholds table and the state display. editThresholds runs the thresholds dialog
 * and then refills the form.
 */
#include "onewireflow.h"

#include "deviceexchanger.h"
#include "messagepresenter.h"
#include "onewireorder.h"
#include "onewiresensorsdialog.h"
#include "onewiresensorssettings.h"
#include "onewiresettingstable.h"
#include "settingstable.h"
#include "ui_mainwindow.h"

#include <QLoggingCategory>
#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcFrame)

namespace {

// Number of sensor positions the ordering dialog is built with.
constexpr int kSensorCount = 10;

} // namespace

OneWireFlow::OneWireFlow(QWidget* window, Ui::MainWindow& form, DeviceExchanger& link,
                         std::function<OneWireSettingsTable&()> table, Hooks hooks, QObject* parent)
    : QObject(parent), m_window(window), m_form(form), m_link(link), m_table(std::move(table)),
      m_hooks(std::move(hooks)) {
    connect(&m_link, &DeviceExchanger::StateLoaded, this, [this] { setStateRead(true); });
    connect(&m_link, &DeviceExchanger::DeviceDisconnected, this, [this] { setStateRead(false); });
    // Disabled until the first state read of a connection.
    setStateRead(false);
}

void OneWireFlow::setStateRead(bool read) {
    m_form.editOneWireSensors->setEnabled(read);
}

void OneWireFlow::editOrder() {
    OneWireSensorsDialog dialog(m_window, kSensorCount);
    // The temperatures follow the device while the dialog is open.
    const QMetaObject::Connection refresh = connect(&m_link, &DeviceExchanger::StateLoaded, &dialog,
                                                    &OneWireSensorsDialog::refreshTemperatures);
    const int result = MessagePresenter::runDialog(&dialog);
    disconnect(refresh);
    if (result != QDialog::Accepted)
        return;
    const QByteArray order = OneWireOrder::toBytes(dialog.currentOrder());
    qCDebug(lcFrame) << "new indexes" << order.toHex(' ');
    // Copies the order bytes straight into the store's value for kOrderId; the byte count comes
    // from toBytes, and that entry must have room for all of them.
    std::memcpy(SettingsTable::valueOf(OneWireOrder::kOrderId), order.constData(),
                size_t(order.size()));
    // The link's queue is cleared first, then setParam is called for the order id alone.
    m_link.clearQueue();
    m_link.setParam(OneWireOrder::kOrderId);
    // The thresholds rows follow their sensors to the new places.
    m_table().loadFromStore();
    if (m_hooks.refreshState)
        m_hooks.refreshState();
    qCDebug(lcFrame) << "1-wire indexes updated";
}

void OneWireFlow::editThresholds() {
    OneWireSensorsSettings dialog(m_window);
    MessagePresenter::runDialog(&dialog);
    // OK wrote the dialog's values into the store; Cancel changed nothing.
    if (m_hooks.refillForm)
        m_hooks.refillForm();
}
