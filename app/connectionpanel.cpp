#include "connectionpanel.h"

#include "deviceexchanger.h"
#include "serialportenumerator.h"
#include "ui_mainwindow.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFrame, "orvo.frame")

ConnectionPanel::ConnectionPanel(Ui::MainWindow& form, DeviceExchanger& link,
                                 const FrameTimings& timings, QObject* parent)
    : QObject(parent), m_form(form), m_link(link), m_timings(timings) {
    connect(&m_statePoll, &QTimer::timeout, &m_link, &DeviceExchanger::LoadState);
    connect(&m_link, &DeviceExchanger::DeviceNotFound, this, [this] { m_notFound = true; });
    m_portRefresh.setInterval(m_timings.portRefreshMs);
    m_form.DisconnectFromDeviceBtn->setEnabled(false);
}

void ConnectionPanel::startPortRefresh() {
    m_portRefresh.start();
}

void ConnectionPanel::refreshPorts() {
    m_portsListed = true;
    QStringList names;
    for (const SerialPortEntry& port : SerialPortEnumerator::availablePorts())
        names.append(port.portName);
    // An unchanged set leaves the list, and the user's choice in it, alone.
    if (names == m_portNames)
        return;
    qCDebug(lcFrame) << "updating ports";
    m_portNames = names;
    m_form.deviceCom->clear();
    m_form.deviceCom->addItems(names);
}

void ConnectionPanel::connectDevice(uint8_t chosenModel) {
    // A water meter sits on the port the user picked; the others are found by
    // their USB identifiers.
    const bool wtr = chosenModel == static_cast<uint8_t>(EDeviceType::WTR);
    // The list is filled right after start-up; a press that comes first fills it.
    if (!m_portsListed)
        refreshPorts();
    m_notFound = false;
    m_link.SearchDevice(wtr ? m_form.deviceCom->currentText() : QString());
    // Told once for this press; a busy port has its own box from the link.
    if (!m_notFound)
        return;
    QString text = tr("Device not found. Check the connection and press Connect again.");
    // The others are looked for by their USB identifiers: say what is plugged in.
    if (!wtr)
        text += QLatin1Char(' ') + m_link.portDiagnostics().explainNotFound();
    emit notice(text);
}

void ConnectionPanel::onConnected() {
    m_connected = true;
    m_form.DeviceModel->setEnabled(false);
    m_form.DisconnectFromDeviceBtn->setEnabled(true);
    m_form.ConnectToDeviceBtn->setEnabled(false);
    m_statePoll.start(m_timings.statePollMs);
    m_link.LoadState();
    m_portRefresh.stop();
}

void ConnectionPanel::onDisconnected() {
    m_form.changeWtrSnBtn->setEnabled(false);
    m_form.changeWtrVerifBtn->setEnabled(false);
    m_form.printLabelButton->setEnabled(false);
    m_passwordAccepted = false;
    m_stateReceived = false;
    m_connected = false;
    m_statePoll.stop();
    m_form.DeviceModel->setEnabled(true);
    m_form.DisconnectFromDeviceBtn->setEnabled(false);
    m_form.ConnectToDeviceBtn->setEnabled(true);
    m_portRefresh.start();
}

void ConnectionPanel::onPasswordAccepted() {
    m_form.changeWtrSnBtn->setEnabled(true);
    m_form.changeWtrVerifBtn->setEnabled(true);
    m_passwordAccepted = true;
}
