#include "deviceexchanger.h"

#include "crc16.h"
#include "linkframe.h"
#include "modellists.h"
#include "serialportenumerator.h"
#include "settingstable.h"

#include <QDateTime>
#include <QFile>
#include <QSerialPort>
#include <QTextCodec>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLink, "orvo.link")

namespace {

bool isDeviceUsbId(const SerialPortEntry& port) {
    if (!port.hasVendorId || !port.hasProductId)
        return false;
    for (const DeviceUsbId& id : kDeviceUsbIds)
        if (port.vendorId == id.vendorId && port.productId == id.productId)
            return true;
    return false;
}

} // namespace

DeviceExchanger::DeviceExchanger(QObject* parent, const ExchangerTimings& timings)
    : QObject(parent), m_port(new QSerialPort(this)), m_timings(timings) {
    qRegisterMetaType<EDeviceType>("EDeviceType");
    for (QTimer* t : {&m_commandTimer, &m_reconnectTimer, &m_devTypeTimer, &m_firmwareTimer})
        t->setSingleShot(true);
    connect(&m_commandTimer, &QTimer::timeout, this, &DeviceExchanger::CommandTimeout);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &DeviceExchanger::ReconnectDevice);
    connect(&m_devTypeTimer, &QTimer::timeout, this, &DeviceExchanger::GetDevType);
    connect(&m_firmwareTimer, &QTimer::timeout, this, &DeviceExchanger::FmwUpdateTimeout);
    connect(m_port, &QSerialPort::readyRead, this, &DeviceExchanger::ParseData);
}

DeviceExchanger::~DeviceExchanger() = default;

bool DeviceExchanger::isPortOpen() const {
    return m_port->isOpen();
}

QString DeviceExchanger::portName() const {
    return m_port->portName();
}

qint32 DeviceExchanger::baudRate() const {
    return m_port->baudRate();
}

// ---- request queue -------------------------------------------------------

QByteArray DeviceExchanger::frameFor(const ExchangeRequest& request) {
    switch (request.kind) {
    case ExchangeRequest::ReadSetting:
        return LinkFrame::readSettingRequest(m_requestCounter++, request.value);
    case ExchangeRequest::Command:
        return LinkFrame::commandRequest(m_requestCounter++,
                                         static_cast<uint8_t>(request.value & 0xFF));
    case ExchangeRequest::WriteSettings:
        // The write-all request carries the constant 1 and leaves the counter alone.
        return LinkFrame::writeSettingsRequest(LinkFrame::writeSettingsPayload(currentDeviceType));
    case ExchangeRequest::SetParam: {
        // The device expects set-parameter counters to skip one value.
        ++m_requestCounter;
        const uint32_t counter = m_requestCounter++;
        return LinkFrame::setParamRequest(counter, request.value,
                                          SettingsTable::valueBytes(request.value));
    }
    case ExchangeRequest::Password:
        return LinkFrame::passwordRequest(m_requestCounter++, request.value);
    }
    return {};
}

// The only place that writes requests: one request in flight at a time.
void DeviceExchanger::sendHead() {
    if (m_queue.isEmpty()) {
        m_commandTimer.stop();
        return;
    }
    const QByteArray frame = frameFor(m_queue.first());
    if (m_port->isOpen()) {
        m_traffic.record(TrafficRing::Direction::Sent, frame);
        m_port->write(frame);
        // Hand the request to the line now rather than on the next event loop pass.
        m_port->flush();
    }
    m_commandTimer.start(m_timings.commandTimeoutMs);
}

void DeviceExchanger::sendIfIdle() {
    if (!m_commandTimer.isActive())
        sendHead();
}

void DeviceExchanger::append(uint16_t value, ExchangeRequest::Kind kind) {
    m_queue.append(ExchangeRequest{value, kind});
}

void DeviceExchanger::popHead() {
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
}

bool DeviceExchanger::headIs(ExchangeRequest::Kind kind) const {
    return !m_queue.isEmpty() && m_queue.first().kind == kind;
}

bool DeviceExchanger::headIsMarker(uint16_t marker) const {
    return headIs(ExchangeRequest::ReadSetting) && m_queue.first().value == marker;
}

void DeviceExchanger::clearQueue() {
    if (m_commandTimer.isActive() && !m_handlingAnswer && !m_queue.isEmpty())
        m_staleAnswerDue = true;
    m_queue.clear();
}

void DeviceExchanger::dropPendingReads() {
    if (m_queue.isEmpty())
        return;
    // A request in flight that is dropped still gets its answer, which must
    // not be taken for the answer to the new head.
    const bool headInFlight = m_commandTimer.isActive() && !m_handlingAnswer && !m_staleAnswerDue;
    if (headInFlight && headIs(ExchangeRequest::ReadSetting))
        m_staleAnswerDue = true;
    m_queue.removeIf(
        [](const ExchangeRequest& r) { return r.kind == ExchangeRequest::ReadSetting; });
}

// Nothing that was on its way over the previous connection can arrive on a
// new one: neither the echo of firmware bytes nor an answer to a request.
void DeviceExchanger::forgetLineState() {
    m_echoSkip = 0;
    m_staleAnswerDue = false;
}

void DeviceExchanger::storeDeviceTime() {
    SettingsTable::write<uint32_t>(kDeviceTimeId,
                                   static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch()));
}

void DeviceExchanger::closePort() {
    if (m_port->isOpen())
        m_port->close();
}

QString DeviceExchanger::openFailureText(const QString& error) const {
    qCDebug(lcLink) << "Port open failed:" << m_port->errorString();
    return error + QStringLiteral("\n\n") +
           m_diagnostics.explainOpenFailure(PortDiagnostics::devicePathOf(m_port->portName()));
}

// ---- operations ------------------------------------------------------------

void DeviceExchanger::LoadSettings() {
    qCDebug(lcLink) << "LoadSettingsPressed";
    if (!m_connected)
        return;
    m_unreadSettings.clear();
    for (uint16_t id : settingsIdsOf(currentDeviceType))
        append(id, ExchangeRequest::ReadSetting);
    append(kSettingsLoadedMarker, ExchangeRequest::ReadSetting);
    sendIfIdle();
}

void DeviceExchanger::LoadState() {
    qCDebug(lcLink) << "Load state";
    if (!m_connected)
        return;
    // A new pass starts only when the previous work is done, so the periodic
    // poll never piles up.
    if (m_queue.isEmpty()) {
        for (uint16_t id : stateIdsOf(currentDeviceType))
            append(id, ExchangeRequest::ReadSetting);
        append(kStateLoadedMarker, ExchangeRequest::ReadSetting);
        if (currentIsWtr())
            append(CmdWtrStateRequest, ExchangeRequest::Command);
    }
    sendIfIdle();
}

void DeviceExchanger::LoadStateIMEI() {
    qCDebug(lcLink) << "Load state IMEI";
    if (!m_connected)
        return;
    if (m_queue.isEmpty()) {
        append(kImeiId, ExchangeRequest::ReadSetting);
        append(kStateLoadedMarker, ExchangeRequest::ReadSetting);
        if (currentIsWtr())
            append(CmdWtrStateRequest, ExchangeRequest::Command);
    }
    sendIfIdle();
}

void DeviceExchanger::loadImportantSettings() {
    qCDebug(lcLink) << "load important settings";
    if (!m_connected)
        return;
    if (currentIsWtr()) {
        for (uint16_t id : {0x428, 0x429, 0x042, 0x043, 0x044, 0x07E, 0x07F})
            append(id, ExchangeRequest::ReadSetting);
    }
    append(kSettingsLoadedMarker, ExchangeRequest::ReadSetting);
    sendIfIdle();
}

void DeviceExchanger::SaveSettings() {
    qCDebug(lcLink) << "SaveSettingsPressed";
    if (!m_connected) {
        emit ErrorMessage(tr("Can't save settings, device isn't connected"));
        return;
    }
    append(kWriteSettingsMarker, ExchangeRequest::WriteSettings);
    sendIfIdle();
}

void DeviceExchanger::SendCommand(rt_cmd_e code) {
    if (currentIsWtr())
        append(CmdWtrPrefix, ExchangeRequest::Command);
    if (code == CmdGoToBootloader)
        clearQueue();
    append(code, ExchangeRequest::Command);
    // A water meter takes its commands with the next send step.
    if (m_port->isOpen() && !currentIsWtr())
        sendIfIdle();
}

void DeviceExchanger::sendPassword(uint16_t password) {
    append(password, ExchangeRequest::Password);
    if (m_port->isOpen() && currentIsWtr())
        sendIfIdle();
}

void DeviceExchanger::setParam(uint16_t idparam) {
    qCDebug(lcLink) << "Set param request id = " << idparam;
    clearQueue();
    if (m_firmwareFileName.isEmpty()) {
        append(idparam, ExchangeRequest::SetParam);
        sendIfIdle();
    }
}

// The clock check runs on every state update, including the one right after a
// single-value write: what the user asked the device to do stays queued and
// the clock is set behind it. Only pending reads go; the state poll asks again.
void DeviceExchanger::SetDevTime() {
    qCDebug(lcLink) << "Time correction request";
    dropPendingReads();
    storeDeviceTime();
    if (m_firmwareFileName.isEmpty()) {
        // A time write still queued sends the time stored now.
        const ExchangeRequest timeWrite{kDeviceTimeId, ExchangeRequest::SetParam};
        if (!m_queue.contains(timeWrite))
            m_queue.append(timeWrite);
        sendIfIdle();
    }
}

void DeviceExchanger::Disconnect() {
    closePort();
    // The timer first: with the port closed no answer is on its way.
    m_commandTimer.stop();
    clearQueue();
    // Nothing may be queued to a closed port as if a device were there.
    m_connected = false;
    emit DeviceDisconnected();
}

void DeviceExchanger::SetFirmwareFilename(QString filename) {
    m_firmwareFileName = std::move(filename);
}

// ---- search and handshake ----------------------------------------------------

bool DeviceExchanger::SearchDevice(QString portname) {
    closePort();
    clearReceived();
    clearQueue();
    forgetLineState();
    m_connected = false;
    qCDebug(lcLink) << "Try to found device";

    QString name;
    int baud = kDeviceBaudRate;
    if (currentIsWtr()) {
        if (portname.isEmpty()) {
            emit DeviceNotFound();
            return false;
        }
        name = portname;
        baud = kWtrBaudRate;
    } else {
        // Every qualifying port is taken in turn: the last one enumerated wins,
        // unless the caller names one of them.
        for (const SerialPortEntry& port : SerialPortEnumerator::availablePorts()) {
            qCDebug(lcLink) << "check device" << port.portName << "vid"
                            << QString::number(port.vendorId, 16) << "pid" << port.productId;
            if (!isDeviceUsbId(port))
                continue;
            name = port.portName;
            if (!portname.isEmpty() && port.portName == portname)
                break;
        }
        if (name.isEmpty()) {
            emit DeviceNotFound();
            return false;
        }
    }
    m_port->setPortName(name);
    m_port->setBaudRate(baud);
    if (!m_port->open(QIODevice::ReadWrite)) {
        emit ExchangeError(openFailureText(tr("Device is found, but it's busy")));
        return false;
    }
    m_devTypeTimer.start(m_firmwareFileName.isEmpty() ? m_timings.devTypeDelayMs
                                                      : m_timings.devTypeDelayFirmwareMs);
    qCDebug(lcLink) << "Device found" << name;
    return true;
}

void DeviceExchanger::GetDevType() {
    m_devTypeTimer.stop();
    clearQueue();
    qCDebug(lcLink) << "Time correction request";
    storeDeviceTime();
    if (m_firmwareFileName.isEmpty()) {
        append(kDeviceTimeId, ExchangeRequest::SetParam);
        sendIfIdle();
    }
    append(kDeviceTypeId, ExchangeRequest::ReadSetting);
    sendIfIdle();
}

void DeviceExchanger::CommandTimeout() {
    m_commandTimer.stop();
    const uint8_t taken = m_timeoutRetries++;
    // The request in flight went unanswered; a late answer is taken as it comes.
    m_staleAnswerDue = false;
    if (taken >= 2) {
        m_timeoutRetries = 0;
        closePort();
        clearQueue();
        m_connected = false;
        qCDebug(lcLink) << "Device answer timeout";
        emit ExchangeError(tr("Connection with device is lost"));
        emit DeviceDisconnected();
        return;
    }
    qCDebug(lcLink) << "Timeout! Repeat request";
    sendHead();
}

void DeviceExchanger::ReconnectDevice() {
    m_reconnectTimer.stop();
    clearReceived();
    forgetLineState();
    if (!m_port->open(QIODevice::ReadWrite)) {
        qCDebug(lcLink) << "Error device reconnection";
        if (!m_firmwareFileName.isEmpty())
            emit firmwareUpdateInterrupted();
        emit ExchangeError(openFailureText(tr("Connection error")));
        return;
    }
    qCDebug(lcLink) << "Device successfully reconnected";
    emit FWUpdMessage(tr("Device reconnected"));
    if (m_firmwareFileName.isEmpty())
        m_devTypeTimer.start(m_timings.devTypeDelayFirmwareMs);
    else
        emit FWUpdPercent(-1);
}

void DeviceExchanger::FmwUpdateTimeout() {
    // The port is closed and the update settled before the user is told: the
    // window's box runs an event loop of its own, and a progress frame read
    // under it would end the update a second time.
    m_firmwareTimer.stop();
    closePort();
    m_commandTimer.stop();
    clearQueue();
    m_connected = false;
    emit FWUpdPercent(-1);
    emit DeviceDisconnected();
    interruptFirmwareUpdate();
    emit ExchangeError(tr("Connection with device is lost"));
}
