#pragma once

#include "devicetype.h"
#include "exchangerequest.h"
#include "exchangertimings.h"
#include "portdiagnostics.h"
#include "receivebuffer.h"
#include "trafficring.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>

class QSerialPort;

Q_DECLARE_LOGGING_CATEGORY(lcLink)
Q_DECLARE_METATYPE(EDeviceType)

// The one object that owns the serial port and talks to the device: search,
// handshake, a queue with exactly one request in flight, time-outs and loss
// detection, and the firmware transfer through the boot loader. It reports
// only through signals and never touches a widget.
class DeviceExchanger : public QObject {
    Q_OBJECT
public:
    explicit DeviceExchanger(QObject* parent = nullptr,
                             const ExchangerTimings& timings = ExchangerTimings());
    ~DeviceExchanger() override;

    bool isConnected() const { return m_connected; }
    bool isPortOpen() const;
    QString portName() const;
    qint32 baudRate() const;
    QString firmwareFileName() const { return m_firmwareFileName; }
    const QList<ExchangeRequest>& queue() const { return m_queue; }
    // Settings of the last settings read whose answers could not be stored
    // (a wrong size, a value cut short): the store still holds what it had.
    const QList<uint16_t>& unreadSettings() const { return m_unreadSettings; }
    // Explains to the user why a port would not open or no device was found;
    // tests may have it look into a made-up system.
    const PortDiagnostics& portDiagnostics() const { return m_diagnostics; }
    void setPortDiagnostics(const PortDiagnostics& diagnostics) { m_diagnostics = diagnostics; }
    uint32_t requestCounter() const { return m_requestCounter; }
    // The frames written and received lately, for the support bundle.
    TrafficRing& traffic() { return m_traffic; }
    // On by default; the link benchmark measures with it off.
    void setTrafficRecording(bool on) { m_traffic.setEnabled(on); }

    // Receive path without a port: the bytes go through the same steps as
    // bytes read from the port (used by ParseData, tests and the fuzzer).
    void processIncoming(const QByteArray& bytes);

signals:
    void SettingsLoaded();
    void StateLoaded();
    void PrintfReceived(QString data);
    void ExchangeError(QString ErrorText);
    void DeviceConnected(EDeviceType CurrentDevice);
    void DeviceDisconnected();
    void FWUpdPercent(int percent);
    void FWUpdMessage(QString message);
    // No qualifying port (or, for a water meter, no port named) to search on.
    void DeviceNotFound();
    void InfoMessage(QString text);
    void ErrorMessage(QString text);
    void DeviceFreqPlansReceived();
    void correctPin();
    // The boot loader is ready and the image starts on its way.
    void firmwareTransferStarted(qint64 size);
    // An update ended without success; it stays pending, and the next
    // connection resumes it unless it is cancelled.
    void firmwareUpdateInterrupted();
    // The device took a write-all (before its "Device settings applied").
    void SettingsWritten();
    // The device refused a write-all (before its error message).
    void SettingsWriteRefused();

public slots:
    void LoadSettings();
    void LoadState();
    void LoadStateIMEI();
    void SendCommand(rt_cmd_e code);
    void SaveSettings();
    void Disconnect();
    void SetFirmwareFilename(QString filename);
    // The water meter on `portname`; another model on the last port with the
    // device's USB identifiers, or on `portname` when it is one of them.
    bool SearchDevice(QString portname);
    void sendPassword(uint16_t password);
    void setParam(uint16_t idparam);
    void loadImportantSettings();
    void SetDevTime();
    void clearQueue();
    void ParseData();
    bool ParsePacket(QByteArray PortData);
    void CommandTimeout();
    void FmwUpdateTimeout();
    void GetDevType();
    void ReconnectDevice();
    // Leaves firmware mode: forgets the pending update and its image.
    void cancelFirmwareUpdate();

private:
    QByteArray frameFor(const ExchangeRequest& request);
    void sendHead();
    void sendIfIdle();
    void append(uint16_t value, ExchangeRequest::Kind kind);
    void popHead();
    bool headIs(ExchangeRequest::Kind kind) const;
    bool headIsMarker(uint16_t marker) const;
    // Empties the queue of reads (state and settings loads) and keeps the
    // rest in order.
    void dropPendingReads();
    void storeDeviceTime();
    void closePort();
    // The error text for a port that would not open, with the reason found.
    QString openFailureText(const QString& error) const;

    bool parsePacket(const uint8_t* frame, qsizetype size);
    void handleSettingValue(const uint8_t* payload, uint16_t length);
    void handleDebugText(const uint8_t* payload, uint16_t length);
    void handleFirmwareProgress(const uint8_t* payload, uint16_t length);
    void handleWriteSettingsAnswer(const uint8_t* payload, uint16_t length);
    void handlePasswordAnswer(const uint8_t* payload, uint16_t length);
    void handleBootloaderReady();
    void startBootloaderReconnect();
    void writeFirmwarePiece(qsizetype size);
    void drainReceiveBuffer();
    void discardReceived(qsizetype n);
    void clearReceived();
    bool dropNonFrameData();
    void interruptFirmwareUpdate();
    void forgetLineState();

    QSerialPort* m_port;
    ReceiveBuffer m_rx;
    QByteArray m_firmwareImage;
    QTimer m_commandTimer;
    QTimer m_reconnectTimer;
    QTimer m_devTypeTimer;
    QTimer m_firmwareTimer;
    QList<ExchangeRequest> m_queue;
    bool m_connected = false;
    uint32_t m_requestCounter = 0;
    QString m_firmwareFileName;
    uint8_t m_timeoutRetries = 0;
    int32_t m_echoSkip = 0;
    qsizetype m_bootScanned = 0; // front bytes already searched for the ready line
    bool m_draining = false;     // re-entrancy guard of the receive path
    bool m_moreArrived = false;
    // The queue was cleared while a request was in flight: its answer is
    // still to come and must not be taken for the answer to the new head.
    bool m_staleAnswerDue = false;
    bool m_handlingAnswer = false;
    qint64 m_receivedAt = 0; // when the bytes being drained arrived, for the traffic record
    ExchangerTimings m_timings;
    PortDiagnostics m_diagnostics;
    TrafficRing m_traffic;
    QList<uint16_t> m_unreadSettings;
};
