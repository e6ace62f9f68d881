// The file-server window against a real OpenSSH server on 127.0.0.1, under
// the offscreen platform: login, browsing, saving, fetching for the device,
// closing, and the hand-over of fetched files to the main window's side.
#include "fileserverlauncher.h"
#include "knownhostsfile.h"
#include "messagepresenter.h"
#include "sftpdialog.h"
#include "sftpfilesmodel.h"
#include "sftpworker.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testsshserver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Only a guard against a hang, never a limit on how fast anything must be.
constexpr int kHangGuardMs = 60000;
constexpr qint64 kBigSize = 5 * 1024 * 1024;

// The tree the account sees:
//   escape.obf, upload/readme.txt, upload/Settings/, upload/Firmwares/ with
//   fw.obf, settings.osf, big.obf (5 MiB), readme.txt, .hidden and old/.
bool populate(const QString& home) {
    QDir dir(home);
    if (!dir.mkpath(QStringLiteral("upload/Firmwares/old")) ||
        !dir.mkpath(QStringLiteral("upload/Settings")))
        return false;
    const QString fw = home + QStringLiteral("/upload/Firmwares/");
    return put(home + QStringLiteral("/escape.obf"), patternBytes(700, 9)) &&
           put(home + QStringLiteral("/upload/readme.txt"), "read me\n") &&
           put(fw + QStringLiteral("fw.obf"), patternBytes(40000, 1)) &&
           put(fw + QStringLiteral("settings.osf"), patternBytes(300, 2)) &&
           put(fw + QStringLiteral("big.obf"), patternBytes(kBigSize, 3)) &&
           put(fw + QStringLiteral("readme.txt"), "firmware notes\n") &&
           put(fw + QStringLiteral(".hidden"), "hidden\n");
}

const QStringList kStartNames = {"..", "old", "big.obf", "fw.obf", "readme.txt", "settings.osf"};

QString workerText(const char* text) {
    return QCoreApplication::translate("SftpWorker", text);
}

QString dialogText(const char* text) {
    return QCoreApplication::translate("SftpDialog", text);
}

QString launcherText(const char* text) {
    return QCoreApplication::translate("FileServerLauncher", text);
}

QTableView* viewOf(SftpDialog& dialog) {
    return dialog.findChild<QTableView*>(QStringLiteral("filesView"));
}

QPushButton* buttonOf(SftpDialog& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

QStatusBar* statusOf(SftpDialog& dialog) {
    return dialog.findChild<QStatusBar*>(QStringLiteral("statusBar"));
}

// The names as the window shows them, top to bottom.
QStringList shownNames(SftpDialog& dialog) {
    const QAbstractItemModel* model = viewOf(dialog)->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, SftpFilesModel::NameColumn).data().toString();
    return names;
}

bool waitForNames(SftpDialog& dialog, const QStringList& names) {
    return QTest::qWaitFor([&] { return shownNames(dialog) == names; }, kHangGuardMs);
}

bool selectName(SftpDialog& dialog, const QString& name) {
    const int row = int(shownNames(dialog).indexOf(name));
    if (row < 0)
        return false;
    viewOf(dialog)->selectRow(row);
    return true;
}

QStringList messagesOf(const QSignalSpy& spy) {
    QStringList texts;
    for (const QList<QVariant>& call : spy)
        texts << call.first().toString();
    return texts;
}

QStringList recordedTexts(MessagePresenter::Kind kind) {
    QStringList texts;
    for (const MessagePresenter::Shown& shown : MessagePresenter::recorded())
        if (shown.kind == kind)
            texts << shown.text;
    return texts;
}

// Closes the window's session behind its back and waits until the worker
// has: what the worker sent before has reached the window by then.
bool closeWorkerSession(SftpDialog& dialog) {
    bool closed = false;
    QObject context;
    QObject::connect(dialog.worker(), &SftpWorker::sessionClosed, &context,
                     [&closed] { closed = true; });
    dialog.worker()->closeSession();
    return QTest::qWaitFor([&closed] { return closed; }, kHangGuardMs);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// How long a stalled server is left stalled before the test ends the stall
// itself: a window that waits for the server would otherwise hang the run.
// Well under the worker's connection time-out, so that a window waiting for
// a silent server is caught before the time-out frees it.
constexpr int kStallGuardMs = 5000;

// A server that accepts connections (the system completes them) and never
// says a word.
class SilentServer {
public:
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd, 4) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { stop(); }
    quint16 port() const { return m_port; }
    // Refuses what is still waiting to be accepted: the client's wait ends.
    void stop() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// Ends a stall after kStallGuardMs from a thread of its own unless end() is
// called first; end() ends it in any case. fired() tells whether the guard
// had to: then the test's own thread did not get there in time.
class StallGuard {
public:
    explicit StallGuard(std::function<void()> release)
        : m_release(std::move(release)), m_thread([this] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::milliseconds(kStallGuardMs),
                                   [this] { return m_ended; }))
                  releaseLocked(true);
          }) {}
    ~StallGuard() { end(); }
    void end() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
            releaseLocked(false);
        }
        m_done.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool fired() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fired;
    }

private:
    void releaseLocked(bool byGuard) {
        if (m_released)
            return;
        m_released = true;
        m_fired = byGuard;
        m_release();
    }

    std::function<void()> m_release;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_ended = false;
    bool m_released = false;
    bool m_fired = false;
    std::thread m_thread; // last: it uses the members above
};

} // namespace

class TestSftpDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void loginShowsListingAndTrustsOnFirstUse();
    void browse_data();
    void browse();
    void save_data();
    void save();
    void fetchForDevice_data();
    void fetchForDevice();
    void serverNameCannotEscape();
    void closeDropsRunningFetch();
    void closeNeverWaitsForStalledServer_data();
    void closeNeverWaitsForStalledServer();
    void refusedLoginStopsAndTriesAgain();
    void handOver_data();
    void handOver();

private:
    // A window logged in with the test account, its start folder shown.
    std::unique_ptr<SftpDialog> openDialog();
    // A known-hosts file of this test that already trusts the server.
    QString trustingKnownHosts() const;
    QString serverFile(const QString& relative) const {
        return m_server.homeDir() + QLatin1Char('/') + relative;
    }

    TestSshServer m_server;
    std::unique_ptr<QTemporaryDir> m_scratch;
};

void TestSftpDialog::initTestCase() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.fileserver*.debug=false"));
    ORVO_START_SSHD(m_server);
    QVERIFY(populate(m_server.homeDir()));
    // The program's own known-hosts file lives in the data folder, which
    // main() has moved into a temporary folder of this run.
    QVERIFY(defaultKnownHostsFile().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
}

void TestSftpDialog::init() {
    MessagePresenter::recordOnly(true);
    MessagePresenter::clearRecorded();
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
}

QString TestSftpDialog::trustingKnownHosts() const {
    const QString path = m_scratch->filePath(QStringLiteral("known_hosts"));
    put(path, m_server.knownHostsLine().toLatin1());
    return path;
}

std::unique_ptr<SftpDialog> TestSftpDialog::openDialog() {
    auto dialog = std::make_unique<SftpDialog>();
    dialog->setKnownHostsFile(trustingKnownHosts());
    dialog->setAccount(m_server.loginString(), m_server.password());
    dialog->show();
    if (!waitForNames(*dialog, kStartNames))
        qWarning() << "start folder not shown:" << shownNames(*dialog)
                   << MessagePresenter::recorded().size();
    return dialog;
}

void TestSftpDialog::loginShowsListingAndTrustsOnFirstUse() {
    const QString knownHosts = defaultKnownHostsFile();
    QFile::remove(knownHosts);
    SftpDialog dialog;
    QCOMPARE(dialog.knownHostsFile(), knownHosts);
    dialog.setAccount(m_server.loginString(), m_server.password());
    QSignalSpy statuses(statusOf(dialog), &QStatusBar::messageChanged);
    dialog.show();
    QVERIFY(waitForNames(dialog, kStartNames));

    // Hidden entries are left out, "..", folders and files are in that order.
    QCOMPARE(shownNames(dialog), kStartNames);
    QCOMPARE(viewOf(dialog)->model()->index(3, SftpFilesModel::SizeColumn).data().toString(),
             SftpFilesModel::sizeText(40000));
    // The program's own file was made for the first use and holds the key now.
    const QString blob = m_server.hostPublicKey().section(QLatin1Char(' '), 1, 1);
    QVERIFY2(contentOf(knownHosts).contains(blob.toLatin1()), contentOf(knownHosts).constData());
    QCOMPARE(recordedTexts(MessagePresenter::Kind::Error),
             QStringList{workerText("The server is unknown. "
                                    "This new key will be written on disk for further usage.")});
    QVERIFY(messagesOf(statuses).contains(workerText("Authorization...")));
    QVERIFY(statusOf(dialog)->currentMessage().isEmpty());
    QVERIFY(dialog.worker()->isConnected());
    QVERIFY(!buttonOf(dialog, "retryButton")->isVisible());

    // Known now: the next login says nothing.
    dialog.close();
    MessagePresenter::clearRecorded();
    dialog.show();
    QVERIFY(waitForNames(dialog, kStartNames));
    QCOMPARE(MessagePresenter::recorded().size(), 0);
}

void TestSftpDialog::browse_data() {
    QTest::addColumn<QStringList>("steps"); // a name: select it and press Return
    QTest::addColumn<QStringList>("names");

    const QStringList upload = {"..", "Firmwares", "Settings", "readme.txt"};
    QTest::newRow("return on ..") << QStringList{".."} << upload;
    QTest::newRow("backspace") << QStringList{"<backspace>"} << upload;
    QTest::newRow("up twice") << QStringList{"..", "<backspace>"}
                              << QStringList{"..", "upload", "escape.obf"};
    QTest::newRow("into an empty folder") << QStringList{"old"} << QStringList{".."};
    QTest::newRow("into a folder and back") << QStringList{"old", "<backspace>"} << kStartNames;
    QTest::newRow("up and into another") << QStringList{"..", "Settings"} << QStringList{".."};
}

void TestSftpDialog::browse() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, names);
    auto dialog = openDialog();
    QCOMPARE(shownNames(*dialog), kStartNames);
    QTableView* view = viewOf(*dialog);
    for (const QString& step : steps) {
        const QStringList before = shownNames(*dialog);
        if (step == QLatin1String("<backspace>")) {
            QTest::keyClick(view, Qt::Key_Backspace);
        } else {
            QVERIFY2(selectName(*dialog, step), qPrintable(step));
            QTest::keyClick(view, Qt::Key_Return);
        }
        QVERIFY(QTest::qWaitFor([&] { return shownNames(*dialog) != before; }, kHangGuardMs));
    }
    QCOMPARE(shownNames(*dialog), names);
}

void TestSftpDialog::save_data() {
    QTest::addColumn<bool>("chosen");
    QTest::newRow("saved") << true;
    QTest::newRow("cancelled") << false;
}

void TestSftpDialog::save() {
    QFETCH(bool, chosen);
    auto dialog = openDialog();
    QSignalSpy statuses(statusOf(*dialog), &QStatusBar::messageChanged);
    const QString destination = m_scratch->filePath(QStringLiteral("saved.obf"));
    if (chosen)
        MessagePresenter::queueFileName(destination);
    QVERIFY(selectName(*dialog, QStringLiteral("fw.obf")));
    QPushButton* download = buttonOf(*dialog, "downloadButton");
    QVERIFY(download->isEnabled());
    QTest::mouseClick(download, Qt::LeftButton);

    const QList<MessagePresenter::Shown>& asked = MessagePresenter::recorded();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, dialogText("Save file"));
    QCOMPARE(QFileInfo(asked.first().text).fileName(), QStringLiteral("fw.obf"));

    if (!chosen) {
        // Let a download that was wrongly started have its say, then look.
        QVERIFY(closeWorkerSession(*dialog));
        QVERIFY(!messagesOf(statuses).contains(workerText("Downloading file...")));
        QVERIFY(!QFileInfo::exists(destination));
        return;
    }
    const QString done = dialogText("File saved: %1").arg(QDir::toNativeSeparators(destination));
    QVERIFY(
        QTest::qWaitFor([&] { return statusOf(*dialog)->currentMessage() == done; }, kHangGuardMs));
    QVERIFY(messagesOf(statuses).contains(workerText("Downloading file...")));
    QVERIFY(contentOf(destination) == contentOf(serverFile("upload/Firmwares/fw.obf")));
}

void TestSftpDialog::fetchForDevice_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("firmware");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("firmware") << "fw.obf" << true << dialogText("(firmware)");
    QTest::newRow("settings") << "settings.osf" << false << dialogText("(settings)");
}

void TestSftpDialog::fetchForDevice() {
    QFETCH(QString, name);
    QFETCH(bool, firmware);
    QFETCH(QString, suffix);
    auto dialog = openDialog();
    QStringList firmwarePaths;
    QStringList settingsPaths;
    QByteArray received;
    // The file is the receiver's while the signal is delivered.
    connect(dialog.get(), &SftpDialog::needUploadFirmware, this, [&](const QString& path) {
        firmwarePaths << path;
        received = contentOf(path);
    });
    connect(dialog.get(), &SftpDialog::needUploadSettings, this, [&](const QString& path) {
        settingsPaths << path;
        received = contentOf(path);
    });

    QVERIFY(selectName(*dialog, name));
    QPushButton* upload = buttonOf(*dialog, "uploadButton");
    QCOMPARE(upload->text(), dialogText("Upload file to device") + QLatin1Char(' ') + suffix);
    QVERIFY(upload->isEnabled());
    QTest::mouseClick(upload, Qt::LeftButton);
    // One fetch at a time.
    QVERIFY(!upload->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return upload->isEnabled(); }, kHangGuardMs));

    const QStringList& paths = firmware ? firmwarePaths : settingsPaths;
    QCOMPARE(paths.size(), 1);
    QCOMPARE((firmware ? settingsPaths : firmwarePaths).size(), 0);
    QVERIFY(received == contentOf(serverFile("upload/Firmwares/" + name)));
    QCOMPARE(QFileInfo(paths.first()).absolutePath(),
             QFileInfo(dialog->tempFolder()).absoluteFilePath());
    // Used, then deleted.
    QVERIFY(!QFileInfo::exists(paths.first()));
    QVERIFY(filesIn(dialog->tempFolder()).isEmpty());
    QCOMPARE(MessagePresenter::recorded().size(), 0);
}

void TestSftpDialog::serverNameCannotEscape() {
    auto dialog = openDialog();
    // A server may send any name; "../../escape.obf" read from the start
    // folder is the account's escape.obf.
    FtpFile hostile;
    hostile.name = QStringLiteral("../../escape.obf");
    hostile.type = FtpFile::Regular;
    hostile.size = 700;
    dialog->updateTable({hostile});
    QVERIFY(selectName(*dialog, hostile.name));

    // Saving proposes the last part of the name only.
    QTest::mouseClick(buttonOf(*dialog, "downloadButton"), Qt::LeftButton);
    QCOMPARE(MessagePresenter::recorded().size(), 1);
    const QFileInfo proposed(MessagePresenter::recorded().first().text);
    QCOMPARE(proposed.fileName(), QStringLiteral("escape.obf"));
    QVERIFY(!proposed.absolutePath().contains(QLatin1String("..")));

    // Fetching writes into the window's own folder, nowhere above it.
    QString fetched;
    QByteArray received;
    connect(dialog.get(), &SftpDialog::needUploadFirmware, this, [&](const QString& path) {
        fetched = path;
        received = contentOf(path);
    });
    QPushButton* upload = buttonOf(*dialog, "uploadButton");
    QVERIFY(upload->isEnabled());
    QTest::mouseClick(upload, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return upload->isEnabled(); }, kHangGuardMs));
    QCOMPARE(QFileInfo(fetched).absolutePath(), QFileInfo(dialog->tempFolder()).absoluteFilePath());
    QCOMPARE(QFileInfo(fetched).fileName(), QStringLiteral("temp_escape.obf"));
    QVERIFY(received == contentOf(serverFile("escape.obf")));
    const QDir temp(dialog->tempFolder());
    for (const QString& outside :
         {QStringLiteral("../escape.obf"), QStringLiteral("../../escape.obf"),
          QStringLiteral("../temp_escape.obf")})
        QVERIFY2(!QFileInfo::exists(temp.filePath(outside)), qPrintable(outside));
}

void TestSftpDialog::closeDropsRunningFetch() {
    auto dialog = openDialog();
    SftpWorker* worker = dialog->worker();
    const QString partial = QDir(dialog->tempFolder()).filePath(QStringLiteral("temp_big.obf"));
    // Hold the download after its first chunk until the close has begun, so
    // that the window closes with part of the file written.
    QSemaphore running;
    bool partialSeen = false;
    int progressCount = 0;
    connect(
        worker, &SftpWorker::sendProgress, worker,
        [&](int) {
            if (++progressCount != 2)
                return;
            partialSeen = QFileInfo::exists(partial);
            running.release();
            while (worker->isTransferEnabled())
                QThread::msleep(1);
        },
        Qt::DirectConnection);
    QSignalSpy handedOver(dialog.get(), &SftpDialog::needUploadFirmware);

    QVERIFY(selectName(*dialog, QStringLiteral("big.obf")));
    QTest::mouseClick(buttonOf(*dialog, "uploadButton"), Qt::LeftButton);
    QVERIFY(running.tryAcquire(1, kHangGuardMs));
    dialog->close();
    QVERIFY(partialSeen);

    QCoreApplication::processEvents();
    QCOMPARE(handedOver.size(), 0);
    QVERIFY(filesIn(dialog->tempFolder()).isEmpty());
    QCOMPARE(dialog->filesModel()->rowCount(), 0);
    QVERIFY(!worker->isConnected());
    QVERIFY(!buttonOf(*dialog, "uploadButton")->isEnabled());

    // Shown again, it logs in again.
    dialog->show();
    QVERIFY(waitForNames(*dialog, kStartNames));
}

void TestSftpDialog::closeNeverWaitsForStalledServer_data() {
    QTest::addColumn<bool>("paused");  // else a server that accepts and never answers
    QTest::addColumn<bool>("destroy"); // else the window is closed and kept
    QTest::newRow("paused SFTP server, window closed") << true << false;
    QTest::newRow("paused SFTP server, window deleted") << true << true;
    QTest::newRow("silent server, window closed") << false << false;
    QTest::newRow("silent server, window deleted") << false << true;
}

void TestSftpDialog::closeNeverWaitsForStalledServer() {
    QFETCH(bool, paused);
    QFETCH(bool, destroy);
    SilentServer silent;
    QVERIFY(silent.port() != 0);
    std::unique_ptr<SftpDialog> dialog;
    QList<qint64> stopped;
    std::function<void()> release;
    if (paused) {
        dialog = openDialog();
        QCOMPARE(shownNames(*dialog), kStartNames);
        // The session's SFTP server stops answering: the next request waits
        // for it without end.
        stopped = m_server.sftpServerPids();
        QVERIFY(!stopped.isEmpty());
        for (qint64 pid : std::as_const(stopped))
            ::kill(pid_t(pid), SIGSTOP);
        release = [stopped] {
            for (qint64 pid : stopped)
                ::kill(pid_t(pid), SIGCONT);
        };
    } else {
        dialog = std::make_unique<SftpDialog>();
        dialog->setKnownHostsFile(trustingKnownHosts());
        dialog->setAccount(
            QStringLiteral("%1@127.0.0.1:%2").arg(m_server.user()).arg(silent.port()),
            m_server.password());
        release = [&silent] { silent.stop(); };
    }
    StallGuard guard(release);
    const QString waiting =
        paused ? workerText("Opening directory..") : workerText("Authorization...");
    if (paused)
        QTest::keyClick(viewOf(*dialog), Qt::Key_Backspace);
    else
        dialog->show();
    QVERIFY(QTest::qWaitFor([&] { return statusOf(*dialog)->currentMessage() == waiting; },
                            kHangGuardMs));
    SftpWorker* worker = dialog->worker();
    const QPointer<QThread> thread = worker->thread();
    std::atomic<bool> workerDeleted{false};
    bool sessionClosed = false;
    QObject context; // goes first: nothing sent later reaches the variables above
    connect(
        worker, &QObject::destroyed, &context, [&workerDeleted] { workerDeleted = true; },
        Qt::DirectConnection);
    connect(worker, &SftpWorker::sessionClosed, &context,
            [&sessionClosed] { sessionClosed = true; });

    if (destroy)
        dialog.reset();
    else
        dialog->close();
    QVERIFY2(!guard.fired(), "the window waited for the stalled server");
    // The window's thread goes on with its events while the server is stalled.
    bool timerFired = false;
    QTimer::singleShot(0, &context, [&timerFired] { timerFired = true; });
    QVERIFY(QTest::qWaitFor([&timerFired] { return timerFired; }, kHangGuardMs));

    // The worker's request is cut off, not left waiting for the server: the
    // session is closed, or the worker and its thread are gone, while the
    // server is still stalled.
    if (destroy)
        QVERIFY(QTest::qWaitFor([&] { return workerDeleted && thread.isNull(); }, kHangGuardMs));
    else
        QVERIFY(QTest::qWaitFor([&sessionClosed] { return sessionClosed; }, kHangGuardMs));
    QVERIFY2(!guard.fired(), "the worker waited for the stalled server");
    // The failure of the cut-off request is not the user's news.
    QCOMPARE(MessagePresenter::recorded().size(), 0);
    if (paused && !destroy) {
        // The window works again at once, with a session of its own.
        dialog->show();
        QVERIFY(waitForNames(*dialog, kStartNames));
        QVERIFY(!guard.fired());
    }
    guard.end();
}

void TestSftpDialog::refusedLoginStopsAndTriesAgain() {
    SftpDialog dialog;
    dialog.setKnownHostsFile(trustingKnownHosts());
    dialog.setAccount(m_server.loginString(), QStringLiteral("not the password"));
    QSignalSpy statuses(statusOf(dialog), &QStatusBar::messageChanged);
    QPushButton* retry = buttonOf(dialog, "retryButton");
    dialog.show();
    QVERIFY(QTest::qWaitFor([&] { return retry->isVisible(); }, kHangGuardMs));
    QVERIFY(closeWorkerSession(dialog)); // nothing more on its way

    // Tried once more on its own, then stopped with a word to the user.
    QCOMPARE(messagesOf(statuses).count(workerText("Authorization...")), 2);
    QCOMPARE(statusOf(dialog)->currentMessage(),
             workerText("Wrong login or password, please try again"));
    QCOMPARE(recordedTexts(MessagePresenter::Kind::Error),
             QStringList{workerText("The server refused the login twice. "
                                    "Check the login and the password, then try again.")});
    QCOMPARE(dialog.filesModel()->rowCount(), 0);

    dialog.setAccount(m_server.loginString(), m_server.password());
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(!retry->isVisible());
    QVERIFY(waitForNames(dialog, kStartNames));
}

void TestSftpDialog::handOver_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("target");  // the main window takes this kind of file
    QTest::addColumn<bool>("accept");  // the answer to the firmware question
    QTest::addColumn<bool>("asked");   // the firmware question was asked
    QTest::addColumn<bool>("taken");   // the target got the file
    QTest::addColumn<bool>("offered"); // saving was offered (and accepted)

    QTest::newRow("firmware, update accepted") << "fw.obf" << true << true << true << true << false;
    QTest::newRow("firmware, update declined")
        << "fw.obf" << true << false << true << false << false;
    QTest::newRow("firmware, nothing to take it")
        << "fw.obf" << false << true << false << false << true;
    QTest::newRow("settings, loaded") << "settings.osf" << true << true << false << true << false;
    QTest::newRow("settings, nothing to take it")
        << "settings.osf" << false << true << false << false << true;
}

void TestSftpDialog::handOver() {
    QFETCH(QString, name);
    QFETCH(bool, target);
    QFETCH(bool, accept);
    QFETCH(bool, asked);
    QFETCH(bool, taken);
    QFETCH(bool, offered);
    const bool firmware = name.endsWith(QLatin1String(".obf"));
    const QByteArray expected = contentOf(serverFile("upload/Firmwares/" + name));
    MessagePresenter::recordOnly(true, accept ? QMessageBox::Yes : QMessageBox::No);
    const QString saved = m_scratch->filePath(QStringLiteral("kept-") + name);
    if (offered)
        MessagePresenter::queueFileName(saved);

    QWidget window;
    auto launcher = std::make_unique<FileServerLauncher>(
        &window, FileServerLauncher::Account{m_server.loginString(), m_server.password()});
    QString takenPath;
    QByteArray takenBytes;
    const auto take = [&](const QString& path) {
        takenPath = path;
        takenBytes = contentOf(path);
    };
    if (target && firmware)
        launcher->setFirmwareUpdate(take);
    if (target && !firmware)
        launcher->setSettingsLoad(take);

    SftpDialog* dialog = launcher->dialog();
    dialog->setKnownHostsFile(trustingKnownHosts());
    launcher->open();
    QVERIFY(dialog->isVisible());
    launcher->open(); // made once
    QCOMPARE(window.findChildren<SftpDialog*>().size(), 1);
    QVERIFY(waitForNames(*dialog, kStartNames));
    QVERIFY(selectName(*dialog, name));
    QPushButton* upload = buttonOf(*dialog, "uploadButton");
    QTest::mouseClick(upload, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return upload->isEnabled(); }, kHangGuardMs));

    const QStringList questions = recordedTexts(MessagePresenter::Kind::Question);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(MessagePresenter::recorded().first().title, launcherText("Firmware update"));
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QVERIFY(questions.first().contains(name));
    }
    QCOMPARE(!takenPath.isEmpty(), taken);
    if (taken) {
        QVERIFY(takenBytes == expected);
        QCOMPARE(QFileInfo(takenPath).fileName(), name);
        // The firmware update reads its file later; a settings load is over.
        QCOMPARE(QFileInfo::exists(takenPath), firmware);
    }
    const QStringList saveDialogs = recordedTexts(MessagePresenter::Kind::FileDialog);
    QCOMPARE(saveDialogs.size(), offered ? 1 : 0);
    QCOMPARE(QFileInfo::exists(saved), offered);
    if (offered) {
        QCOMPARE(QFileInfo(saveDialogs.first()).fileName(), name);
        QVERIFY(contentOf(saved) == expected);
    }
    QVERIFY(filesIn(dialog->tempFolder()).isEmpty());

    // Nothing fetched outlives the window's side.
    launcher.reset();
    if (!takenPath.isEmpty())
        QVERIFY(!QFileInfo::exists(takenPath));
}

int main(int argc, char** argv) {
    useTestEnvironment();
    // The program's data folder (and its known-hosts file) inside this run's
    // private folder: the user's own files are never touched.
    const QByteArray data = qgetenv("XDG_RUNTIME_DIR") + "/data";
    ::setenv("XDG_DATA_HOME", data.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    TestSftpDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sftpdialog.moc"
