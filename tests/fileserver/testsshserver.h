#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private OpenSSH server on 127.0.0.1 for the file-server tests and the
// benchmark: its own configuration, host key, free port and one password
// account. The account exists only for this server: sshd runs under
// nss_wrapper with a passwd file of its own, so nothing is added to the
// machine's users. The account's home is a temporary folder (the server's
// "." for SFTP) and it has the uid of whoever runs the tests.
class TestSshServer {
public:
    TestSshServer();
    ~TestSshServer();
    TestSshServer(const TestSshServer&) = delete;
    TestSshServer& operator=(const TestSshServer&) = delete;

    // Before start(): extra options of the SFTP subsystem (for example
    // "-P readdir" to refuse directory reads), and a public key line that may
    // log in besides the password.
    void setSftpOptions(const QString& options) { m_sftpOptions = options; }
    void setAuthorizedKey(const QString& publicKeyLine) { m_authorizedKey = publicKeyLine; }

    // Starts sshd and waits until it listens. false: errorString() says why.
    bool start();
    void stop();
    QString errorString() const { return m_error; }

    quint16 port() const { return m_port; }
    QString user() const;
    QString password() const;
    QString loginString() const; // user@127.0.0.1:port
    QString homeDir() const;
    QString hostPublicKey() const { return m_hostPublicKey; } // "type base64"
    QString knownHostsLine() const; // the line a client records for this server
    QString log();                  // what sshd wrote to its standard error so far

    // The SFTP subsystem processes of this server's open sessions (and of no
    // other server on the machine).
    QList<qint64> sftpServerPids() const;

    // Writes a new key pair with ssh-keygen; returns the public "type base64"
    // or an empty string (reason in *error).
    static QString generateKey(const QString& type, const QString& path, QString* error);

private:
    bool prepare();
    bool writeAccount();
    bool writeConfig();
    bool launch(bool* portTaken);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_sshd;
    QString m_sftpOptions;
    QString m_authorizedKey;
    QString m_hostPublicKey;
    QString m_error;
    QByteArray m_log;
    quint16 m_port = 0;
};

// Starts the server or leaves the test: a skip where sshd cannot run here,
// a failure in CI (CI=true), where these tests must run.
#define ORVO_START_SSHD(server)                                                                    \
    do {                                                                                           \
        if (!(server).start()) {                                                                   \
            const QByteArray why_ =                                                                \
                "cannot start the test OpenSSH server: " + (server).errorString().toUtf8();        \
            if (qgetenv("CI") == "true")                                                           \
                QFAIL(why_.constData());                                                           \
            QSKIP(why_.constData());                                                               \
        }                                                                                          \
    } while (false)
