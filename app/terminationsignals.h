#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the program as a normal exit when it is asked to stop (SIGTERM at
// logout or from `kill`, SIGINT from a terminal, SIGHUP when the terminal
// closes): the event loop quits and the window is destroyed, so the serial
// port is closed and its lock file removed. A lock left by a killed program
// keeps every other user off the port.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals for the rest of the process's life; false if the
    // signals could not be caught (the program then stops as before).
    static bool install(QObject* parent);

private:
    explicit TerminationSignals(QObject* parent);
    static void onSignal(int signal);
    void quit();

    QSocketNotifier* m_notifier = nullptr;
};
