// Receive path of the device link: cutting the received bytes into frames,
// checking them and acting on each answer.
#include "crc16.h"
#include "deviceexchanger.h"
#include "linkframe.h"
#include "settingstable.h"

#include <QSerialPort>
#include <QTextCodec>

#include <algorithm>

namespace {

const QByteArray kBootloaderReady = QByteArrayLiteral("bootloader ready to receive firmware\n");
constexpr uint8_t kLineFeed = 0x0A;

// Frames the device sends in answer to a request (not on its own).
bool isAnswerCode(uint8_t code) {
    switch (code) {
    case LinkFrame::CommandAnswer:
    case LinkFrame::SetParamAnswer:
    case LinkFrame::SettingValue:
    case LinkFrame::WriteSettingsAnswer:
    case LinkFrame::PasswordAnswer:
        return true;
    default:
        return false;
    }
}

} // namespace

void DeviceExchanger::ParseData() {
    processIncoming(m_port->readAll());
}

void DeviceExchanger::processIncoming(const QByteArray& bytes) {
    m_rx.append(bytes);
    // One clock read for all the frames these bytes complete.
    if (m_traffic.isEnabled())
        m_receivedAt = m_traffic.now();
    // A slot reached from an answer may spin an event loop that delivers more
    // bytes; the outer pass picks them up.
    if (m_draining) {
        m_moreArrived = true;
        return;
    }
    m_draining = true;
    do {
        m_moreArrived = false;
        drainReceiveBuffer();
    } while (m_moreArrived);
    m_draining = false;
}

void DeviceExchanger::discardReceived(qsizetype n) {
    m_rx.discard(n);
    m_bootScanned = std::max<qsizetype>(0, m_bootScanned - n);
}

void DeviceExchanger::clearReceived() {
    m_rx.clear();
    m_bootScanned = 0;
}

void DeviceExchanger::drainReceiveBuffer() {
    // Echo of what we wrote during a water meter firmware transfer.
    if (m_echoSkip > 0) {
        const qsizetype n = std::min<qsizetype>(m_echoSkip, m_rx.size());
        discardReceived(n);
        m_echoSkip -= static_cast<int32_t>(n);
        if (m_rx.isEmpty())
            return;
    }

    // The boot loader's ready line may be anywhere; bytes already searched are
    // not searched again, except for a possible partial match at their end.
    const qsizetype from = std::max<qsizetype>(0, m_bootScanned - (kBootloaderReady.size() - 1));
    if (m_rx.indexOf(kBootloaderReady, from) >= 0) {
        handleBootloaderReady();
        return;
    }
    m_bootScanned = m_rx.size();

    while (!m_rx.isEmpty()) {
        const uint8_t* head = m_rx.data();
        if (head[0] != LinkFrame::kSync) {
            if (!dropNonFrameData())
                return;
            continue;
        }
        if (m_rx.size() < LinkFrame::kHeaderSize)
            return;
        // 32-bit total: a length near 0xFFFF must not wrap to a short frame.
        const qsizetype total =
            static_cast<qsizetype>(LinkFrame::readLe16(head + 1)) + LinkFrame::kOverhead;
        if (m_rx.size() < total)
            return;
        // Every whole frame, before it is acted on: what it makes us send
        // follows it in the record.
        m_traffic.record(TrafficRing::Direction::Received, head, total, m_receivedAt);
        const uint8_t code = head[3];
        if (LinkFrame::isOwnRequestCode(code)) {
            discardReceived(total);
            continue;
        }
        if (m_staleAnswerDue && isAnswerCode(code)) {
            // Answers the request that was dropped with the queue: the new head
            // has not been written yet, and goes now.
            qCDebug(lcLink) << "Answer to a dropped request";
            m_staleAnswerDue = false;
            discardReceived(total);
            sendHead();
            m_timeoutRetries = 0;
            continue;
        }
        const uint32_t generation = m_rx.generation();
        m_handlingAnswer = isAnswerCode(code);
        const bool ok = parsePacket(head, total);
        m_handlingAnswer = false;
        if (generation != m_rx.generation())
            return; // a handler reset the link; what was buffered is gone
        if (!ok && code != LinkFrame::DebugText)
            sendHead();
        discardReceived(total);
        if (ok && code != LinkFrame::DebugText)
            sendHead();
        if (m_queue.isEmpty())
            m_commandTimer.stop();
        m_timeoutRetries = 0;
    }
}

// Text that does not start a frame is kept until its line ends, so that the
// boot loader's lines can be found (the search above has seen it by then), and
// is then thrown away. Only the complete line goes: a frame that arrived right
// behind it in the same delivery is still read.
bool DeviceExchanger::dropNonFrameData() {
    const qsizetype lineEnd = m_rx.indexOf(QByteArray(1, char(kLineFeed)), 0);
    if (lineEnd < 0)
        return false;
    qCDebug(lcLink) << m_rx.toByteArray().left(lineEnd + 1) + ": DELETED";
    discardReceived(lineEnd + 1);
    return true;
}

bool DeviceExchanger::ParsePacket(QByteArray PortData) {
    return parsePacket(reinterpret_cast<const uint8_t*>(PortData.constData()), PortData.size());
}

bool DeviceExchanger::parsePacket(const uint8_t* frame, qsizetype size) {
    if (size < LinkFrame::kOverhead) {
        qCDebug(lcLink) << "Packet too short" << size;
        return false;
    }
    if (frame[0] != LinkFrame::kSync)
        qCDebug(lcLink) << "Sync byte error";
    const uint16_t length = LinkFrame::readLe16(frame + 1);
    const qsizetype checked = static_cast<qsizetype>(length) + LinkFrame::kHeaderSize;
    // The CRC routine takes a 16-bit length; longer frames cannot be checked.
    if (checked + 2 > size || checked > 0xFFFF) {
        qCDebug(lcLink) << "Packet recv, length bad!" << length << size;
        return false;
    }
    const uint16_t crc = crc16(frame, static_cast<uint16_t>(checked));
    if (crc != LinkFrame::readLe16(frame + checked)) {
        const QByteArray bytes(reinterpret_cast<const char*>(frame), checked + 2);
        qCDebug(lcLink) << "Received:" << bytes.toHex(' ');
        qCDebug(lcLink) << "Packet recv, crc bad!" << frame[3];
        qCDebug(lcLink) << bytes;
        return false;
    }

    const uint8_t* payload = frame + LinkFrame::kHeaderSize;
    switch (frame[3]) {
    case LinkFrame::CommandAnswer:
        if (!m_queue.isEmpty()) {
            if (headIs(ExchangeRequest::Command))
                popHead();
            else
                qCDebug(lcLink) << "Error command sync";
        }
        break;
    case LinkFrame::SetParamAnswer:
        if (!m_queue.isEmpty()) {
            if (headIs(ExchangeRequest::SetParam))
                popHead();
            else
                qCDebug(lcLink) << "Error command sync set param";
        }
        break;
    case LinkFrame::SettingValue:
        handleSettingValue(payload, length);
        break;
    case LinkFrame::DebugText:
        handleDebugText(payload, length);
        break;
    case LinkFrame::FirmwareProgress:
        handleFirmwareProgress(payload, length);
        break;
    case LinkFrame::WriteSettingsAnswer:
        handleWriteSettingsAnswer(payload, length);
        break;
    case LinkFrame::PasswordAnswer:
        handlePasswordAnswer(payload, length);
        break;
    default:
        break;
    }
    return true;
}

void DeviceExchanger::handleSettingValue(const uint8_t* payload, uint16_t length) {
    // counter (4), id (2), size (1), value: the value must lie inside the frame.
    bool stored = false;
    uint16_t id = 0;
    uint8_t reportedType = 0;
    if (length >= 7 && 7 + payload[6] <= length) {
        id = LinkFrame::readLe16(payload + 4);
        stored = SettingsTable::storeValue(id, payload[6], payload + 7);
        if (stored && payload[6] > 0)
            reportedType = payload[7];
    } else {
        qCDebug(lcLink) << "Setting value runs past its frame";
    }

    const bool deviceType = stored && id == kDeviceTypeId;
    if (stored) {
        if (deviceType) {
            m_connected = true;
            qCDebug(lcLink) << "Device connected";
        }
        if (!m_queue.isEmpty()) {
            if (m_queue.first().value == id)
                popHead();
            else
                qCDebug(lcLink) << "Error sync!";
        }
    } else {
        qCDebug(lcLink) << "Wrong setting size, can't load it!";
        // A marker that went out alone is answered for itself: it stays at the
        // head so that the step below completes the load it stands for.
        const bool answersMarker =
            (headIsMarker(kStateLoadedMarker) || headIsMarker(kSettingsLoadedMarker)) &&
            m_queue.first().value == id;
        if (!answersMarker) {
            // The store keeps what it held: whoever compares the read with
            // something must know this one did not arrive.
            if (headIs(ExchangeRequest::ReadSetting) && !headIsMarker(kStateLoadedMarker) &&
                !headIsMarker(kSettingsLoadedMarker))
                m_unreadSettings.append(m_queue.first().value);
            popHead();
        }
    }
    // Announced after the type request left the queue, so that the state read
    // the window queues in response goes out with the next send step.
    if (deviceType)
        emit DeviceConnected(static_cast<EDeviceType>(reportedType));

    if (headIsMarker(kStateLoadedMarker)) {
        popHead();
        emit StateLoaded();
        qCDebug(lcLink) << "State updated";
    }
    if (headIsMarker(kSettingsLoadedMarker)) {
        popHead();
        emit SettingsLoaded();
        emit InfoMessage(tr("Device settings received"));
        qCDebug(lcLink) << "Settings updated";
    }
}

void DeviceExchanger::handleDebugText(const uint8_t* payload, uint16_t length) {
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    const QByteArray raw(reinterpret_cast<const char*>(payload), length);
    const QString text = codec ? codec->toUnicode(raw) : QString::fromLatin1(raw);
    const bool restart = text.contains(QLatin1String("go to bootloader"));
    emit PrintfReceived(text);
    if (restart)
        startBootloaderReconnect();
    qCDebug(lcLink) << "Debug message received";
}

void DeviceExchanger::handleWriteSettingsAnswer(const uint8_t* payload, uint16_t length) {
    if (m_queue.isEmpty())
        return;
    if (!headIs(ExchangeRequest::WriteSettings) || m_queue.first().value != kWriteSettingsMarker) {
        qCDebug(lcLink) << "Error settings sync";
        return;
    }
    popHead();
    const int result = length >= 5 ? payload[4] : -1;
    if (result == 0) {
        emit SettingsWritten();
        emit InfoMessage(tr("Device settings applied"));
    } else if (result == 4) {
        emit SettingsWriteRefused();
        emit ErrorMessage(tr("Access denied"));
    } else {
        emit SettingsWriteRefused();
        emit ErrorMessage(tr("Error save settings"));
    }
}

void DeviceExchanger::handlePasswordAnswer(const uint8_t* payload, uint16_t length) {
    if (m_queue.isEmpty())
        return;
    if (!headIs(ExchangeRequest::Password)) {
        qCDebug(lcLink) << "Error command sync";
        return;
    }
    popHead();
    const int result = length >= 5 ? payload[4] : -1;
    switch (result) {
    case 0x12:
        qCDebug(lcLink) << "Function not supported";
        break;
    case 0x34:
        qCDebug(lcLink) << "Access granted!";
        emit InfoMessage(tr("Access granted"));
        emit correctPin();
        break;
    case 0x35:
        qCDebug(lcLink) << "Invalid key";
        emit ErrorMessage(tr("Wrong password"));
        break;
    case 0x36:
        qCDebug(lcLink) << "Exceed number of attempts";
        emit ErrorMessage(tr("Exceed number of attempts"));
        break;
    default:
        break;
    }
}
