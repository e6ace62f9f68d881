// Login strings, remote directory paths and local names for remote entries.
#include "ftpfile.h"
#include "localfilename.h"
#include "loginaddress.h"
#include "remotepath.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaType>
#include <QTest>

class TestSftpNames : public QObject {
    Q_OBJECT
private slots:
    void loginAddress_data();
    void loginAddress();
    void hostPort_data();
    void hostPort();
    void remoteDir_data();
    void remoteDir();
    void localName_data();
    void localName();
    void listingTypeName();
};

void TestSftpNames::loginAddress_data() {
    QTest::addColumn<QString>("addr");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");

    // The address is split at its only '@': user before it, host after it, with any ":port" kept
    // in the host.
    QTest::newRow("user and host") << "fw@files.example" << true << "fw"
                                   << "files.example";
    QTest::newRow("with port") << "fw@10.0.0.1:2222" << true << "fw"
                               << "10.0.0.1:2222";
    QTest::newRow("empty user") << "@files.example" << true << ""
                                << "files.example";
    QTest::newRow("empty host") << "fw@" << true << "fw"
                                << "";
    // No '@', more than one '@', or an empty string gives no value; an empty user or an empty host
    // on either side of a single '@' still counts as valid.
    QTest::newRow("no at") << "fwfiles.example" << false << ""
                           << "";
    QTest::newRow("two ats") << "fw@files@example" << false << ""
                             << "";
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void TestSftpNames::loginAddress() {
    QFETCH(QString, addr);
    QFETCH(bool, valid);
    const std::optional<LoginAddress> login = splitLoginAddress(addr);
    // The user and host are only read when a value came back.
    QCOMPARE(login.has_value(), valid);
    if (!valid)
        return;
    QTEST(login->user, "user");
    QTEST(login->host, "host");
}

void TestSftpNames::hostPort_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QByteArray>("port");

    const QByteArray h120(120, 'h');
    const QByteArray h124(124, 'h');
    const QByteArray h127(127, 'h');
    QTest::newRow("no port") << QByteArray("files.example") << QByteArray("files.example")
                             << QByteArray();
    QTest::newRow("port") << QByteArray("files.example:2222") << QByteArray("files.example")
                          << QByteArray("2222");
    // The text is split at the first colon; everything after it, further colons included, becomes
    // the port.
    QTest::newRow("cut at first colon")
        << QByteArray("a:22:33") << QByteArray("a") << QByteArray("22:33");
    // 120 + 5 = 125 characters, within the 127 that are kept, so host and port come through whole.
    QTest::newRow("long host, port fits") << h120 + ":2222" << h120 << QByteArray("2222");
    // 129 characters: the cut to 127 leaves two digits of the port.
    QTest::newRow("port cut short") << h124 + ":2222" << h124 << QByteArray("22");
    // 127 + 5 = 132 characters; the cut to 127 leaves only the host, so the port is empty.
    QTest::newRow("port cut off") << h127 + ":2222" << h127 << QByteArray();
    // Without a colon there is no port, and the 200-character host is cut to 127.
    QTest::newRow("host cut") << QByteArray(200, 'h') << h127 << QByteArray();
}

void TestSftpNames::hostPort() {
    QFETCH(QByteArray, text);
    // Host and port are byte arrays; the port is empty when the text has none.
    const HostPort target = splitHostPort(text);
    QTEST(target.host, "host");
    QTEST(target.port, "port");
}

void TestSftpNames::remoteDir_data() {
    QTest::addColumn<bool>("hasCurrent");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("file");

    // With no current directory yet, the argument is used as it is, both as the directory and as
    // the file path.
    QTest::newRow("first listing") << false << ""
                                   << "./upload/Firmwares"
                                   << "./upload/Firmwares"
                                   << "./upload/Firmwares";
    QTest::newRow("into") << true << "./upload"
                          << "Firmwares"
                          << "./upload/Firmwares"
                          << "./upload/Firmwares";
    QTest::newRow("up") << true << "./upload/Firmwares"
                        << ".."
                        << "./upload"
                        << "./upload/Firmwares/..";
    QTest::newRow("up to login dir") << true << "./upload"
                                     << ".."
                                     << "."
                                     << "./upload/..";
    QTest::newRow("up from login dir") << true << "."
                                       << ".."
                                       << "."
                                       << "./..";
    // A current directory of one part, with no slash, goes up to ".", the login directory.
    QTest::newRow("up without slash") << true << "upload"
                                      << ".."
                                      << "."
                                      << "upload/..";
    // An absolute path one level deep goes up to "/", while the file path keeps the literal
    // "/srv/..".
    QTest::newRow("up to root") << true << "/srv"
                                << ".."
                                << "/"
                                << "/srv/..";
    // "..x" is an ordinary name that starts with two dots, so it is joined like any other entry.
    QTest::newRow("two dots and more") << true << "./upload"
                                       << "..x"
                                       << "./upload/..x"
                                       << "./upload/..x";
}

void TestSftpNames::remoteDir() {
    QFETCH(bool, hasCurrent);
    QFETCH(QString, current);
    QFETCH(QString, arg);
    // std::nullopt stands for the state before the first listing, when no directory is current.
    const std::optional<QString> base = hasCurrent ? std::optional<QString>(current) : std::nullopt;
    // resolveRemoteDir collapses ".." into the parent, for example "./upload/Firmwares" to
    // "./upload".
    QTEST(resolveRemoteDir(base, arg), "dir");
    // remoteFilePath only joins with "/", leaving ".." for the server to resolve, as in
    // "./upload/Firmwares/..".
    QTEST(remoteFilePath(base, arg), "file");
}

// The rows show the rule: only the part after the last '/' or '\\' is kept. A result that is
// empty, "." or ".." becomes "file", and ':' or a control character becomes '_'.
void TestSftpNames::localName_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("base");

    QTest::newRow("plain") << "fw_1.11.obf"
                           << "fw_1.11.obf";
    // A leading ".." is part of the name here, not a step up, so the name is kept whole.
    QTest::newRow("two dots and more") << "..x.osf"
                                       << "..x.osf";
    QTest::newRow("parent path") << "../../etc/passwd"
                                 << "passwd";
    QTest::newRow("absolute") << "/etc/cron.d/job.osf"
                              << "job.osf";
    QTest::newRow("backslashes") << "..\\..\\evil.obf"
                                 << "evil.obf";
    QTest::newRow("mixed") << "a\\b/../c.obf"
                           << "c.obf";
    // After the cut, "../" leaves an empty part, which is replaced with "file".
    QTest::newRow("trailing slash") << "../"
                                    << "file";
    QTest::newRow("parent") << ".."
                            << "file";
    QTest::newRow("self") << "."
                          << "file";
    QTest::newRow("empty") << ""
                           << "file";
    // The colon is replaced, not treated as a drive, so the name stays in the target folder.
    QTest::newRow("drive colon") << "C:evil.obf"
                                 << "C_evil.obf";
    QTest::newRow("control character") << "a\nb.obf"
                                       << "a_b.obf";
}

void TestSftpNames::localName() {
    QFETCH(QString, remote);
    QFETCH(QString, base);
    QCOMPARE(localBaseName(remote), base);

    // The folder is not created; the path is only built and compared.
    const QString folder = QDir::tempPath() + QStringLiteral("/fetch");
    const QString path = tempDownloadPath(folder, remote);
    // The local name is "temp_" plus the base name, so "../../etc/passwd" becomes "temp_passwd".
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("temp_") + base);
    // The file lands in the folder itself, whatever the server called it.
    QCOMPARE(QDir::cleanPath(QFileInfo(path).absolutePath()), QDir::cleanPath(folder));
}

void TestSftpNames::listingTypeName() {
    // QMetaType::fromName only finds registered types, so registration comes before the lookup by
    // the name "QList<FtpFile>".
    registerFtpFileMetaTypes();
    const QMetaType type = QMetaType::fromName("QList<FtpFile>");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<QList<FtpFile>>());
}

// Runs under a QCoreApplication: none of these functions needs widgets.
QTEST_GUILESS_MAIN(TestSftpNames)
#include "tst_sftpnames.moc"
