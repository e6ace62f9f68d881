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
    Ui::MainWindow& m_form;
    DeviceExchanger& m_link;
    FrameTimings m_timings;
    QTimer m_statePoll;
    QTimer m_portRefresh;
    QStringList m_portNames;
    bool m_connected = false;
    bool m_passwordAccepted = false;
    bool m_stateReceived = false;
    bool m_notFound = false;    // the search of the current Connect press found no port
    bool m_portsListed = false; // the ports were listed at least once
};
