#include "sftpworker.h"

#include "loginaddress.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

Q_LOGGING_CATEGORY(lcSftp, "orvo.fileserver")
Q_LOGGING_CATEGORY(lcLibssh, "orvo.fileserver.libssh")

namespace {

// libssh's own log joins the program's instead of going to standard error.
void forwardLibsshLog(int, const char*, const char* buffer, void*) {
    qCDebug(lcLibssh).noquote() << buffer;
}

// Threads of retired workers that may still be ending. Touched only in the
// thread that retires workers (the application's).
QList<QPointer<QThread>>& retiredThreads() {
    static QList<QPointer<QThread>> threads;
    return threads;
}

// Runs as the application object goes: a thread still running then would
// outlive what it uses.
void waitForRetiredThreads() {
    for (const QPointer<QThread>& thread : std::as_const(retiredThreads())) {
        if (!thread)
            continue;
        thread->wait();
        delete thread.data();
    }
    retiredThreads().clear();
}

} // namespace

SftpWorker::SftpWorker(QObject* parent)
    : QObject(parent), m_callbacks(std::make_unique<ssh_callbacks_struct>()) {
    registerFtpFileMetaTypes();
    *m_callbacks = {};
    m_callbacks->userdata = this;
    m_callbacks->connect_status_function = &SftpWorker::watchConnection;
    ssh_callbacks_init(m_callbacks.get());
}

SftpWorker::~SftpWorker() {
    m_transferEnabled = false;
    releaseSession();
}

void SftpWorker::setKnownHostsFile(QString path) {
    m_knownHostsFile = path;
}

void SftpWorker::slotAcceptUserLogin(QString addr, QString pass) {
    const ConnectionCanceller::Request request(m_canceller);
    emit sendProgress(0);
    ssh_set_log_callback(forwardLibsshLog); // per thread in libssh
    qCDebug(lcSftp) << "login start";
    const std::optional<LoginAddress> login = splitLoginAddress(addr);
    if (!login) {
        qCDebug(lcSftp) << "wrong address input!" << addr;
        return;
    }
    qCDebug(lcSftp) << "login:" << login->user << ", server:" << login->host;
    emit sendStatus(tr("Authorization..."));

    releaseSession(); // a new login replaces the earlier session
    const QByteArray host = login->host.toUtf8();
    const QByteArray user = login->user.toUtf8();
    LoginFailure failure = LoginFailure::Authentication;
    ssh_session session = connectSsh(host.constData(), user.isEmpty() ? nullptr : user.constData(),
                                     1, pass, &failure);
    if (session) {
        m_failedLogins = 0;
        emit successConnection(addr);
        return;
    }
    qCDebug(lcSftp) << "SSH session is not initialized!";
    reportFailedLogin(failure);
}

void SftpWorker::reportFailedLogin(LoginFailure failure) {
    // The reason itself has gone out through errorReceived() where there is
    // one; the status line names the kind of failure.
    switch (failure) {
    case LoginFailure::Password:
        emit sendStatus(tr("Wrong login or password, please try again"));
        // The window answers accessDenied() with the same credentials;
        // without a bound a wrong password would be sent again and again.
        if (++m_failedLogins < kLoginAttempts) {
            emit accessDenied();
            return;
        }
        emit errorReceived(tr("The server refused the login twice. "
                              "Check the login and the password, then try again."));
        break;
    case LoginFailure::Network:
        emit sendStatus(tr("No connection to the server"));
        break;
    case LoginFailure::HostKey:
        emit sendStatus(tr("The server's key was not accepted"));
        break;
    case LoginFailure::Authentication:
        emit sendStatus(tr("Login failed"));
        break;
    }
    // Trying the same again would end the same way: that is the user's move.
    m_failedLogins = 0; // the user's next login gets the full count again
    emit loginStopped();
}

void SftpWorker::changeDir(QString path) {
    const ConnectionCanceller::Request request(m_canceller);
    if (!m_sftp) {
        qCWarning(lcSftp) << "directory change without an SFTP session:" << path;
        return;
    }
    // Queued behind a close: the session is about to go.
    if (!m_transferEnabled) {
        qCDebug(lcSftp) << "directory change after the close:" << path;
        return;
    }
    sftpListDir(m_ssh, m_sftp, path);
}

void SftpWorker::closeSession() {
    m_transferEnabled = false;
    m_connected = false;
    QThread* own = thread();
    if (!own || own == QThread::currentThread() || !own->isRunning()) {
        releaseSession();
        emit sessionClosed();
        return;
    }
    // Queued behind the request the worker is busy with and those already
    // made: the sessions are freed only after they have returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            releaseSession();
            emit sessionClosed();
        },
        Qt::QueuedConnection);
}

void SftpWorker::cancelRequest() {
    m_canceller.cancel();
}

void SftpWorker::retire(SftpWorker* worker) {
    QThread* thread = worker->thread();
    worker->m_transferEnabled = false;
    worker->cancelRequest();
    if (!thread->isRunning()) {
        delete worker;
        delete thread;
        return;
    }
    // The thread leaves its event loop after the request it is busy with;
    // the worker is deleted (and its sessions released) in it as it ends.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    worker->deleteLater();
    thread->quit();
    qRemovePostRoutine(waitForRetiredThreads); // registered once
    qAddPostRoutine(waitForRetiredThreads);
    QList<QPointer<QThread>>& threads = retiredThreads();
    threads.removeAll(nullptr);
    threads.append(thread);
}

void SftpWorker::watchConnection(void* worker, float) {
    auto* self = static_cast<SftpWorker*>(worker);
    if (self->m_connecting)
        self->m_canceller.watch(ssh_get_fd(self->m_connecting));
}

void SftpWorker::dropSession(ssh_session session) {
    if (ssh_is_connected(session))
        ssh_disconnect(session);
    ssh_free(session);
    m_canceller.forget();
}

void SftpWorker::releaseSession() {
    m_transferEnabled = false;
    m_connected = false;
    if (m_currentDir) {
        m_currentDir.reset();
        qCDebug(lcSftp) << "close dir";
    }
    if (m_sftp) {
        sftp_free(m_sftp);
        m_sftp = nullptr;
        qCDebug(lcSftp) << "close session";
    }
    if (m_ssh) {
        if (ssh_is_connected(m_ssh))
            ssh_disconnect(m_ssh);
        ssh_free(m_ssh);
        m_ssh = nullptr;
        m_canceller.forget();
        qCDebug(lcSftp) << "close ssh session";
    }
}
