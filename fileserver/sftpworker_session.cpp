// Connection, host-key check, password authentication and the SFTP start.
#include "sftpworker.h"

#include "loginaddress.h"

#include <QFile>
#include <QFileInfo>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <cerrno>
#include <cstring>

namespace {

// Turns a raw key hash into libssh's SHA-256 fingerprint text for the log; a null answer from
// libssh gives an empty string, and the C string is freed once QString has copied it.
QString fingerprint(unsigned char* hash, size_t length) {
    char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    const QString result = QString::fromLatin1(text ? text : "");
    ssh_string_free_char(text);
    return result;
}

// libssh answers "unknown server" when the known-hosts file is missing and
// would then create it; a missing file is refused instead.
bool knownHostsFileExists(ssh_session session) {
    char* path = nullptr;
    // Failing to read the option back, or getting no path, counts as a missing file, which
    // verifyKnownhost() then refuses.
    if (ssh_options_get(session, SSH_OPTIONS_KNOWNHOSTS, &path) != SSH_OK || !path)
        return false;
    const bool exists = QFileInfo::exists(QFile::decodeName(path));
    ssh_string_free_char(path);
    return exists;
}

} // namespace

// Creates, connects, checks and authenticates a session in that order; any failed step frees the
// session and returns null. A failed option setting leaves *failure at Authentication. On success
// the worker keeps the session in m_ssh and starts SFTP, so the returned pointer only signals
// success and the caller must not free it.
ssh_session SftpWorker::connectSsh(const char* host, const char* user, int verbosity,
                                   const QString& password, LoginFailure* failure) {
    *failure = LoginFailure::Authentication;
    ssh_session session = ssh_new();
    if (!session)
        return nullptr;
    if (user && ssh_options_set(session, SSH_OPTIONS_USER, user) < 0) {
        ssh_free(session);
        return nullptr;
    }
    // With no port given, the port option is left unset and libssh uses its default.
    const HostPort target = splitHostPort(QByteArray(host));
    if (ssh_options_set(session, SSH_OPTIONS_HOST, target.host.constData()) < 0 ||
        (!target.port.isEmpty() &&
         ssh_options_set(session, SSH_OPTIONS_PORT_STR, target.port.constData()) < 0)) {
        ssh_free(session);
        return nullptr;
    }
    // These four results are not checked: if one is refused, libssh keeps its default and the
    // login goes on.
    ssh_options_set(session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
    const long timeout = kNetworkTimeoutSeconds;
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    // Reads are small requests whose answers a download waits for: do not
    // let the kernel hold one back to merge it with data that may not come.
    const int noDelay = 1;
    ssh_options_set(session, SSH_OPTIONS_NODELAY, &noDelay);
    // The account is the program's own: the user's ssh configuration files
    // must not redirect it to another host, port or user.
    const bool processConfig = false;
    ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    // An empty path leaves both known-hosts options at libssh's defaults.
    if (!m_knownHostsFile.isEmpty()) {
        // The same file for both lists, so that it alone decides.
        const QByteArray file = QFile::encodeName(m_knownHostsFile);
        if (ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, file.constData()) < 0 ||
            ssh_options_set(session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, file.constData()) < 0) {
            ssh_free(session);
            return nullptr;
        }
    }

    // The socket is handed to the canceller as soon as libssh has made it.
    ssh_set_callbacks(session, m_callbacks.get());
    // Set only while ssh_connect() runs, because watchConnection() is called from inside it;
    // clearing it afterwards keeps later progress reports from handing over a session that is no
    // longer being connected.
    m_connecting = session;
    const int connected = ssh_connect(session);
    m_connecting = nullptr;
    if (connected != SSH_OK) {
        qCWarning(lcSftp, "Connection failed : %s", ssh_get_error(session));
        emit errorReceived(
            tr("Cannot connect to the server %1: %2")
                .arg(QString::fromUtf8(host), QString::fromUtf8(ssh_get_error(session))));
        *failure = LoginFailure::Network;
        // dropSession() also makes the canceller forget the socket it was watching.
        dropSession(session);
        return nullptr;
    }
    m_canceller.watch(ssh_get_fd(session)); // had libssh not reported its progress
    if (verifyKnownhost(session) < 0) {
        *failure = LoginFailure::HostKey;
        dropSession(session);
        return nullptr;
    }
    // Only SSH_AUTH_DENIED is classed as a refused password, so the caller's retry bound counts
    // only refusals; every other non-success keeps the Authentication kind.
    const int auth = authenticateConsole(session, password);
    if (auth == SSH_AUTH_SUCCESS) {
        qCDebug(lcSftp) << "SSH authentication success!";
        // From here the worker owns the session, and releaseSession() frees it. If the SFTP start
        // fails, the session is still returned, but m_sftp stays null and transfers stay disabled.
        m_ssh = session;
        m_connected = true;
        sftpConnection(session);
        return session;
    }
    if (auth == SSH_AUTH_DENIED) {
        qCWarning(lcSftp) << "Authentication failed";
        *failure = LoginFailure::Password;
    } else {
        qCWarning(lcSftp) << "Error while authenticating: " << ssh_get_error(session);
    }
    dropSession(session);
    return nullptr;
}

// Returns 0 to accept the server and -1 to refuse it. The key is hashed before the known-hosts
// check so that the fingerprint can be logged, and the key is freed as soon as it has been hashed.
int SftpWorker::verifyKnownhost(ssh_session session) {
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(session, &key) < 0)
        return -1;
    unsigned char* hash = nullptr;
    size_t hashLength = 0;
    const int hashed = ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLength);
    ssh_key_free(key);
    if (hashed < 0)
        return -1;

    int result = -1;
    // When the file is missing, libssh is not asked at all, so the NOT_FOUND refusal below is what
    // runs.
    const ssh_known_hosts_e state = knownHostsFileExists(session)
                                        ? ssh_session_is_known_server(session)
                                        : SSH_KNOWN_HOSTS_NOT_FOUND;
    switch (state) {
    case SSH_KNOWN_HOSTS_UNKNOWN:
        // Trust on first use: the user is told, not asked.
        qCWarning(lcSftp) << "The server is unknown.";
        qCWarning(lcSftp) << fingerprint(hash, hashLength);
        qCWarning(lcSftp) << "This new key will be written on disk for further usage";
        emit errorReceived(tr("The server is unknown. "
                              "This new key will be written on disk for further usage."));
        // A first-use key is accepted only if it was written to the file; if writing fails, the
        // login is refused.
        if (ssh_session_update_known_hosts(session) < 0)
            qCWarning(lcSftp) << "error" << std::strerror(errno);
        else
            result = 0;
        break;
    case SSH_KNOWN_HOSTS_CHANGED:
        qCWarning(lcSftp) << "Host key for server changed : server's one is now :";
        qCWarning(lcSftp) << fingerprint(hash, hashLength);
        qCWarning(lcSftp) << "For security reason, connection will be stopped";
        emit errorReceived(tr("Host key for server changed. "
                              "For security reason, connection will be stopped."));
        break;
    case SSH_KNOWN_HOSTS_OTHER:
        qCWarning(lcSftp)
            << "The host key for this server was not found but an other type of key exists.";
        qCWarning(lcSftp) << "An attacker might change the default server key to confuse your "
                             "client into thinking the key does not exist";
        emit errorReceived(
            tr("The host key for this server was not found but an other type of key exists."));
        break;
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        // Refused rather than created: a missing file is not a first use.
        qCWarning(lcSftp) << "Could not find known host file. If you accept the host key "
                             "here,the file will be automatically created.";
        emit errorReceived(tr("Could not find known host file. If you accept the host key "
                              "here, the file will be automatically created."));
        break;
    case SSH_KNOWN_HOSTS_ERROR:
        qCWarning(lcSftp) << ssh_get_error(session);
        break;
    // SSH_KNOWN_HOSTS_OK and any state not listed above are accepted.
    case SSH_KNOWN_HOSTS_OK:
    default:
        result = 0;
        break;
    }
    // Reached on every path after hashing, so the hash is always freed.
    ssh_clean_pubkey_hash(&hash);
    return result;
}

int SftpWorker::authenticateConsole(ssh_session session, const QString& password) {
    // Tries the "none" method first. A server that accepts it logs in without the password, and
    // its reply is what ssh_userauth_list() reads the offered methods from.
    int rc = ssh_userauth_none(session, nullptr);
    if (rc == SSH_AUTH_ERROR) {
        emit errorReceived(tr("Authentication failed:") +
                           QString::fromUtf8(ssh_get_error(session)));
        return SSH_AUTH_ERROR;
    }
    const int methods = ssh_userauth_list(session, nullptr);
    // The password is sent only when "none" did not already succeed.
    if (rc != SSH_AUTH_SUCCESS) {
        emit sendStatus(tr("Authorization with password..."));
        if (!(methods & SSH_AUTH_METHOD_PASSWORD)) {
            // No password would do: not a refusal of this one.
            qCWarning(lcSftp) << "the server does not offer password authentication";
            emit errorReceived(tr("The server does not accept password logins."));
            return SSH_AUTH_ERROR;
        }
        rc = ssh_userauth_password(session, nullptr, password.toUtf8().constData());
        if (rc == SSH_AUTH_ERROR) {
            error(session);
            return SSH_AUTH_ERROR;
        }
        // One attempt per login: "partial" (another method wanted) or
        // "again" end it as a refusal instead of being repeated.
        if (rc != SSH_AUTH_SUCCESS)
            return SSH_AUTH_DENIED;
        emit sendStatus(tr("Authorization success"));
    }
    // Every path that returns early has already left, so rc is SSH_AUTH_SUCCESS here and the
    // banner is logged only for a completed login.
    if (char* banner = ssh_get_issue_banner(session)) {
        qCDebug(lcSftp).noquote() << banner;
        ssh_string_free_char(banner);
    }
    return rc;
}

void SftpWorker::error(ssh_session session) {
    emit errorReceived(tr("Authentication failed:") + QString::fromUtf8(ssh_get_error(session)));
}

// Both failures only log. m_sftp then stays null, and changeDir() refuses to list without it,
// while the SSH session stays open.
void SftpWorker::sftpConnection(ssh_session session) {
    sftp_session sftp = sftp_new(session);
    if (!sftp) {
        qCWarning(lcSftp) << "sftp error initialising channel:" << ssh_get_error(session);
        return;
    }
    if (sftp_init(sftp) != SSH_OK) {
        qCWarning(lcSftp) << "error initialising sftp:" << sftp_get_error(sftp);
        sftp_free(sftp);
        return;
    }
    qCDebug(lcSftp) << "Additional SFTP extensions provided by the server:";
    // The extension list is only written to the debug log; nothing here depends on it.
    const unsigned count = sftp_extensions_get_count(sftp);
    for (unsigned i = 0; i < count; ++i) {
        qCDebug(lcSftp, "\t%s, version: %s", sftp_extensions_get_name(sftp, i),
                sftp_extensions_get_data(sftp, i));
    }
    m_sftp = sftp;
    // Transfers are enabled before the first listing, because a queued close clears this flag
    // again.
    m_transferEnabled = true;
    sftpListDir(session, sftp, QString::fromLatin1(kStartDir));
}
