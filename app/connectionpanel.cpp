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

ConnectionPanel* ConnectionPanel::of(QObject& window) {
    return window.findChild<ConnectionPanel*>(QString(), Qt::FindDirectChildrenOnly);
}

void ConnectionPanel::connectOnPort(const QString& path) {
    m_startPort = path;
}

void ConnectionPanel::startPortRefresh() {
    m_portRefresh.start();
}

namespace {

// The list shows a plugged-in port by its name (ttyACM0) and a simulated one by
// its path; the command line may give either for a plugged-in one.
QString listedName(const QList<SerialPortEntry>& ports, const QString& path) {
    for (const SerialPortEntry& port : ports)
        if (port.portName == path || port.systemLocation == path)
            return port.portName;
    return {};
}

} // namespace

void ConnectionPanel::refreshPorts() {
    m_portsListed = true;
    const QList<SerialPortEntry> ports = SerialPortEnumerator::availablePorts();
    QStringList names;
    for (const SerialPortEntry& port : ports)
        names.append(port.portName);
    // An unchanged set leaves the list, and the user's choice in it, alone.
    if (names != m_portNames) {
        qCDebug(lcFrame) << "updating ports";
        m_portNames = names;
        m_form.deviceCom->clear();
        m_form.deviceCom->addItems(names);
    }
    if (!m_startPort.isEmpty())
        takeStartPort(listedName(ports, m_startPort));
}

void ConnectionPanel::takeStartPort(const QString& name) {
    const int index = name.isEmpty() ? -1 : m_form.deviceCom->findText(name);
    if (index < 0)
        return;
    qCDebug(lcFrame) << "connecting to the start port" << name;
    m_startPort.clear();
    m_form.deviceCom->setCurrentIndex(index);
    m_pinnedPort = name; // among several devices, this one
    m_form.ConnectToDeviceBtn->click();
    m_pinnedPort.clear();
}

void ConnectionPanel::connectDevice(uint8_t chosenModel) {
    // A water meter sits on the port the user picked; the others are found by
    // their USB identifiers.
    const bool wtr = chosenModel == static_cast<uint8_t>(EDeviceType::WTR);
    // The list is filled right after start-up; a press that comes first fills it.
    if (!m_portsListed)
        refreshPorts();
    m_notFound = false;
    m_link.SearchDevice(wtr ? m_form.deviceCom->currentText() : m_pinnedPort);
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
    m_startPort.clear();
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
