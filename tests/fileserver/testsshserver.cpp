#include "testsshserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <crypt.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#ifndef ORVO_NSS_WRAPPER_LIBRARY
// With this empty default, prepare() fails with the nss_wrapper message instead of preloading
// nothing.
#define ORVO_NSS_WRAPPER_LIBRARY ""
#endif

namespace {

const char kSshd[] = "/usr/sbin/sshd";
const char kSftpServer[] = "/usr/lib/openssh/sftp-server";
const char kUser[] = "orvotest";
const char kPassword[] = "Orvo-test-pa55";
// Start-up only: a generous bound so that a broken sshd cannot hang a run.
constexpr int kStartupMs = 20000;
// Only a lost port race is retried, so this bounds how many ports start() tries before giving up.
constexpr int kPortTries = 5;

// A port that was free a moment ago; sshd may still lose it to a race, which
// launch() reports so that another one is tried.
quint16 freeLoopbackPort() {
    // Binding port 0 lets the kernel pick a port, and getsockname reads it back. The socket is
    // closed again so sshd can bind the port. Any failure returns 0, which start() reports as no
    // free port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Truncates any old file. A short write counts as failure, and error gets the path with Qt's error
// text.
bool writeFile(const QString& path, const QByteArray& content, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

TestSshServer::TestSshServer() = default;

// Stopping here keeps sshd from outliving the object that started it.
TestSshServer::~TestSshServer() {
    stop();
}

QString TestSshServer::user() const {
    return QString::fromLatin1(kUser);
}

QString TestSshServer::password() const {
    return QString::fromLatin1(kPassword);
}

QString TestSshServer::loginString() const {
    return QStringLiteral("%1@127.0.0.1:%2").arg(user()).arg(m_port);
}

QString TestSshServer::homeDir() const {
    // Empty until prepare() has created m_dir. writeAccount() writes this path as the account's
    // home.
    return m_dir ? m_dir->filePath(QStringLiteral("home")) : QString();
}

QString TestSshServer::knownHostsLine() const {
    // The bracketed host and port form is what known_hosts uses for a non-default port. The key is
    // the "type base64" pair from generateKey().
    return QStringLiteral("[127.0.0.1]:%1 %2\n").arg(m_port).arg(m_hostPublicKey);
}

// Not const: it first drains stderr still pending from sshd so the text is current.
QString TestSshServer::log() {
    if (m_sshd)
        m_log += m_sshd->readAllStandardError();
    return QString::fromLocal8Bit(m_log);
}

// Each pass over /proc adds processes whose parent is already in the tree. The loop repeats until
// a pass adds nothing, because a child can be listed before its parent has joined.
QList<qint64> TestSshServer::sftpServerPids() const {
    QList<qint64> found;
    if (!m_sshd || m_sshd->state() != QProcess::Running)
        return found;
    // Walk the process tree below this sshd: its per-connection processes,
    // and below them the subsystem (possibly behind a shell).
    QList<qint64> tree{m_sshd->processId()};
    // cmdline separates arguments with NUL bytes, so the trailing NUL makes this match argv[0]
    // exactly, not a longer path that begins with it.
    const QByteArray server = QByteArray(kSftpServer) + '\0';
    for (bool grew = true; grew;) {
        grew = false;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& entry : entries) {
            bool isPid = false;
            const qint64 pid = entry.toLongLong(&isPid);
            if (!isPid || tree.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (comm) state ppid ...": comm may hold blanks and brackets.
            const QByteArray line = stat.readAll();
            // Everything after the last ')' and its blank begins with the state, so field 1 is the
            // parent pid. For "42 (a) b) S 7 ...", the cut starts at "S", and fields 0 and 1 are
            // "S" and "7".
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() < 2 || !tree.contains(fields.at(1).toLongLong()))
                continue;
            tree << pid;
            grew = true;
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith(server))
                found << pid;
        }
    }
    return found;
}

// Old key files are removed first so ssh-keygen never asks before overwriting. -N with an empty
// argument gives a key without a passphrase. Returns "type base64", or an empty string with error
// set.
QString TestSshServer::generateKey(const QString& type, const QString& path, QString* error) {
    const QString keygen = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
    if (keygen.isEmpty()) {
        *error = QStringLiteral("ssh-keygen not found (package openssh-client)");
        return QString();
    }
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    QProcess process;
    process.start(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), type, QStringLiteral("-N"),
                           QString(), QStringLiteral("-C"), QStringLiteral("orvo-test"),
                           QStringLiteral("-f"), path});
    if (!process.waitForFinished(kStartupMs) || process.exitCode() != 0) {
        *error = QStringLiteral("ssh-keygen failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return QString();
    }
    QFile pub(path + QStringLiteral(".pub"));
    if (!pub.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no public key written by ssh-keygen");
        return QString();
    }
    // "type base64 comment": the comment is not part of the key.
    const QList<QByteArray> fields = pub.readAll().simplified().split(' ');
    if (fields.size() < 2) {
        *error = QStringLiteral("unreadable public key");
        return QString();
    }
    return QString::fromLatin1(fields.at(0) + ' ' + fields.at(1));
}

// Stopping and clearing the error and log first lets start() be called again on the same object.
// The folder, host key and account are made once per call; only the config holds the port, so only
// it is rewritten for each try.
bool TestSshServer::start() {
    stop();
    m_error.clear();
    m_log.clear();
    if (!prepare() || !writeAccount())
        return false;
    for (int attempt = 0; attempt < kPortTries; ++attempt) {
        m_port = freeLoopbackPort();
        if (m_port == 0) {
            m_error = QStringLiteral("no free port on 127.0.0.1");
            return false;
        }
        bool portTaken = false;
        if (!writeConfig())
            return false;
        if (launch(&portTaken))
            return true;
        // Any other failure is final. After kPortTries taken ports, start() returns false with the
        // last sshd log as its error.
        if (!portTaken)
            return false;
    }
    return false;
}

bool TestSshServer::prepare() {
    if (!QFileInfo(QString::fromLatin1(kSshd)).isExecutable()) {
        m_error = QStringLiteral("%1 not found (package openssh-server)").arg(kSshd);
        return false;
    }
    if (!QFileInfo(QString::fromLatin1(kSftpServer)).isExecutable()) {
        m_error = QStringLiteral("%1 not found (package openssh-sftp-server)").arg(kSftpServer);
        return false;
    }
    // The path must be non-empty as well as existing.
    if (!QFileInfo::exists(QString::fromLatin1(ORVO_NSS_WRAPPER_LIBRARY)) ||
        QString::fromLatin1(ORVO_NSS_WRAPPER_LIBRARY).isEmpty()) {
        m_error = QStringLiteral("libnss_wrapper.so not found (package libnss-wrapper)");
        return false;
    }
    // Run as root, sshd separates privileges into this directory; the
    // system's service normally creates it.
    if (::geteuid() == 0 && !QFileInfo(QStringLiteral("/run/sshd")).isDir()) {
        m_error = QStringLiteral("/run/sshd is missing (mkdir -m 0755 /run/sshd)");
        return false;
    }
    // Replacing m_dir deletes the folder of any earlier start().
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir->errorString();
        return false;
    }
    if (!QDir(m_dir->path()).mkpath(QStringLiteral("home"))) {
        m_error = QStringLiteral("cannot create the account's home");
        return false;
    }
    m_hostPublicKey = generateKey(QStringLiteral("ed25519"),
                                  m_dir->filePath(QStringLiteral("host_key")), &m_error);
    if (m_hostPublicKey.isEmpty())
        return false;
    // The file is written only when an authorized key was set; otherwise writeConfig() names no
    // keys file at all.
    if (!m_authorizedKey.isEmpty() && !writeFile(m_dir->filePath(QStringLiteral("authorized_keys")),
                                                 m_authorizedKey.toLatin1() + '\n', &m_error))
        return false;
    return true;
}

bool TestSshServer::writeAccount() {
    // The machine's own entries (root, the privilege separation user "sshd")
    // and the test account, which has the uid of whoever runs the tests.
    QFile systemPasswd(QStringLiteral("/etc/passwd"));
    QFile systemGroup(QStringLiteral("/etc/group"));
    if (!systemPasswd.open(QIODevice::ReadOnly) || !systemGroup.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read /etc/passwd or /etc/group");
        return false;
    }
    // "$6$" asks for a SHA-512 salt. A result starting with '*' is crypt's failure marker, so it
    // is rejected like a null result.
    const char* salt = crypt_gensalt("$6$", 0, nullptr, 0);
    const char* hash = salt ? crypt(kPassword, salt) : nullptr;
    if (!hash || hash[0] == '*') {
        m_error = QStringLiteral("crypt() cannot hash the test password");
        return false;
    }
    QByteArray passwd = systemPasswd.readAll();
    // Without this newline the test account would be joined onto the last system line.
    if (!passwd.endsWith('\n'))
        passwd += '\n';
    passwd += QStringLiteral("%1:%2:%3:%4:Orvo test account:%5:/bin/sh\n")
                  .arg(QString::fromLatin1(kUser), QString::fromLatin1(hash))
                  .arg(::getuid())
                  .arg(::getgid())
                  .arg(homeDir())
                  .toLocal8Bit();
    QByteArray group = systemGroup.readAll();
    if (!group.endsWith('\n'))
        group += '\n';
    // The group entry gives the account's gid a name under the test user.
    group +=
        QStringLiteral("%1:x:%2:\n").arg(QString::fromLatin1(kUser)).arg(::getgid()).toLatin1();
    return writeFile(m_dir->filePath(QStringLiteral("passwd")), passwd, &m_error) &&
           writeFile(m_dir->filePath(QStringLiteral("group")), group, &m_error);
}

bool TestSshServer::writeConfig() {
    const QString keys = m_authorizedKey.isEmpty()
                             ? QStringLiteral("none")
                             : m_dir->filePath(QStringLiteral("authorized_keys"));
    QString config;
    config += QStringLiteral("ListenAddress 127.0.0.1\nPort %1\n").arg(m_port);
    config += QStringLiteral("HostKey %1\n").arg(m_dir->filePath(QStringLiteral("host_key")));
    // StrictModes no turns off sshd's ownership and permission checks on the home and key files,
    // which live in a temporary folder.
    config += QStringLiteral("PidFile none\nUsePAM no\nUseDNS no\nStrictModes no\n"
                             "PasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
                             "PermitEmptyPasswords no\nPermitRootLogin yes\n"
                             "PubkeyAuthentication yes\n");
    config += QStringLiteral("AuthorizedKeysFile %1\n").arg(keys);
    config += QStringLiteral("AllowUsers %1\n").arg(QString::fromLatin1(kUser));
    config += QStringLiteral("AllowTcpForwarding no\nX11Forwarding no\nPrintMotd no\n"
                             "LogLevel INFO\n");
    // Not internal-sftp: inside sshd it would run under nss_wrapper, which
    // rewinds descriptors it once used for its passwd and group files after
    // sshd has closed them and a directory has taken the number over, so a
    // listing came back twice. The separate server starts without it.
    config += QStringLiteral("Subsystem sftp %1 %2\n")
                  .arg(QString::fromLatin1(kSftpServer), m_sftpOptions);
    return writeFile(m_dir->filePath(QStringLiteral("sshd_config")), config.toLocal8Bit(),
                     &m_error);
}

bool TestSshServer::launch(bool* portTaken) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLatin1(ORVO_NSS_WRAPPER_LIBRARY));
    environment.insert(QStringLiteral("NSS_WRAPPER_PASSWD"),
                       m_dir->filePath(QStringLiteral("passwd")));
    environment.insert(QStringLiteral("NSS_WRAPPER_GROUP"),
                       m_dir->filePath(QStringLiteral("group")));

    m_sshd = std::make_unique<QProcess>();
    m_sshd->setProcessEnvironment(environment);
    // A test that crashes must not leave its server listening.
    m_sshd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -D keeps sshd in the foreground so QProcess owns it, -e sends its log to stderr where
    // launch() looks for the ready line, and -f names the generated config.
    m_sshd->start(QString::fromLatin1(kSshd),
                  {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                   m_dir->filePath(QStringLiteral("sshd_config"))});
    if (!m_sshd->waitForStarted(kStartupMs)) {
        m_error = QStringLiteral("sshd did not start: ") + m_sshd->errorString();
        m_sshd.reset();
        return false;
    }
    const QByteArray ready =
        QStringLiteral("Server listening on 127.0.0.1 port %1.").arg(m_port).toLatin1();
    const QDeadlineTimer deadline(kStartupMs);
    // Polls stderr in 100 ms steps until the listening line appears, sshd exits, or kStartupMs
    // passes.
    while (!m_log.contains(ready)) {
        if (m_sshd->state() != QProcess::Running || deadline.hasExpired()) {
            // A zero wait lets QProcess take in an exit and output that have already happened
            // before stderr is read.
            m_sshd->waitForFinished(0);
            m_log += m_sshd->readAllStandardError();
            *portTaken = m_log.contains("Address already in use");
            m_error = QStringLiteral("sshd did not listen: ") + QString::fromLocal8Bit(m_log);
            m_sshd->kill();
            m_sshd->waitForFinished(kStartupMs);
            m_sshd.reset();
            return false;
        }
        m_sshd->waitForReadyRead(100);
        m_log += m_sshd->readAllStandardError();
    }
    return true;
}

void TestSshServer::stop() {
    if (!m_sshd)
        return;
    // Terminates first and kills only after kStartupMs. The last stderr is kept in m_log, so log()
    // still shows it after the process is gone.
    m_sshd->terminate();
    if (!m_sshd->waitForFinished(kStartupMs)) {
        m_sshd->kill();
        m_sshd->waitForFinished(kStartupMs);
    }
    m_log += m_sshd->readAllStandardError();
    m_sshd.reset();
}
