/*
 * Runs an SftpWorker on its own thread and records each of its signals for tests to inspect.
 * Commands reach the worker as queued calls. Its signals come back queued and are appended to the
 * event, text, progress, listing and download lists, in arrival order. Queued signals land only
 * while the test thread spins its event loop, which sync and the wait methods do. A login counts
 * as ended on a connection, a denial or a stop.
 */
#include "workerharness.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>

namespace {
// Upper bound for every wait, so a worker that never answers fails the wait after 60 s instead of
// hanging the test run.
constexpr int kHangGuardMs = 60000;
}

WorkerHarness::WorkerHarness(const QString& knownHostsFile) : m_worker(new SftpWorker) {
    m_worker->setKnownHostsFile(knownHostsFile);
    m_worker->moveToThread(&m_thread);
    const auto queued = Qt::QueuedConnection;
    connect(
        m_worker, &SftpWorker::errorReceived, this,
        [this](const QString& text) {
            events << QStringLiteral("error");
            errors << text;
        },
        queued);
    // By name, as the window connects it: the listing type must be known as
    // "QList<FtpFile>" to cross threads.
    connect(m_worker, SIGNAL(filesListReceived(QList<FtpFile>)), this,
            SLOT(onListing(QList<FtpFile>)), queued);
    connect(
        m_worker, &SftpWorker::successConnection, this,
        [this](const QString& addr) {
            events << QStringLiteral("connected");
            connections << addr;
            // Connected, denied and stopped each raise m_loginEnds, since any of the three ends a
            // login attempt.
            ++m_loginEnds;
        },
        queued);
    connect(
        m_worker, &SftpWorker::sendStatus, this,
        [this](const QString& text) {
            events << QStringLiteral("status");
            statuses << text;
        },
        queued);
    connect(
        m_worker, &SftpWorker::sendProgress, this, [this](int percent) { progress << percent; },
        queued);
    connect(
        m_worker, &SftpWorker::accessDenied, this,
        [this] {
            events << QStringLiteral("denied");
            ++denied;
            ++m_loginEnds;
        },
        queued);
    connect(
        m_worker, &SftpWorker::loginStopped, this,
        [this] {
            events << QStringLiteral("stopped");
            ++stopped;
            ++m_loginEnds;
        },
        queued);
    connect(
        m_worker, &SftpWorker::fileDownloaded, this,
        [this](bool temp) {
            events << QStringLiteral("downloaded");
            downloads << temp;
        },
        queued);
    m_thread.start();
}

// The worker is deleted only after its thread has finished, so none of its slots can still be
// running during the delete.
WorkerHarness::~WorkerHarness() {
    m_worker->cancelRequest(); // a test that failed must not hang here
    m_worker->closeSession();
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
}

void WorkerHarness::onListing(QList<FtpFile> files) {
    events << QStringLiteral("listing");
    listings << files;
}

void WorkerHarness::login(const QString& addr, const QString& password) {
    QMetaObject::invokeMethod(m_worker, "slotAcceptUserLogin", Qt::QueuedConnection,
                              Q_ARG(QString, addr), Q_ARG(QString, password));
}

void WorkerHarness::changeDir(const QString& path) {
    QMetaObject::invokeMethod(m_worker, "changeDir", Qt::QueuedConnection, Q_ARG(QString, path));
}

void WorkerHarness::download(const QString& path, const QString& dest, bool temp) {
    QMetaObject::invokeMethod(m_worker, "downloadFile", Qt::QueuedConnection, Q_ARG(QString, path),
                              Q_ARG(QString, dest), Q_ARG(bool, temp));
}

// The empty blocking call returns only after the worker thread has run everything queued before
// it. processEvents then delivers the signals the worker sent meanwhile. It must not be called
// from the worker thread.
void WorkerHarness::sync() {
    QMetaObject::invokeMethod(
        m_worker, [] {}, Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
}

bool WorkerHarness::waitForLoginEnd() {
    // Waits for an end newer than the last one seen. For example, with seen at 1, a new end raises
    // m_loginEnds to 2, the wait returns true and seen becomes 2.
    const bool ended =
        QTest::qWaitFor([this] { return m_loginEnds > m_seenLoginEnds; }, kHangGuardMs);
    m_seenLoginEnds = m_loginEnds;
    sync(); // the signals sent after the login's last one
    return ended;
}

bool WorkerHarness::waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kHangGuardMs);
}

void WorkerHarness::clear() {
    // Syncing first drains signals still in flight, so they cannot land after the lists are
    // emptied. The login-end counters are not reset here.
    sync();
    events.clear();
    statuses.clear();
    errors.clear();
    progress.clear();
    listings.clear();
    connections.clear();
    downloads.clear();
    denied = 0;
    stopped = 0;
}

QStringList namesOf(const QList<FtpFile>& files) {
    QStringList names;
    for (const FtpFile& file : files)
        names << file.name;
    // Sorting makes comparisons independent of the order the server lists files in.
    std::sort(names.begin(), names.end());
    return names;
}
