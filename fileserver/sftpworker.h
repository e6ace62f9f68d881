#pragma once

#include "connectioncanceller.h"
#include "ftpfile.h"

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

typedef struct ssh_session_struct* ssh_session;
typedef struct sftp_session_struct* sftp_session;
struct ssh_callbacks_struct;

Q_DECLARE_LOGGING_CATEGORY(lcSftp)

// The file server's back end: logs in over SSH with a password, checks the
// server's host key against a known-hosts file, starts SFTP, lists remote
// directories and copies remote files to local ones. It lives in a thread of
// its own; every libssh call runs there. Requests arrive as queued slot calls
// and results leave as signals.
class SftpWorker : public QObject {
    Q_OBJECT
public:
    // The directory listed right after a login.
    static constexpr char kStartDir[] = "./upload/Firmwares";
    // Bytes asked for per read; progress is reported once per chunk.
    static constexpr int kChunkSize = 16384;
    // Reads of a download on their way at once, so that the connection does
    // not idle for a round trip per chunk. Over loopback (tools/bench/sftp)
    // 8 already beats OpenSSH's sftp client; 16 is a little faster still,
    // and more only keeps more bytes waiting in memory.
    static constexpr int kReadsInFlight = 16;
    // Failed logins in a row after which no further attempt is asked for.
    static constexpr int kLoginAttempts = 2;
    // libssh's time-out for connecting and logging in. (Its SFTP calls have
    // none: cancelRequest() ends a wait for a server that stopped answering.)
    static constexpr long kNetworkTimeoutSeconds = 10;

    explicit SftpWorker(QObject* parent = nullptr);
    ~SftpWorker() override;

    // Releases the directory state, the SFTP session and the SSH session, in
    // that order, and then sends sessionClosed(). Callable from any thread
    // and never waits: transfers stop at once (a running download before
    // its next chunk, a queued one or a queued listing before it starts),
    // and the release is queued behind the requests already made, so a
    // session is never freed under the request that uses it.
    void closeSession();
    // Callable from any thread: ends the request the worker is busy with now
    // as a failure, even where it waits for a server that does not answer.
    // Requests made later are not affected.
    void cancelRequest();
    // Ends a worker and the thread made for it alone, without waiting for
    // them: the request the worker is busy with is cancelled, the ones
    // queued are dropped, and the worker is deleted in its thread, which
    // then ends and is deleted too. Called from the thread that owns the
    // thread object. Before the application object is gone, it waits for
    // the threads still ending (a cancelled request returns promptly; a
    // connection still being made, within kNetworkTimeoutSeconds).
    static void retire(SftpWorker* worker);

    // Both may be read from any thread.
    bool isConnected() const { return m_connected; }
    bool isTransferEnabled() const { return m_transferEnabled; }

signals:
    void errorReceived(QString message);
    void filesListReceived(QList<FtpFile> files);
    void successConnection(QString addr);
    void sendStatus(QString status);
    void sendProgress(int percent);
    // The password was refused; the window may try again with the same
    // credentials.
    void accessDenied();
    void fileDownloaded(bool temp);
    // The login failed for good: the password was refused kLoginAttempts
    // times in a row, or the server could not be reached or its key was not
    // accepted. Nothing retries on its own until the user starts a new login.
    void loginStopped();
    // A downloadFile() request has returned, whatever its result; sent after
    // everything it sent.
    void downloadEnded();
    // The close routine has run: nothing of the closed session follows.
    void sessionClosed();

public slots:
    // addr is "user@host" or "user@host:port".
    void slotAcceptUserLogin(QString addr, QString pass);
    // Lists a directory relative to the current one; ".." goes up a level.
    void changeDir(QString path);
    // Copies `path` (relative to the current directory) to the local `dest`.
    void downloadFile(QString path, QString dest, bool temp);
    // The one known-hosts file checked and extended; empty means the user's
    // own. Takes effect at the next login.
    void setKnownHostsFile(QString path);

private:
    // Why a login ended without a session. Each has its own words for the
    // user; only a refused password is worth another attempt.
    enum class LoginFailure { Network, HostKey, Password, Authentication };

    ssh_session connectSsh(const char* host, const char* user, int verbosity,
                           const QString& password, LoginFailure* failure);
    int verifyKnownhost(ssh_session session);
    int authenticateConsole(ssh_session session, const QString& password);
    void error(ssh_session session);
    void sftpConnection(ssh_session session);
    int sftpListDir(ssh_session session, sftp_session sftp, const QString& dir);
    int sftpDownload(ssh_session session, sftp_session sftp, const QString& from,
                     const QString& dest);
    void releaseSession();
    void dropSession(ssh_session session);
    void reportFailedLogin(LoginFailure failure);
    // libssh's progress report while it connects: the connection's socket
    // exists from here on, and cancelRequest() can reach it.
    static void watchConnection(void* worker, float progress);

    ssh_session m_ssh = nullptr;
    sftp_session m_sftp = nullptr;
    // Path of the directory listed last; a listing handle is never kept open.
    std::optional<QString> m_currentDir;
    std::atomic<bool> m_transferEnabled{false};
    std::atomic<bool> m_connected{false};
    QString m_knownHostsFile;
    int m_failedLogins = 0;
    ConnectionCanceller m_canceller;
    // The session being connected, for watchConnection().
    ssh_session m_connecting = nullptr;
    std::unique_ptr<ssh_callbacks_struct> m_callbacks;
};
