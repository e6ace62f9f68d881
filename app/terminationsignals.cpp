/*
 * Turns SIGTERM, SIGINT and SIGHUP into a normal event-loop exit. install() creates a socket pair
 * once and sets a handler that writes the signal number as one byte into one end, while a notifier
 * watches the other end. When the byte arrives, quit() reads it, logs it and ends the
 * application's event loop.
 */
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcFrame)

namespace {

// A signal handler may only write to a descriptor; the event loop reads the
// other end.
int g_pipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::quit);
}

bool TerminationSignals::install(QObject* parent) {
    // The socket pair is created only once per process, and a second install() reuses it.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return false;
    new TerminationSignals(parent);
    struct sigaction action {};
    action.sa_handler = &TerminationSignals::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by one of these signals resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
}

void TerminationSignals::onSignal(int signal) {
    // Only write() is used here because the handler runs inside a signal; the result is ignored
    // since a handler has nowhere to report it.
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

void TerminationSignals::quit() {
    char signal = 0;
    // Reading the byte empties the socket, so the notifier does not fire again for the same
    // signal.
    if (::read(g_pipe[1], &signal, 1) == 1)
        qCDebug(lcFrame) << "stopping on signal" << int(signal);
    // Every event loop ends, a message box's too.
    QCoreApplication::exit(0);
}
