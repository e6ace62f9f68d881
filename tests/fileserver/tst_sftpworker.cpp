// SftpWorker against a real OpenSSH server on 127.0.0.1.
#include "localfilename.h"
#include "sftpworker.h"
#include "testfiles.h"
#include "testsshserver.h"
#include "workerharness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Large enough for a download to span more than one chunk. downloadCutOff and
// closeWaitsForRunningRequest rely on that to stop a transfer part-way.
constexpr qint64 kBigSize = 5 * 1024 * 1024;
const char kShortAnswers[] = "/sys/kernel/btf/vmlinux";
// Set as fw.obf's modification time by populate; the start listing must report the same instant.
const QDateTime kFwTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);

// The tree the account sees:
//   upload/readme.txt, upload/Settings/, upload/Firmwares/ with fw.obf,
//   settings.osf, ..x, .hidden, empty.bin, big.bin (5 MiB), old/ and
//   sizeless -> /proc/version (reports size 0, has content); and the hidden
//   .short-answers -> /sys/kernel/btf/vmlinux (megabytes, read a page at a
//   time: the server answers 4 KiB to each 16 KiB read).
bool populate(const QString& home) {
    QDir dir(home);
    // mkpath also creates "upload" and "upload/Firmwares" on the way.
    if (!dir.mkpath(QStringLiteral("upload/Firmwares/old")) ||
        !dir.mkpath(QStringLiteral("upload/Settings")))
        return false;
    // Ends in '/' so that file names can be appended directly.
    const QString fw = home + QStringLiteral("/upload/Firmwares/");
    // The && chain stops at the first failed step, and populate then returns false, which fails
    // initTestCase.
    bool ok = put(home + QStringLiteral("/upload/readme.txt"), "read me\n") &&
              put(fw + QStringLiteral("fw.obf"), patternBytes(4096, 1)) &&
              put(fw + QStringLiteral("settings.osf"), patternBytes(300, 2)) &&
              put(fw + QStringLiteral("..x"), "two dots and more\n") &&
              put(fw + QStringLiteral(".hidden"), "hidden\n") &&
              put(fw + QStringLiteral("empty.bin"), QByteArray()) &&
              put(fw + QStringLiteral("big.bin"), patternBytes(kBigSize, 3)) &&
              QFile::link(QStringLiteral("/proc/version"), fw + QStringLiteral("sizeless"));
    // This link lives in the home directory, not under upload. The download test reaches it as
    // "../../.short-answers" from the start directory, upload/Firmwares.
    ok = ok &&
         QFile::link(QString::fromLatin1(kShortAnswers), home + QStringLiteral("/.short-answers"));
    QFile fwFile(fw + QStringLiteral("fw.obf"));
    // QFileDevice::setFileTime needs an open file. The permissions owner read/write plus group
    // read make 0640, which loginListsStartDirectory checks.
    ok = ok && fwFile.open(QIODevice::ReadWrite) &&
         fwFile.setFileTime(kFwTime, QFileDevice::FileModificationTime) &&
         fwFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadGroup);
    return ok;
}

// The start listing must arrive in exactly this order. "." and ".hidden" are absent, while ".."
// and "..x" are present.
const QStringList kStartNames = {"..",     "..x", "big.bin",      "empty.bin",
                                 "fw.obf", "old", "settings.osf", "sizeless"};

// A loopback port that nothing listens on: connections to it are refused.
quint16 closedLoopbackPort() {
    // Binding to port 0 with no listen lets the kernel pick a free port. getsockname reads that
    // port back, and once the socket is closed, nothing listens on it.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Any failed step leaves port 0, which loginFailureCause rejects with QVERIFY.
    if (fd >= 0)
        ::close(fd);
    return port;
}

} // namespace

class TestSftpWorker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void loginListsStartDirectory();
    void badLoginString_data();
    void badLoginString();
    void changeDir_data();
    void changeDir();
    void changeDirFailureKeepsDirectory();
    void download_data();
    void download();
    void downloadFailure_data();
    void downloadFailure();
    void downloadCutOff_data();
    void downloadCutOff();
    void hostKeyPolicy_data();
    void hostKeyPolicy();
    void wrongPasswordIsBounded();
    void loginFailureCause_data();
    void loginFailureCause();
    void failedListingLeavesNoCurrentDirectory();
    void closeWaitsForRunningRequest_data();
    void closeWaitsForRunningRequest();
    void closeSkipsQueuedDownload_data();
    void closeSkipsQueuedDownload();

private:
    // A harness whose known-hosts file already trusts the server.
    std::unique_ptr<WorkerHarness> trustedHarness();
    // True only if the login ended with exactly one reported connection.
    bool loginTrusted(WorkerHarness& harness);
    QString localPath(const QString& name) const { return m_scratch->filePath(name); }

    // One sshd serves the whole class, started in initTestCase, while m_scratch is replaced before
    // every test function by init().
    TestSshServer m_server;
    std::unique_ptr<QTemporaryDir> m_scratch;
    // Public keys that differ from the server's own key: one of the same type and one of another
    // type, for known-hosts lines that must not match.
    QString m_otherEd25519;
    QString m_ecdsa;
};

void TestSftpWorker::initTestCase() {
    // Turns off only debug output of the fileserver categories; warnings still show.
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.fileserver*.debug=false"));
    ORVO_START_SSHD(m_server);
    QVERIFY(populate(m_server.homeDir()));
    // The key files vanish with this QTemporaryDir at the end of initTestCase; only the returned
    // public key texts are kept. generateKey signals failure with an empty result and fills error.
    QTemporaryDir keys;
    QString error;
    m_otherEd25519 = TestSshServer::generateKey(QStringLiteral("ed25519"),
                                                keys.filePath(QStringLiteral("other")), &error);
    QVERIFY2(!m_otherEd25519.isEmpty(), qPrintable(error));
    m_ecdsa = TestSshServer::generateKey(QStringLiteral("ecdsa"),
                                         keys.filePath(QStringLiteral("ecdsa")), &error);
    QVERIFY2(!m_ecdsa.isEmpty(), qPrintable(error));
}

void TestSftpWorker::init() {
    // Each test gets a fresh folder, so a known_hosts file or a download from an earlier test does
    // not carry over; the old folder is removed when its pointer is replaced.
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
}

std::unique_ptr<WorkerHarness> TestSftpWorker::trustedHarness() {
    const QString knownHosts = localPath(QStringLiteral("known_hosts"));
    put(knownHosts, m_server.knownHostsLine().toLatin1());
    return std::make_unique<WorkerHarness>(knownHosts);
}

bool TestSftpWorker::loginTrusted(WorkerHarness& harness) {
    harness.login(m_server.loginString(), m_server.password());
    return harness.waitForLoginEnd() && harness.connections.size() == 1;
}

void TestSftpWorker::loginListsStartDirectory() {
    auto harness = trustedHarness();
    harness->login(m_server.loginString(), m_server.password());
    QVERIFY(harness->waitForLoginEnd());

    QCOMPARE(harness->connections, QStringList{m_server.loginString()});
    QCOMPARE(harness->errors, QStringList());
    QVERIFY(harness->worker()->isConnected());
    // The login passes through these statuses in order and ends with an empty one, which clears
    // the status line.
    QCOMPARE(harness->statuses, QStringList({"Authorization...", "Authorization with password...",
                                             "Authorization success", "Opening directory..", ""}));
    QCOMPARE(harness->listings.size(), 1);
    const QList<FtpFile>& files = harness->listings.first();
    // Hidden entries and "." are left out; ".." and "..x" stay.
    QCOMPARE(namesOf(files).join(QLatin1Char(',')), kStartNames.join(QLatin1Char(',')));

    // An absent name yields a default FtpFile, so the checks below fail on its fields instead of
    // crashing.
    auto entry = [&files](const QString& name) {
        for (const FtpFile& file : files)
            if (file.name == name)
                return file;
        return FtpFile();
    };
    QCOMPARE(entry("fw.obf").type, uint8_t(FtpFile::Regular));
    QCOMPARE(entry("fw.obf").size, uint64_t(4096));
    // Masking with 0777 drops the file-type bits, leaving the 0640 that populate set.
    QCOMPARE(entry("fw.obf").permissions & 0777, uint32_t(0640));
    QCOMPARE(entry("fw.obf").modified, kFwTime);
    QCOMPARE(entry("big.bin").size, uint64_t(kBigSize));
    QCOMPARE(entry("old").type, uint8_t(FtpFile::Directory));
    QCOMPARE(entry("..").type, uint8_t(FtpFile::Directory));
    QCOMPARE(entry("sizeless").type, uint8_t(FtpFile::Symlink));
}

void TestSftpWorker::badLoginString_data() {
    QTest::addColumn<QString>("addr");
    QTest::newRow("no at") << "orvotest127.0.0.1";
    QTest::newRow("two ats") << "orvo@test@127.0.0.1";
}

void TestSftpWorker::badLoginString() {
    QFETCH(QString, addr);
    auto harness = trustedHarness();
    harness->login(addr, m_server.password());
    harness->sync();
    // Nothing but the progress reset: no status, no attempt, no answer.
    QCOMPARE(harness->progress, QList<int>{0});
    QCOMPARE(harness->events, QStringList());
    QVERIFY(!harness->worker()->isConnected());
}

void TestSftpWorker::changeDir_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("names");

    // Each step starts from where the previous one left off; the session starts in
    // ./upload/Firmwares, so ".." lists upload.
    QTest::newRow("up from the start")
        << QStringList{".."} << QStringList{"..", "Firmwares", "Settings", "readme.txt"};
    QTest::newRow("up and into Settings") << QStringList{"..", "Settings"} << QStringList{".."};
    // Two steps up reach the home directory, whose hidden ".short-answers" is left out.
    QTest::newRow("up twice") << QStringList{"..", ".."} << QStringList{"..", "upload"};
    QTest::newRow("into a subfolder") << QStringList{"old"} << QStringList{".."};
    QTest::newRow("into and back") << QStringList{"old", ".."} << kStartNames;
}

void TestSftpWorker::changeDir() {
    QFETCH(QStringList, steps);
    auto harness = trustedHarness();
    QVERIFY(loginTrusted(*harness));
    harness->clear();
    for (const QString& step : steps)
        harness->changeDir(step);
    // The requests are queued back to back; this waits for one listing per step and then checks
    // only the last.
    QVERIFY(harness->waitFor([&] { return harness->listings.size() == steps.size(); }));
    harness->sync();
    QCOMPARE(harness->errors, QStringList());
    QTEST(namesOf(harness->listings.last()), "names");
}

void TestSftpWorker::changeDirFailureKeepsDirectory() {
    auto harness = trustedHarness();
    QVERIFY(loginTrusted(*harness));
    harness->clear();
    // The failed step must not become current, so the ".." that follows still leaves
    // ./upload/Firmwares.
    harness->changeDir(QStringLiteral("nosuch"));
    harness->changeDir(QStringLiteral(".."));
    QVERIFY(harness->waitFor([&] { return !harness->listings.isEmpty(); }));
    harness->sync();

    QCOMPARE(harness->errors.size(), 1);
    QVERIFY2(harness->errors.first().startsWith(
                 QStringLiteral("Cannot open directory ./upload/Firmwares/nosuch: ")),
             qPrintable(harness->errors.first()));
    // ".." still starts from the start directory.
    QCOMPARE(harness->listings.size(), 1);
    QCOMPARE(namesOf(harness->listings.first()),
             QStringList({"..", "Firmwares", "Settings", "readme.txt"}));
}

void TestSftpWorker::download_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("temp");
    QTest::addColumn<QString>("source");    // local file with the expected bytes
    QTest::addColumn<bool>("sizeKnown");    // progress reaches 100
    QTest::addColumn<bool>("shortAnswers"); // the server answers less than asked

    const QString fw = QStringLiteral("/upload/Firmwares/");
    // With 0 bytes the expected chunk count is (0 + kChunkSize − 1) / kChunkSize = 0, so only the
    // two resets appear; sizeKnown is false because no chunk value exists to reach 100.
    QTest::newRow("empty file") << "empty.bin" << false << fw + "empty.bin" << false << false;
    // The temp flag goes in with the request and comes back with fileDownloaded, which the test
    // compares as {temp}.
    QTest::newRow("5 MiB file") << "big.bin" << true << fw + "big.bin" << true << false;
    QTest::newRow("two dots and more") << "..x" << true << fw + "..x" << true << false;
    // Reports size 0 yet has content: no percentage, no division by zero.
    QTest::newRow("size unknown") << "sizeless" << false << QStringLiteral("/proc/version") << false
                                  << false;
    // Every read comes back short with later reads on their way: the rest of
    // each is asked for again, and the bytes stay in order without gaps.
    QTest::newRow("answers shorter than asked")
        << "../../.short-answers" << false << QString::fromLatin1(kShortAnswers) << true << true;
}

void TestSftpWorker::download() {
    QFETCH(QString, name);
    QFETCH(bool, temp);
    QFETCH(QString, source);
    QFETCH(bool, sizeKnown);
    QFETCH(bool, shortAnswers);
    // Sources under /upload are relative to the server's home; the others are absolute system
    // paths read directly.
    const QString expectedPath =
        source.startsWith(QStringLiteral("/upload")) ? m_server.homeDir() + source : source;
    // /proc/version and the BTF file depend on the running kernel, so the row is skipped where
    // they are absent.
    if (!QFileInfo::exists(expectedPath))
        QSKIP("this kernel has no such file");
    const QByteArray expected = contentOf(expectedPath);

    auto harness = trustedHarness();
    QVERIFY(loginTrusted(*harness));
    harness->clear();
    const QString folder = localPath(QStringLiteral("fetched"));
    QVERIFY(QDir().mkpath(folder));
    // The destination is built with tempDownloadPath, so even "../../.short-answers" is saved
    // inside the folder.
    const QString dest = tempDownloadPath(folder, name);
    harness->download(name, dest, temp);
    QVERIFY(harness->waitFor([&] { return !harness->downloads.isEmpty(); }));
    harness->sync();

    // Exactly one download is reported, carrying the temp flag that was asked for.
    QCOMPARE(harness->downloads, QList<bool>{temp});
    QCOMPARE(harness->errors, QStringList());
    QCOMPARE(harness->statuses, QStringList({"Downloading file...", ""}));
    QCOMPARE(QFileInfo(dest).absolutePath(), QFileInfo(folder).absoluteFilePath());
    const QByteArray got = contentOf(dest);
    QCOMPARE(got.size(), expected.size());
    QVERIFY(got == expected);

    // One value per chunk between the two resets, never falling, within 0..100.
    const QList<int>& progress = harness->progress;
    QVERIFY(progress.size() >= 2);
    QCOMPARE(progress.first(), 0);
    QCOMPARE(progress.last(), 0);
    // Drops the first and last values, the two resets, leaving one value per chunk.
    const QList<int> chunks = progress.mid(1, progress.size() - 2);
    // Ceiling division: one byte past a whole number of chunks adds one more value, and 0 bytes
    // gives none.
    const qsizetype chunkCount =
        (expected.size() + SftpWorker::kChunkSize - 1) / SftpWorker::kChunkSize;
    // Short answers add a value each.
    if (shortAnswers)
        QVERIFY(chunks.size() > chunkCount);
    else
        QCOMPARE(chunks.size(), chunkCount);
    QVERIFY(std::is_sorted(chunks.begin(), chunks.end()));
    for (int percent : chunks)
        QVERIFY(percent >= 0 && percent <= 100);
    // With a known size the last chunk reaches 100; with size 0 reported, every value stays 0 and
    // no percentage is computed from the size.
    if (sizeKnown)
        QCOMPARE(chunks.last(), 100);
    else
        QVERIFY(std::all_of(chunks.begin(), chunks.end(), [](int p) { return p == 0; }));
}

void TestSftpWorker::downloadFailure_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dest");
    QTest::addColumn<QString>("message");

    // The remote name does not exist, so opening it on the server fails before anything is written
    // locally.
    QTest::newRow("missing remote file") << "nosuch.obf"
                                         << "nosuch.obf"
                                         << "Cannot open file:";
    // The local parent folders are missing, so the local file cannot be opened for writing.
    QTest::newRow("local folder missing") << "fw.obf"
                                          << "no/such/folder/fw.obf"
                                          << "Cannot write file";
    // A full disk: the writes of one buffer's worth succeed and the bytes
    // are lost when the file is flushed at its end.
    QTest::newRow("target full, one buffer") << "fw.obf"
                                             << "/dev/full"
                                             << "Cannot write file /dev/full: ";
    QTest::newRow("target full, many buffers") << "big.bin"
                                               << "/dev/full"
                                               << "Cannot write file /dev/full: ";
}

void TestSftpWorker::downloadFailure() {
    QFETCH(QString, name);
    QFETCH(QString, dest);
    QFETCH(QString, message);
    // Destinations starting with '/' are device paths and are used as they are; the others go
    // inside the scratch folder.
    const bool device = dest.startsWith(QLatin1Char('/'));
    const QString target = device ? dest : localPath(dest);
    auto harness = trustedHarness();
    QVERIFY(loginTrusted(*harness));
    harness->clear();
    harness->download(name, target, false);
    QVERIFY(harness->waitFor(
        [&] { return !harness->errors.isEmpty() || !harness->downloads.isEmpty(); }));
    harness->sync();

    QCOMPARE(harness->errors.size(), 1);
    QVERIFY2(harness->errors.first().startsWith(message), qPrintable(harness->errors.first()));
    QVERIFY(harness->errors.first().size() > message.size()); // the reason follows
    // No fileDownloaded is sent for a failed transfer.
    QCOMPARE(harness->downloads, QList<bool>());
    QCOMPARE(harness->statuses.last(), QString());
    // The failed local file is not left behind; for /dev/full there is nothing to check.
    if (!device)
        QVERIFY(!QFileInfo::exists(target));
    // A failed transfer leaves the session connected for later requests.
    QVERIFY(harness->worker()->isConnected());
}

void TestSftpWorker::downloadCutOff_data() {
    QTest::addColumn<bool>("killed"); // else stopped, and the request cancelled
    QTest::newRow("SFTP server killed") << true;
    QTest::newRow("SFTP server stopped, request cancelled") << false;
}

// The server goes away after the first chunk, with the reads asked for after
// it still on their way: the download ends at once as a failed read.
void TestSftpWorker::downloadCutOff() {
    QFETCH(bool, killed);
    auto harness = trustedHarness();
    QVERIFY(loginTrusted(*harness));
    harness->clear();
    SftpWorker* worker = harness->worker();
    QList<qint64> stopped;
    qsizetype cutCount = 0;
    // Stopped sftp-server processes are continued when the test function returns, even after a
    // failed check, so they do not stay frozen for later tests.
    const auto resume = qScopeGuard([&stopped] {
        for (qint64 pid : std::as_const(stopped))
            ::kill(pid_t(pid), SIGCONT);
    });
    QSemaphore cut;
    int progressCount = 0;
    QObject recorder; // goes first: nothing sent later reaches the variables above
    // DirectConnection runs this in the worker's thread as the progress is sent, so the server is
    // cut before the worker handles the next chunk.
    connect(
        worker, &SftpWorker::sendProgress, &recorder,
        [&](int) {
            // The first value resets the bar; the second follows the first chunk.
            if (++progressCount != 2)
                return;
            // Every sftp-server process gets the signal: SIGKILL ends it, SIGSTOP leaves it unable
            // to answer.
            const QList<qint64> pids = m_server.sftpServerPids();
            for (qint64 pid : pids)
                ::kill(pid_t(pid), killed ? SIGKILL : SIGSTOP);
            cutCount = pids.size();
            if (!killed)
                stopped = pids;
            // Wakes the test thread, which waits on the semaphore below.
            cut.release();
        },
        Qt::DirectConnection);

    const QString dest = localPath(QStringLiteral("big.bin"));
    harness->download(QStringLiteral("big.bin"), dest, false);
    // Waits up to 60 seconds for the second progress value.
    QVERIFY(cut.tryAcquire(1, 60000));
    QVERIFY(cutCount > 0);
    if (!killed) {
        // Let the worker run into the stopped server, then cut it off.
        QTest::qWait(200);
        // Called from the test thread while the worker waits for an answer that the stopped server
        // cannot give.
        worker->cancelRequest();
    }
    QVERIFY(harness->waitFor(
        [&] { return !harness->errors.isEmpty() || !harness->downloads.isEmpty(); }));
    harness->sync();

    // Exactly one error, reported as a failed read.
    QCOMPARE(harness->errors.size(), 1);
    const QString message = QStringLiteral("Error while reading file: ");
    QVERIFY2(harness->errors.first().startsWith(message), qPrintable(harness->errors.first()));
    QVERIFY(harness->errors.first().size() > message.size()); // the reason follows
    QCOMPARE(harness->downloads, QList<bool>());
    QCOMPARE(harness->statuses, QStringList({"Downloading file...", ""}));
    // The progress bar is reset to 0 even though the transfer failed.
    QCOMPARE(harness->progress.last(), 0);
    // The partial file stays, its bytes in order and without a gap.
    const QByteArray partial = contentOf(dest);
    // At least the first chunk was written, and less than the whole file.
    QVERIFY2(partial.size() >= SftpWorker::kChunkSize && partial.size() < kBigSize,
             qPrintable(QString::number(partial.size())));
    QVERIFY(partial ==
            contentOf(m_server.homeDir() + "/upload/Firmwares/big.bin").left(partial.size()));
}

void TestSftpWorker::hostKeyPolicy_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    // The "[host]:port key" form is the OpenSSH known_hosts entry for a non-default port.
    const QString host = QStringLiteral("[127.0.0.1]:%1 ").arg(m_server.port());
    // The known_hosts file exists but is empty: the key is accepted, written, and the message
    // still reaches errors.
    QTest::newRow("first connection")
        << true << QString() << true
        << "The server is unknown. This new key will be written on disk for further usage.";
    QTest::newRow("changed key")
        << true << host + m_otherEd25519 + "\n"
        << false << "Host key for server changed. For security reason, connection will be stopped.";
    QTest::newRow("other key type")
        << true << host + m_ecdsa + "\n"
        << false << "The host key for this server was not found but an other type of key exists.";
    // Without a known_hosts file, the key is refused rather than written.
    QTest::newRow("missing file")
        << false << QString() << false
        << "Could not find known host file. If you accept the host key here, the file will be "
           "automatically created.";
}

void TestSftpWorker::hostKeyPolicy() {
    QFETCH(bool, fileExists);
    QFETCH(QString, content);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    const QString knownHosts = localPath(QStringLiteral("known_hosts"));
    if (fileExists)
        QVERIFY(put(knownHosts, content.toLatin1()));

    // Built directly, not with trustedHarness, so known_hosts holds only this row's content.
    auto harness = std::make_unique<WorkerHarness>(knownHosts);
    harness->login(m_server.loginString(), m_server.password());
    QVERIFY(harness->waitForLoginEnd());
    // A host-key message arrives for every row, accepted or not.
    QCOMPARE(harness->errors, QStringList{message});
    QCOMPARE(harness->worker()->isConnected(), accepted);

    if (!accepted) {
        QCOMPARE(harness->connections, QStringList());
        // Not a password matter: no second attempt.
        QCOMPARE(harness->denied, 0);
        QCOMPARE(harness->stopped, 1);
        QCOMPARE(harness->statuses.last(), QStringLiteral("The server's key was not accepted"));
        // A refused key is never written over the recorded one.
        QCOMPARE(QFileInfo::exists(knownHosts), fileExists);
        if (fileExists)
            QCOMPARE(contentOf(knownHosts), content.toLatin1());
        return;
    }
    QCOMPARE(harness->connections, QStringList{m_server.loginString()});
    // The second space-separated field of the public key line is the key data; the check looks
    // only for that, whatever host form the file uses.
    const QString blob = m_server.hostPublicKey().section(QLatin1Char(' '), 1, 1);
    QVERIFY2(contentOf(knownHosts).contains(blob.toLatin1()), contentOf(knownHosts).constData());
    // The key was really recorded: the next login trusts it without a word.
    harness->clear();
    harness->login(m_server.loginString(), m_server.password());
    QVERIFY(harness->waitForLoginEnd());
    QCOMPARE(harness->connections, QStringList{m_server.loginString()});
    QCOMPARE(harness->errors, QStringList());
}

void TestSftpWorker::wrongPasswordIsBounded() {
    auto harness = trustedHarness();
    // The sshd log is shared with the other tests, so refusals are counted relative to this
    // starting value.
    const int failedBefore = m_server.log().count(QStringLiteral("Failed password for orvotest"));
    // Answer accessDenied() the way the window does: the same credentials again.
    connect(
        harness->worker(), &SftpWorker::accessDenied, harness.get(),
        [&] { harness->login(m_server.loginString(), QStringLiteral("wrong")); },
        Qt::QueuedConnection);
    // First attempt; the queued handler above retries once on accessDenied, and the worker must
    // then stop instead of signalling accessDenied again.
    harness->login(m_server.loginString(), QStringLiteral("wrong"));
    QVERIFY(harness->waitFor([&] { return harness->stopped > 0; }));
    harness->sync();

    // One denial, after the first refusal; the second refusal ends the login with stopped.
    QCOMPARE(harness->denied, 1);
    QCOMPARE(harness->stopped, 1);
    QCOMPARE(harness->connections, QStringList());
    QCOMPARE(harness->errors, QStringList{"The server refused the login twice. Check the login "
                                          "and the password, then try again."});
    // Two refusals on the server's side, and then no further attempt.
    QVERIFY(harness->waitFor([&] {
        // The log is read again until it shows both refusals.
        return m_server.log().count(QStringLiteral("Failed password for orvotest")) ==
               failedBefore + 2;
    }));

    // Trying again is the user's move, and it works with the right password.
    harness->clear();
    harness->login(m_server.loginString(), m_server.password());
    QVERIFY(harness->waitForLoginEnd());
    QCOMPARE(harness->connections, QStringList{m_server.loginString()});
    // The count is unchanged, so the correct password added no failure line.
    QCOMPARE(m_server.log().count(QStringLiteral("Failed password for orvotest")),
             failedBefore + 2);
}

void TestSftpWorker::loginFailureCause_data() {
    QTest::addColumn<QString>("knownHosts"); // file content; "<missing>": no file
    QTest::addColumn<bool>("listening");     // false: a port that nothing listens on
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("errors"); // each message starts with its entry
    QTest::addColumn<QString>("status");     // the status the login ends with
    QTest::addColumn<int>("attempts");

    const QString trusted = m_server.knownHostsLine();
    const QString host = QStringLiteral("[127.0.0.1]:%1 ").arg(m_server.port());
    // The three rows other than "wrong password" end with one attempt and no accessDenied: they
    // are not about the password.
    const QString keyRefused = QStringLiteral("The server's key was not accepted");
    // Only a refused password is tried again, and only it speaks of the password.
    QTest::newRow("wrong password")
        << trusted << true << "wrong"
        << QStringList{"The server refused the login twice. Check the login and the password, "
                       "then try again."}
        << "Wrong login or password, please try again" << 2;
    QTest::newRow("changed host key")
        << host + m_otherEd25519 + "\n"
        << true << m_server.password()
        << QStringList{"Host key for server changed. For security reason, connection will be "
                       "stopped."}
        << keyRefused << 1;
    QTest::newRow("missing known-hosts file")
        << "<missing>" << true << m_server.password()
        << QStringList{"Could not find known host file."} << keyRefused << 1;
    // The address uses the closed port, so the TCP connect is refused before any SSH exchange.
    QTest::newRow("nothing listening") << trusted << false << m_server.password()
                                       << QStringList{"Cannot connect to the server 127.0.0.1:"}
                                       << "No connection to the server" << 1;
}

void TestSftpWorker::loginFailureCause() {
    QFETCH(QString, knownHosts);
    QFETCH(bool, listening);
    QFETCH(QString, password);
    QFETCH(QStringList, errors);
    QFETCH(QString, status);
    QFETCH(int, attempts);
    const QString knownHostsFile = localPath(QStringLiteral("known_hosts"));
    // For "<missing>" no file is written; the fresh scratch folder holds none.
    if (knownHosts != QLatin1String("<missing>"))
        QVERIFY(put(knownHostsFile, knownHosts.toLatin1()));
    // Computed for every row; only the "nothing listening" row uses it.
    const quint16 closedPort = closedLoopbackPort();
    QVERIFY(closedPort != 0);
    const QString addr =
        listening ? m_server.loginString()
                  : QStringLiteral("%1@127.0.0.1:%2").arg(m_server.user()).arg(closedPort);

    WorkerHarness harness(knownHostsFile);
    // Answer accessDenied() the way the window does: the same credentials again.
    connect(
        harness.worker(), &SftpWorker::accessDenied, &harness,
        [&] { harness.login(addr, password); }, Qt::QueuedConnection);
    harness.login(addr, password);
    QVERIFY(harness.waitFor([&] { return harness.stopped > 0; }));
    harness.sync();

    // Only prefixes are compared, since the endings carry the port or the system's reason.
    QCOMPARE(harness.errors.size(), errors.size());
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(harness.errors.at(i).startsWith(errors.at(i)), qPrintable(harness.errors.at(i)));
    QCOMPARE(harness.statuses.last(), status);
    // Each login attempt starts with "Authorization...", so its count gives the number of
    // attempts, one more than the denials.
    QCOMPARE(harness.statuses.count(QStringLiteral("Authorization...")), attempts);
    QCOMPARE(harness.denied, attempts - 1);
    QCOMPARE(harness.stopped, 1);
    QCOMPARE(harness.connections, QStringList());
    QVERIFY(!harness.worker()->isConnected());
}

void TestSftpWorker::failedListingLeavesNoCurrentDirectory() {
    // This server opens directories but refuses to read them, so every
    // listing fails at its end.
    TestSshServer refusing;
    // OpenSSH's sftp-server option -P refuses the listed requests; here that is readdir, so
    // directories open but cannot be read.
    refusing.setSftpOptions(QStringLiteral("-P readdir"));
    ORVO_START_SSHD(refusing);
    QVERIFY(populate(refusing.homeDir()));
    const QString knownHosts = localPath(QStringLiteral("known_hosts"));
    QVERIFY(put(knownHosts, refusing.knownHostsLine().toLatin1()));

    WorkerHarness harness(knownHosts);
    harness.login(refusing.loginString(), refusing.password());
    QVERIFY(harness.waitForLoginEnd());
    QCOMPARE(harness.connections, QStringList{refusing.loginString()});
    // The login itself succeeds and is reported, but no listing arrives.
    QCOMPARE(harness.listings.size(), 0);
    QCOMPARE(harness.errors.size(), 1);
    QVERIFY2(harness.errors.first().startsWith("Cannot list directory ./upload/Firmwares: "),
             qPrintable(harness.errors.first()));
    QCOMPARE(harness.statuses.last(), QString());

    // The failed folder is not the current one: a path from the login
    // directory still names the file.
    harness.clear();
    const QString dest = localPath(QStringLiteral("fw.obf"));
    // The path is relative to the login directory; had the failed folder become current, it would
    // be resolved under that folder and the download would fail.
    harness.download(QStringLiteral("upload/Firmwares/fw.obf"), dest, false);
    QVERIFY(
        harness.waitFor([&] { return !harness.downloads.isEmpty() || !harness.errors.isEmpty(); }));
    QCOMPARE(harness.errors, QStringList());
    QVERIFY(contentOf(dest) == contentOf(refusing.homeDir() + "/upload/Firmwares/fw.obf"));
}

void TestSftpWorker::closeWaitsForRunningRequest_data() {
    QTest::addColumn<bool>("isDownload");
    QTest::newRow("download") << true;
    QTest::newRow("listing") << false;
}

void TestSftpWorker::closeWaitsForRunningRequest() {
    QFETCH(bool, isDownload);
    auto harness = trustedHarness();
    QVERIFY(loginTrusted(*harness));
    SftpWorker* worker = harness->worker();

    // Recorded in the worker's thread as the signals leave, so that the
    // order against the end of the close routine is exact.
    QMutex mutex;
    QStringList trace;
    QSemaphore running;
    // Makes hold act only on its first call.
    bool held = false;
    int progressCount = 0;
    // The context of the connections below: it goes before the variables
    // they use, so that nothing the worker sends later reaches them.
    QObject recorder;
    // Releases the test thread, then keeps the worker's thread inside the request until
    // closeSession, called by the test thread, turns transfers off.
    auto hold = [&] {
        // Keep the request going until the close routine has begun.
        if (held)
            return;
        held = true;
        running.release();
        // Polls every millisecond; the flag is read in the worker's thread while closeSession runs
        // in the test thread.
        while (worker->isTransferEnabled())
            QThread::msleep(1);
    };
    connect(
        worker, &SftpWorker::sendProgress, &recorder,
        [&](int percent) {
            {
                QMutexLocker lock(&mutex);
                trace << QStringLiteral("progress %1").arg(percent);
            }
            // The first value resets the bar; the second follows the first chunk.
            if (isDownload && ++progressCount == 2)
                hold();
        },
        Qt::DirectConnection);
    connect(
        worker, &SftpWorker::sendStatus, &recorder,
        [&](const QString& text) {
            {
                QMutexLocker lock(&mutex);
                trace << QStringLiteral("status ") + text;
            }
            // For a listing, the hold comes at the status that starts opening the directory.
            if (!isDownload && text == QLatin1String("Opening directory.."))
                hold();
        },
        Qt::DirectConnection);
    connect(
        worker, &SftpWorker::filesListReceived, &recorder,
        [&](const QList<FtpFile>& files) {
            QMutexLocker lock(&mutex);
            trace << QStringLiteral("listing ") + namesOf(files).join(QLatin1Char(','));
        },
        Qt::DirectConnection);
    connect(
        worker, &SftpWorker::fileDownloaded, &recorder,
        [&] {
            QMutexLocker lock(&mutex);
            trace << QStringLiteral("downloaded");
        },
        Qt::DirectConnection);

    const QString dest = localPath(QStringLiteral("big.bin"));
    if (isDownload)
        harness->download(QStringLiteral("big.bin"), dest, false);
    else
        harness->changeDir(QStringLiteral(".."));
    connect(
        worker, &SftpWorker::sessionClosed, &recorder,
        [&] {
            QMutexLocker lock(&mutex);
            trace << QStringLiteral("closed");
        },
        Qt::DirectConnection);

    QVERIFY(running.tryAcquire(1, 60000));
    // Called from the test thread while the worker is held; the session already counts as
    // disconnected when the call returns.
    worker->closeSession();
    QVERIFY(!worker->isConnected());
    QVERIFY(harness->waitFor([&] {
        QMutexLocker lock(&mutex);
        return trace.contains(QStringLiteral("closed"));
    }));

    QStringList expectedEnd;
    if (isDownload) {
        // Stopped before the next chunk and not reported as downloaded.
        expectedEnd = QStringList{"progress 0", "status ", "closed"};
        const QByteArray partial = contentOf(dest);
        // Exactly one chunk: the hold came after the first chunk was written, and no further chunk
        // was read.
        QCOMPARE(partial.size(), SftpWorker::kChunkSize);
        QVERIFY(partial == contentOf(m_server.homeDir() + "/upload/Firmwares/big.bin")
                               .left(SftpWorker::kChunkSize));
    } else {
        // The listing ran to its end on the live session.
        expectedEnd = QStringList{"listing ..,Firmwares,Settings,readme.txt", "status ", "closed"};
    }
    // The trace is read under the mutex, since the worker's thread wrote it; its last entries must
    // end with progress reset, empty status and the close.
    QMutexLocker lock(&mutex);
    QVERIFY(!trace.contains(QStringLiteral("downloaded")));
    QCOMPARE(trace.mid(trace.size() - expectedEnd.size()), expectedEnd);
}

void TestSftpWorker::closeSkipsQueuedDownload_data() {
    QTest::addColumn<bool>("existing"); // the second destination is a file the user had
    QTest::newRow("existing destination") << true;
    QTest::newRow("new destination") << false;
}

void TestSftpWorker::closeSkipsQueuedDownload() {
    QFETCH(bool, existing);
    auto harness = trustedHarness();
    QVERIFY(loginTrusted(*harness));
    SftpWorker* worker = harness->worker();
    // Hold the first download after its first chunk until the close has
    // begun; the second is queued behind it.
    QSemaphore running;
    int progressCount = 0;
    QObject recorder; // goes first: nothing sent later reaches the variables above
    connect(
        worker, &SftpWorker::sendProgress, &recorder,
        [&](int) {
            // The second value follows the first chunk of big.bin; fw.obf is still queued at that
            // point.
            if (++progressCount != 2)
                return;
            running.release();
            while (worker->isTransferEnabled())
                QThread::msleep(1);
        },
        Qt::DirectConnection);
    const QString second = localPath(QStringLiteral("second.obf"));
    const QByteArray own = "the user's own file\n";
    if (existing)
        QVERIFY(put(second, own));

    // Queued in order, so the fw.obf download can only start after big.bin ends, and by then the
    // close has begun.
    harness->download(QStringLiteral("big.bin"), localPath(QStringLiteral("big.bin")), false);
    harness->download(QStringLiteral("fw.obf"), second, false);
    QVERIFY(running.tryAcquire(1, 60000));
    worker->closeSession();
    harness->sync(); // both downloads and the close have run

    QCOMPARE(harness->downloads, QList<bool>());
    // The second download never started: its destination is as it was.
    QCOMPARE(QFileInfo::exists(second), existing);
    // An existing destination keeps its bytes: the skipped download neither opened nor truncated
    // it.
    if (existing)
        QCOMPARE(contentOf(second), own);
}

// Runs under a QCoreApplication: the worker and harness need an event loop but no widgets.
QTEST_GUILESS_MAIN(TestSftpWorker)
#include "tst_sftpworker.moc"
