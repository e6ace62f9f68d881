#include "sftpworker.h"

#include "loginaddress.h"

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

} // namespace

SftpWorker::SftpWorker(QObject* parent) : QObject(parent) {
    registerFtpFileMetaTypes();
}

SftpWorker::~SftpWorker() {
    closeSession();
}

void SftpWorker::setKnownHostsFile(QString path) {
    m_knownHostsFile = path;
}

void SftpWorker::slotAcceptUserLogin(QString addr, QString pass) {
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
    if (!m_sftp) {
        qCWarning(lcSftp) << "directory change without an SFTP session:" << path;
        return;
    }
    sftpListDir(m_ssh, m_sftp, path);
}

void SftpWorker::closeSession() {
    m_transferEnabled = false;
    QThread* own = thread();
    if (!own || own == QThread::currentThread() || !own->isRunning()) {
        releaseSession();
        return;
    }
    // Queued behind the request the worker is busy with: the sessions are
    // freed only after it has returned.
    QMetaObject::invokeMethod(
        this, [this] { releaseSession(); }, Qt::BlockingQueuedConnection);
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
        qCDebug(lcSftp) << "close ssh session";
    }
}
