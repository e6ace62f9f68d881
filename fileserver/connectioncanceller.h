#pragma once

#include <mutex>

// Cuts off, from any thread, the libssh call the worker's thread is waiting
// in. libssh cannot interrupt a call in progress, and its SFTP calls wait for
// the server's answer without a time-out: a server that stops answering
// would hold the worker for good. Shutting the session's connection down
// makes the waiting call return at once with an error.
//
// The connection is shut down through a duplicate of the session's socket
// that only this object opens and closes. libssh closes its own descriptor
// when the connection fails, and the system may give the number to another
// file at once; the duplicate keeps the number from being reused until the
// worker's thread forgets the socket.
class ConnectionCanceller {
public:
    ConnectionCanceller() = default;
    ~ConnectionCanceller();
    ConnectionCanceller(const ConnectionCanceller&) = delete;
    ConnectionCanceller& operator=(const ConnectionCanceller&) = delete;

    // Worker's thread: a request starts or ends. A cancel reaches the request
    // running at the time and every connection it opens, not the ones after.
    void beginRequest();
    void endRequest();
    // Worker's thread: the session's connection is on `socket` (a socket
    // made while the request was cancelled is shut down at once).
    void watch(int socket);
    // Worker's thread: the session is freed; its connection ends here.
    void forget();

    // Any thread: when a request is running, marks it as cancelled and
    // shuts its connection down. An idle session is left to be closed
    // properly.
    void cancel();

    // Marks a request as running for its lifetime.
    class Request {
    public:
        explicit Request(ConnectionCanceller& canceller) : m_canceller(canceller) {
            m_canceller.beginRequest();
        }
        ~Request() { m_canceller.endRequest(); }
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

    private:
        ConnectionCanceller& m_canceller;
    };

private:
    std::mutex m_mutex;
    int m_socket = -1; // our duplicate, or -1
    bool m_running = false;
    bool m_cancelled = false;
};
