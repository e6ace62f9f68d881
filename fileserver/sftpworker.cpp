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
    ssh_session session =
        connectSsh(host.constData(), user.isEmpty() ? nullptr : user.constData(), 1, pass);
    if (session) {
        m_failedLogins = 0;
        emit successConnection(addr);
        return;
    }
    emit sendStatus(tr("Wrong login or password, please try again"));
    qCDebug(lcSftp) << "SSH session is not initialized!";
    reportFailedLogin();
}

void SftpWorker::reportFailedLogin() {
    // The window answers accessDenied() with the same credentials; without a
    // bound a wrong password would be sent again and again.
    if (++m_failedLogins < kLoginAttempts) {
        emit accessDenied();
        return;
    }
    m_failedLogins = 0; // the user's next login gets the full count again
    emit errorReceived(tr("The server refused the login twice. "
                          "Check the login and the password, then try again."));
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
