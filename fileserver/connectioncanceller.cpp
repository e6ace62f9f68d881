/*
 * Keeps, under one mutex, whether a request runs, whether it was cancelled, and a duplicate of the
 * session socket, so cancel() from any thread can shut that socket down while the worker thread
 * opens and frees it.
 */
#include "connectioncanceller.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

ConnectionCanceller::~ConnectionCanceller() {
    forget();
}

void ConnectionCanceller::beginRequest() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = true;
    m_cancelled = false;
}

void ConnectionCanceller::endRequest() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_cancelled = false;
}

void ConnectionCanceller::watch(int socket) {
    if (socket < 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_socket >= 0)
        return; // one connection per session
    // F_DUPFD_CLOEXEC takes the lowest free number and keeps it from child processes.
    m_socket = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    if (m_socket >= 0 && m_cancelled)
        ::shutdown(m_socket, SHUT_RDWR);
}

void ConnectionCanceller::forget() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void ConnectionCanceller::cancel() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return;
    m_cancelled = true;
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}
