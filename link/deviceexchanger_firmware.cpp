// Firmware update through the device's boot loader: the restart request, the
// reconnection, the image transfer and the progress frames.
#include "deviceexchanger.h"
#include "linkframe.h"
#include "settingstable.h"

#include <QFile>
#include <QSerialPort>

#include <algorithm>

namespace {

constexpr qsizetype kWtrFirstPiece = 80;
constexpr qsizetype kWtrPiece = 256;

} // namespace

void DeviceExchanger::startBootloaderReconnect() {
    qCDebug(lcLink) << "Ready to start FW update, reconnect to device";
    Disconnect();
    clearQueue();
    m_reconnectTimer.start(m_timings.reconnectDelayMs);
    emit FWUpdMessage(tr("Wait for device reconnection..."));
}

void DeviceExchanger::handleBootloaderReady() {
    if (m_firmwareFileName.isEmpty()) {
        clearReceived();
        Disconnect();
        return;
    }
    clearQueue();
    m_devTypeTimer.stop();
    clearReceived();
    QFile file(m_firmwareFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcLink) << "Error firmware file opening";
        Disconnect();
        interruptFirmwareUpdate();
        return;
    }
    m_firmwareImage = file.readAll();
    m_echoSkip = 0;
    emit firmwareTransferStarted(m_firmwareImage.size());
    // The watchdog guards the transfer from its first byte: a boot loader that
    // never reports would otherwise leave the update hanging.
    m_firmwareTimer.start(m_timings.firmwareWatchdogMs);
    if (!currentIsWtr()) {
        qCDebug(lcLink) << "Send firmware file";
        m_port->write(m_firmwareImage);
        return;
    }
    qCDebug(lcLink) << "Send WTR firmware file size" << m_firmwareImage.size();
    qCDebug(lcLink) << "Send WTR firmware file first chunk";
    writeFirmwarePiece(kWtrFirstPiece);
}

void DeviceExchanger::interruptFirmwareUpdate() {
    m_firmwareImage.clear();
    // Only an update that is still pending can be resumed.
    if (!m_firmwareFileName.isEmpty())
        emit firmwareUpdateInterrupted();
}

void DeviceExchanger::cancelFirmwareUpdate() {
    qCDebug(lcLink) << "Firmware update cancelled";
    m_firmwareFileName.clear();
    m_firmwareImage.clear();
    m_echoSkip = 0;
    m_firmwareTimer.stop();
    m_reconnectTimer.stop();
}

// Water meters echo every byte they receive; the echo is skipped on receipt.
void DeviceExchanger::writeFirmwarePiece(qsizetype size) {
    const QByteArray piece = m_firmwareImage.left(size);
    m_firmwareImage.remove(0, piece.size());
    m_port->write(piece);
    m_echoSkip += static_cast<int32_t>(piece.size());
}

void DeviceExchanger::handleFirmwareProgress(const uint8_t* payload, uint16_t length) {
    if (length < 9) {
        qCDebug(lcLink) << "Firmware progress frame too short";
        return;
    }
    const uint32_t done = LinkFrame::readLe32(payload);
    const uint32_t total = LinkFrame::readLe32(payload + 4);
    switch (payload[8]) {
    case 0: {
        m_firmwareTimer.start(m_timings.firmwareWatchdogMs);
        emit FWUpdMessage(tr("Uploading firmware..."));
        // A boot loader that does not know the total yet leaves the bar as it is.
        if (total > 0) {
            // A count beyond the total would not fit an int: the bar ends at 100.
            const int percentage = static_cast<int>(std::clamp(done / (total * 0.01), 0.0, 100.0));
            qCDebug(lcLink) << "FW update percentage" << percentage;
            emit FWUpdPercent(percentage);
        }
        if (currentIsWtr() && m_port->isOpen()) {
            qCDebug(lcLink) << "FW get request";
            if (m_firmwareImage.size() < kWtrPiece) {
                const qsizetype rest = m_firmwareImage.size();
                writeFirmwarePiece(rest);
                qCDebug(lcLink) << "Send last chunk with size =" << rest;
            } else {
                writeFirmwarePiece(kWtrPiece);
                qCDebug(lcLink) << "Send chunk with size 256, fw size = " << m_firmwareImage.size();
            }
        }
        break;
    }
    case 1:
        m_firmwareTimer.stop();
        m_firmwareFileName.clear();
        m_firmwareImage.clear();
        Disconnect();
        emit FWUpdMessage(tr("Frimware uploading done, device disconnected"));
        emit FWUpdPercent(100);
        qCDebug(lcLink) << "FW succesfully updated";
        break;
    // The boot loader has told how the transfer ended: there is nothing left
    // for the watchdog to guard, and a late "connection lost" would only
    // confuse (or cut off the connection the user makes next).
    case 2:
        m_firmwareTimer.stop();
        emit FWUpdMessage(tr("Frimware uploading failed, device disconnected"));
        emit FWUpdPercent(-1);
        Disconnect();
        interruptFirmwareUpdate();
        break;
    case 3:
        m_firmwareTimer.stop();
        emit FWUpdMessage(
            tr("Can't update firmware, flash memory corruption. Device disconnected"));
        emit FWUpdPercent(-2);
        Disconnect();
        interruptFirmwareUpdate();
        break;
    default:
        qCDebug(lcLink) << "Unknown fw upd state";
        break;
    }
}
