#pragma once

#include "simulatedbootloader.h"
#include "simulateddevice.h"
#include "simulatoroptions.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// A simulated device on a pseudo-terminal: the configurator opens the slave
// side like any serial port; the simulator answers on the master side.
//
// Command 2 restarts the device into its boot loader. A real device drops off
// the bus and comes back; here the pseudo-terminal keeps its path, and the
// simulator follows the configurator closing and reopening it: the boot loader
// announces itself each time the port is opened, takes an image, and on
// success the device runs normally again.
//
// Command 3 starts the device's self-test: after the answer it reports one
// debug text line per check, a line every selfTestLineMs, the way a device
// working through its checks does. The report is cut short like any other
// output when the line closes, and by a restart.
class DeviceSimulator : public QObject {
    Q_OBJECT
public:
    enum class Mode { Running, Restarting, Bootloader };

    // How often the line is looked at while the configurator may have it
    // closed, and how long the boot loader takes to announce itself once the
    // port is open.
    static constexpr int kLineWatchMs = 5;
    static constexpr int kBootAnnounceDelayMs = 20;

    explicit DeviceSimulator(const SimulatorOptions& options, QObject* parent = nullptr);
    ~DeviceSimulator() override;

    // Opens the pseudo-terminal and, if asked to, announces it. False with
    // errorString() set on failure.
    bool start();
    void stop();
    QString portPath() const { return m_portPath; }
    QString errorString() const { return m_error; }

    SimulatedDevice& device() { return m_device; }
    const SimulatorOptions& options() const { return m_options; }
    // Every well-formed request frame received, in order.
    const QList<QByteArray>& receivedFrames() const { return m_received; }
    int answersSent() const { return m_answers; }
    qint64 bytesReceived() const { return m_bytesIn; }
    qint64 bytesSent() const { return m_bytesOut; }
    // Sends bytes on the line as the device would (tests use it for raw input).
    void sendRaw(const QByteArray& bytes, int delayMs = 0);

    Mode mode() const { return m_mode; }
    // Whether the configurator has the port open, as far as the simulator can
    // tell (it follows this only while the device is in its boot loader).
    bool hostHasPortOpen() const { return m_hostOpen; }
    const SimulatedBootloader& bootloader() const { return m_bootloader; }

signals:
    void requestReceived(QByteArray frame);
    void bootloaderEntered();
    // A transfer ended well; the device now runs this image.
    void firmwareReceived(QByteArray image);

private:
    struct Chunk {
        QByteArray bytes;
        qint64 notBeforeUs;
    };
    void onReadable();
    void processInput();
    void processBootloaderInput(const QByteArray& chunk);
    void restartIntoBootloader(qint64 afterUs);
    void startSelfTest(qint64 afterUs);
    void sendSelfTestLine();
    void cutSelfTest();
    bool holdLine();
    void releaseLine();
    void watchLine();
    void lineClosed();
    void lineOpened();
    void handleFrame(const QByteArray& frame);
    void queueAnswer(const QByteArray& frame, qint64 notBeforeUs);
    void queueOutput(const QByteArray& bytes, qint64 notBeforeUs);
    void pump();
    void armPump(qint64 delayUs);
    void onPumpTimer();
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }
    qint64 wireTimeUs(qint64 bytes) const;

    SimulatorOptions m_options;
    SimulatedDevice m_device;
    int m_master = -1;
    int m_slave = -1; // held open so the line survives the configurator closing it
    QString m_portPath;
    QString m_announcement;
    QString m_error;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_input;
    QList<Chunk> m_output;
    qint64 m_chunkStartUs = -1; // when the front chunk started on the line
    qint64 m_chunkSent = 0;
    qint64 m_lineFreeUs = 0;
    int m_timerFd = -1;
    QSocketNotifier* m_pumpNotifier = nullptr;
    QElapsedTimer m_clock;
    QRandomGenerator m_random;
    QList<QByteArray> m_received;
    int m_requests = 0;
    int m_answers = 0;
    bool m_strayLineSent = false;
    qint64 m_bytesIn = 0;
    qint64 m_bytesOut = 0;

    Mode m_mode = Mode::Running;
    SimulatedBootloader m_bootloader;
    QTimer m_lineWatch;
    QTimer m_selfTestTimer;
    QList<QByteArray> m_selfTestLines; // the report's lines still to come
    bool m_hostOpen = false;
    qint64 m_inputLineFreeUs = 0; // when the bytes sent to the device so far have arrived
};
