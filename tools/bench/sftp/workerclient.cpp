/*
 * Runs an SftpWorker on a thread of its own and turns its asynchronous signals into one blocking,
 * timed call. The constructor moves the worker onto that thread and starts it. fetch queues a
 * login and then a download onto the worker through queued invocations, and a local event loop
 * waits until one of the worker's result signals, or the hang guard, ends each step. The
 * destructor closes the session, stops the thread and only then deletes the worker.
 */
#include "workerclient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Only against a hang of the server: no run of this size comes near it.
constexpr int kHangGuardMs = 10 * 60 * 1000;

} // namespace

// The worker is created without a parent, because Qt cannot move an object that has a parent to
// another thread; the destructor deletes it by hand.
WorkerClient::WorkerClient(const QString& knownHostsFile) : m_worker(new SftpWorker) {
    m_worker->setKnownHostsFile(knownHostsFile);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

WorkerClient::~WorkerClient() {
    m_worker->closeSession();
    m_thread.quit();
    m_thread.wait();
    // Deleting after wait() means no queued call can still be running on the worker's thread.
    delete m_worker;
}

WorkerClient::Timing WorkerClient::fetch(const QString& login, const QString& password,
                                         const QString& name, const QString& dest) {
    Timing timing;
    QEventLoop loop;
    bool done = false;
    // Sets done so that the checks before exec() skip the loop when a result has already arrived;
    // an empty error leaves any earlier text in place.
    auto finish = [&](bool ok, const QString& error) {
        timing.ok = ok;
        if (!error.isEmpty())
            timing.error = error;
        done = true;
        loop.quit();
    };
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] { finish(false, "no answer"); });
    QObject::connect(m_worker, &SftpWorker::errorReceived, &loop,
                     [&](const QString& text) { finish(false, text); });
    QObject::connect(m_worker, &SftpWorker::accessDenied, &loop,
                     [&] { finish(false, "login refused"); });
    QObject::connect(m_worker, &SftpWorker::successConnection, &loop,
                     [&] { finish(true, QString()); });
    QObject::connect(m_worker, &SftpWorker::fileDownloaded, &loop,
                     [&] { finish(true, QString()); });

    QElapsedTimer clock;
    clock.start();
    // The guard is started once and is not restarted before the download, so its limit covers
    // login and transfer together.
    guard.start(kHangGuardMs);
    QMetaObject::invokeMethod(m_worker, "slotAcceptUserLogin", Qt::QueuedConnection,
                              Q_ARG(QString, login), Q_ARG(QString, password));
    if (!done)
        loop.exec();
    timing.loginNs = clock.nsecsElapsed();
    if (!timing.ok)
        return timing;

    // Cleared again because the connections stay in place and the login's success would otherwise
    // end the download step at once.
    done = false;
    timing.ok = false;
    clock.restart();
    QMetaObject::invokeMethod(m_worker, "downloadFile", Qt::QueuedConnection, Q_ARG(QString, name),
                              Q_ARG(QString, dest), Q_ARG(bool, false));
    if (!done)
        loop.exec();
    timing.transferNs = clock.nsecsElapsed();
    // Reached whether or not the download succeeded; a failed login returns earlier without this
    // call.
    m_worker->closeSession();
    return timing;
}
