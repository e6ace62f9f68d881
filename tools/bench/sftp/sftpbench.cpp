// orvo-sftp-bench: downloads one file over 127.0.0.1 with the SFTP worker and
// with OpenSSH's sftp client from the same private sshd, in the same run, and
// prints both throughputs and their ratio.
#include "testsshserver.h"
#include "workerclient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The size option is given in MiB and multiplied by this; throughputs are divided back by it.
constexpr qint64 kMiB = 1024 * 1024;
// Ten minutes bounds one sftp client download, so a stuck login cannot hang the benchmark.
constexpr int kSftpTimeoutMs = 10 * 60 * 1000;

// Hashes the whole file by streaming it through QCryptographicHash. Returns an empty array if the
// file cannot be opened or read.
QByteArray digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// Refills a 1 MiB block with fresh random words on each pass, so the file has no repeats. qMin
// trims the last write. For example, 2.5 MiB gives writes of 1, 1 and 0.5 MiB. Returns false on
// the first failed open or write.
bool writeRandomFile(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(kMiB, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += block.size()) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()),
                                              block.size() / sizeof(quint32));
        if (file.write(block.constData(), qMin<qint64>(block.size(), size - written)) < 0)
            return false;
    }
    return true;
}

// Takes the list by value so sorting leaves the caller's list intact. An odd count returns the
// middle value, as in {3, 1, 2} giving 2. An even count averages the two middle values, as in {1,
// 4} giving 2.5.
double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle)
                             : (values.at(middle - 1) + values.at(middle)) / 2.0;
}

// Returns 0 for a zero or negative time instead of dividing by it.
double mibPerSecond(qint64 bytes, double seconds) {
    return seconds > 0 ? double(bytes) / double(kMiB) / seconds : 0.0;
}

// One "get" with OpenSSH's client in batch mode, logging in with a key.
// Returns the wall time in seconds, or a negative value.
double runSftpClient(const TestSshServer& server, const QString& key, const QString& knownHosts,
                     const QString& remote, const QString& dest, QString* error) {
    // The batch file sits beside the destination, for example worker-0.bin.batch next to
    // sftp-0.bin's neighbours. It holds one quoted get command, so paths with spaces survive.
    const QString batch = dest + QStringLiteral(".batch");
    QFile batchFile(batch);
    if (!batchFile.open(QIODevice::WriteOnly) ||
        batchFile.write(QStringLiteral("get \"%1\" \"%2\"\n").arg(remote, dest).toLocal8Bit()) <
            0) {
        *error = QStringLiteral("cannot write the batch file");
        return -1;
    }
    batchFile.close();
    // The client reads no user configuration, offers only the generated key, and trusts only the
    // host line written to knownHosts. Because StrictHostKeyChecking is yes, a host key mismatch
    // ends the run with an error instead of a prompt. The -b option makes sftp run the batch and
    // exit.
    const QStringList arguments = {QStringLiteral("-F"),
                                   QStringLiteral("/dev/null"), // not the user's configuration
                                   QStringLiteral("-i"),
                                   key,
                                   QStringLiteral("-o"),
                                   QStringLiteral("IdentitiesOnly=yes"),
                                   QStringLiteral("-o"),
                                   QStringLiteral("UserKnownHostsFile=") + knownHosts,
                                   QStringLiteral("-o"),
                                   QStringLiteral("GlobalKnownHostsFile=/dev/null"),
                                   QStringLiteral("-o"),
                                   QStringLiteral("StrictHostKeyChecking=yes"),
                                   QStringLiteral("-P"),
                                   QString::number(server.port()),
                                   QStringLiteral("-b"),
                                   batch,
                                   server.user() + QStringLiteral("@127.0.0.1")};
    QProcess sftp;
    QElapsedTimer clock;
    // The clock starts before the process is launched, so the time includes process start, key
    // exchange, login and the get.
    clock.start();
    sftp.start(QStringLiteral("sftp"), arguments);
    // A timeout, crash or non-zero exit all count as failure, and the client's stderr becomes the
    // error text.
    if (!sftp.waitForFinished(kSftpTimeoutMs) || sftp.exitStatus() != QProcess::NormalExit ||
        sftp.exitCode() != 0) {
        *error =
            QStringLiteral("sftp failed: ") + QString::fromLocal8Bit(sftp.readAllStandardError());
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvo-sftp-bench"));
    // One debug line per chunk would be timed along with the transfer.
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.fileserver*.debug=false"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Download throughput of the SFTP worker against OpenSSH's sftp client."));
    parser.addHelpOption();
    const QCommandLineOption sizeOption(QStringLiteral("size-mib"),
                                        QStringLiteral("File size in MiB (default 64)."),
                                        QStringLiteral("n"), QStringLiteral("64"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Downloads per client (default 3)."),
                                        QStringLiteral("n"), QStringLiteral("3"));
    parser.addOption(sizeOption);
    parser.addOption(runsOption);
    parser.process(app);
    // toLongLong and toInt return 0 on text that is not a number, so bad input falls into the
    // positivity check below. Setup errors exit with 2, and failures during the runs exit with 1.
    const qint64 size = parser.value(sizeOption).toLongLong() * kMiB;
    const int runs = parser.value(runsOption).toInt();
    if (size <= 0 || runs <= 0) {
        std::fprintf(stderr, "size and runs must be positive\n");
        return 2;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("sftp")).isEmpty()) {
        std::fprintf(stderr, "sftp not found (package openssh-client)\n");
        return 2;
    }

    QTemporaryDir work;
    QString error;
    const QString clientKey = work.filePath(QStringLiteral("client_key"));
    // The private key is written to clientKey and its public line is returned. An empty result
    // means generation failed and error was set.
    const QString clientPublic =
        TestSshServer::generateKey(QStringLiteral("ed25519"), clientKey, &error);
    if (clientPublic.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    TestSshServer server;
    server.setAuthorizedKey(clientPublic);
    if (!server.start()) {
        std::fprintf(stderr, "cannot start sshd: %s\n", qPrintable(server.errorString()));
        return 2;
    }
    // The file lives under the server's home. The worker asks for it by bare name, while the sftp
    // batch uses the path relative to the login directory.
    const QString remoteDir = server.homeDir() + QStringLiteral("/upload/Firmwares");
    const QString source = remoteDir + QStringLiteral("/bench.bin");
    if (!QDir().mkpath(remoteDir) || !writeRandomFile(source, size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
        return 2;
    }
    // Every downloaded copy is compared against this digest of the served file.
    const QByteArray expected = digestOf(source);
    const QString knownHosts = work.filePath(QStringLiteral("known_hosts"));
    // Both clients check the server against this single line, so the sftp client never has to
    // learn a host key.
    QFile knownHostsFile(knownHosts);
    if (!knownHostsFile.open(QIODevice::WriteOnly) ||
        knownHostsFile.write(server.knownHostsLine().toLatin1()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(knownHosts));
        return 2;
    }
    knownHostsFile.close();

    QList<double> workerTransfer, workerTotal, client;
    // One worker serves every run, so only the first fetch meets a fresh worker.
    WorkerClient worker(knownHosts);
    for (int run = 0; run < runs; ++run) {
        // Alternate the order so that neither always runs on a warm cache.
        for (int turn = 0; turn < 2; ++turn) {
            // Run 0 gives worker then sftp, and run 1 gives sftp then worker. Each client
            // therefore goes first in half of the runs when runs is even.
            const bool workerTurn = (turn == 0) == (run % 2 == 0);
            const QString dest = work.filePath(
                QStringLiteral("%1-%2.bin").arg(workerTurn ? "worker" : "sftp").arg(run));
            if (workerTurn) {
                // The worker logs in with the server's password, whereas the sftp client uses the
                // key.
                const WorkerClient::Timing timing = worker.fetch(
                    server.loginString(), server.password(), QStringLiteral("bench.bin"), dest);
                if (!timing.ok) {
                    std::fprintf(stderr, "worker failed: %s\n", qPrintable(timing.error));
                    return 1;
                }
                workerTransfer << double(timing.transferNs) / 1e9;
                // Transfer time alone is kept apart from login plus transfer. Only the latter is
                // compared with the sftp client, whose time includes its own login.
                workerTotal << double(timing.loginNs + timing.transferNs) / 1e9;
            } else {
                const double seconds =
                    runSftpClient(server, clientKey, knownHosts,
                                  QStringLiteral("upload/Firmwares/bench.bin"), dest, &error);
                if (seconds < 0) {
                    std::fprintf(stderr, "%s\n", qPrintable(error));
                    return 1;
                }
                client << seconds;
            }
            if (digestOf(dest) != expected) {
                std::fprintf(stderr, "%s differs from the served file\n", qPrintable(dest));
                return 1;
            }
            // Each copy is removed once checked, so the runs never hold more than one downloaded
            // file at a time.
            QFile::remove(dest);
        }
    }

    const double transfer = median(workerTransfer);
    const double total = median(workerTotal);
    const double sftp = median(client);
    std::printf("%lld MiB over 127.0.0.1, %d runs each, medians; files checked by SHA-256\n",
                size / kMiB, runs);
    std::printf("  worker, transfer only         %7.3f s  %8.1f MiB/s\n", transfer,
                mibPerSecond(size, transfer));
    std::printf("  worker, login and transfer    %7.3f s  %8.1f MiB/s\n", total,
                mibPerSecond(size, total));
    std::printf("  OpenSSH sftp, login and get   %7.3f s  %8.1f MiB/s\n", sftp,
                mibPerSecond(size, sftp));
    // Time of sftp divided by the worker's total time equals the worker's throughput over the
    // client's. For example, 2.0 s against 1.6 s prints 1.25, meaning the worker is faster.
    std::printf("  ratio worker / sftp (login and transfer): %.2f\n", sftp / total);
    return 0;
}
