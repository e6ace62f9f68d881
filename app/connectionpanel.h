#pragma once

#include "devicetype.h"
#include "frametimings.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class DeviceExchanger;
namespace Ui {
class MainWindow;
}

// The connection side of the window: the port list kept fresh while nothing is
// connected, the Connect and Disconnect buttons, and the state poll that runs
// while a device is connected.
class ConnectionPanel : public QObject {
    Q_OBJECT
public:
    ConnectionPanel(Ui::MainWindow& form, DeviceExchanger& link, const FrameTimings& timings,
                    QObject* parent = nullptr);

    bool isConnected() const { return m_connected; }
    bool passwordAccepted() const { return m_passwordAccepted; }
    bool stateReceived() const { return m_stateReceived; }
    void markStateReceived() { m_stateReceived = true; }
    const QStringList& portNames() const { return m_portNames; }
    bool isPortRefreshRunning() const { return m_portRefresh.isActive(); }
    bool isStatePollRunning() const { return m_statePoll.isActive(); }

    // The panel of a window; the program's start hands the command line's
    // port to it.
    static ConnectionPanel* of(QObject& window);

    // Chooses `path` in the port list and presses Connect as soon as the port
    // is there (it may be plugged in later), once: a connection made any other
    // way first cancels it. Taken at the next port refresh.
    void connectOnPort(const QString& path);

    QTimer& portRefreshTimer() { return m_portRefresh; }
    void startPortRefresh();
    void refreshPorts();
    void connectDevice(uint8_t chosenModel);
    void onConnected();
    void onDisconnected();
    void onPasswordAccepted();

signals:
    // A note for the user about the connection, for the log pane and the
    // window's status line.
    void notice(const QString& text);

private:
    void takeStartPort(const QString& name);

    Ui::MainWindow& m_form;
    DeviceExchanger& m_link;
    FrameTimings m_timings;
    QTimer m_statePoll;
    QTimer m_portRefresh;
    QStringList m_portNames;
    QString m_startPort;  // from the command line; connected to once it appears
    QString m_pinnedPort; // the start port while its Connect runs
    bool m_connected = false;
    bool m_passwordAccepted = false;
    bool m_stateReceived = false;
    bool m_notFound = false;    // the search of the current Connect press found no port
    bool m_portsListed = false; // the ports were listed at least once
};
