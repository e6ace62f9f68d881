/*
 * Runs a private CUPS scheduler for tests that need to print. start writes a configuration into a
 * fresh temporary folder and launches cupsd in its own session, listening only on a Unix socket.
 * It then waits until that socket accepts connections and adds one queue backed by the cups-pdf
 * backend. A post-processing script moves each finished PDF into pdf/, where newPdfs and
 * waitForPdfs collect files in job order and use m_seen to remember what they already returned.
 * stop, also called by the destructor, ends cupsd and anything left in its session, and removes
 * this run's backend settings file from /etc/cups; leftovers from runs killed earlier are cleared
 * by removeStaleRuns.
 */
#include "cupsfixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// System locations the fixture depends on; start fails before writing anything if any of them is
// missing.
const char kCupsd[] = "/usr/sbin/cupsd";
const char kLpadmin[] = "/usr/sbin/lpadmin";
const char kLpstat[] = "/usr/bin/lpstat";
const char kPdfBackend[] = "/usr/lib/cups/backend/cups-pdf";
const char kPdfPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
// The PDF backend reads its settings only from this folder: cups-pdf.conf, or
// cups-pdf-NAME.conf for a queue whose device is "cups-pdf:/NAME".
const char kBackendConfigFolder[] = "/etc/cups";
// Prefix of the backend settings files and device names this fixture creates; removeStaleRuns only
// looks at files that carry it.
const char kInstancePrefix[] = "orvo-test-";
// Prefix of the temporary folder name; a stale folder is deleted only if its name starts with it.
const char kFolderPrefix[] = "orvo-cups-";

// Start-up and tool runs only: generous bounds so that a broken scheduler
// cannot hang a run.
constexpr int kStartupMs = 20000;
constexpr int kToolMs = 20000;
// How long stop waits for cupsd to exit after SIGTERM before killing it.
constexpr int kStopMs = 10000;
// Sleep between two checks of the socket or the PDF folder.
constexpr int kPollMs = 5;

// Truncates the file and writes the whole content; a short write also counts as failure, and the
// reason goes into *error, which must not be null.
bool writeFile(const QString& path, const QByteArray& content, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Every process of a session, by its /proc entry.
QList<pid_t> sessionMembers(qint64 session) {
    QList<pid_t> members;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process that exits between the listing and this open is skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid pgrp session ...; comm may hold spaces.
        const QByteArray line = stat.readAll();
        // The fields start after the last ')' and the space after it, whatever the command name
        // holds. For "123 (a b) S 1 123 123 ..." the split starts at "S", so fields[3] is the
        // session, 123.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 3 && fields.at(3).toLongLong() == session)
            members.append(pid);
    }
    return members;
}

// The job number cups-pdf puts at the end of the file name ("...-job_12.pdf").
int jobNumber(const QString& fileName) {
    // The pattern is static so it is compiled once; a name without the suffix gives -1, which
    // makes such files sort first in newPdfs.
    static const QRegularExpression pattern(QStringLiteral("job_(\\d+)\\.pdf$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Whether a private scheduler's folder is still in use: the process that
// made it (named in its "owner" file) still runs.
bool folderInUse(const QString& root) {
    // Without an owner file there is no live owner, so the folder counts as free; an empty file
    // counts as free too.
    QFile owner(root + QStringLiteral("/owner"));
    if (!owner.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = owner.readAll().trimmed();
    return !pid.isEmpty() && QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid));
}

// What runs killed before they could clean up left behind: the backend's
// settings in the shared folder, and the private folder.
void removeStaleRuns() {
    // Each leftover settings file has an Out line of the form <root>/partial, so the parent of
    // that path is the private root: "Out /tmp/orvo-cups-X/partial" gives /tmp/orvo-cups-X.
    const QDir folder(QString::fromLatin1(kBackendConfigFolder));
    const QStringList names = folder.entryList(
        {QStringLiteral("cups-pdf-%1*.conf").arg(QLatin1String(kInstancePrefix))}, QDir::Files);
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        for (const QByteArray& line : lines) {
            if (!line.startsWith("Out "))
                continue;
            const QString root = QFileInfo(QString::fromLocal8Bit(line.mid(4))).path();
            // A root whose owner still runs belongs to another live fixture, so both its folder
            // and its settings file are left alone.
            if (folderInUse(root))
                continue;
            // Only a folder whose name has the fixture's prefix is deleted, but the settings file
            // is removed either way.
            if (QFileInfo(root).fileName().startsWith(QLatin1String(kFolderPrefix)))
                QDir(root).removeRecursively();
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace

CupsFixture::CupsFixture()
    : m_dir(QDir::tempPath() + QLatin1Char('/') + QLatin1String(kFolderPrefix) +
            QStringLiteral("XXXXXX")) {}

// Stopping in the destructor keeps an early test exit from leaving cupsd and the backend settings
// file behind.
CupsFixture::~CupsFixture() {
    stop();
}

// An empty result means the fixture can run; otherwise start reports this text as its error.
QString CupsFixture::unavailableReason() {
    if (::geteuid() != 0)
        return QStringLiteral("the private print scheduler needs root: cupsd drops to the lp "
                              "user for its filters and the cups-pdf backend runs as root");
    return {};
}

QString CupsFixture::path(const QString& name) const {
    return m_dir.filePath(name);
}

// The socket is also passed to each tool with -h and exported as CUPS_SERVER.
QString CupsFixture::socketPath() const {
    return path(QStringLiteral("cups.sock"));
}

QString CupsFixture::pdfFolder() const {
    return path(QStringLiteral("pdf"));
}

// Records the error and returns false, so a failing step can end with return fail(...) and the
// caller reads the reason from m_error.
bool CupsFixture::fail(const QString& error) {
    m_error = error;
    return false;
}

bool CupsFixture::writeConfiguration() {
    if (!m_dir.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(m_dir.errorString()));
    // The scheduler's filters run as lp and must reach the spool below.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    // partial/ is where cups-pdf writes a PDF first, and pdf/ only receives it once the backend is
    // done.
    const QStringList folders = {"conf", "cache",         "state",       "spool",   "spool/tmp",
                                 "log",  "backend-spool", "backend-log", "partial", "pdf"};
    for (const QString& folder : folders)
        if (!QDir().mkpath(path(folder)))
            return fail(QStringLiteral("cannot create %1").arg(path(folder)));
    // sun_path has a fixed size and needs room for the ending zero, so a path of that size or
    // longer cannot be bound. waitForSocket relies on this bound when it copies the name.
    if (socketPath().toLocal8Bit().size() >= int(sizeof(sockaddr_un::sun_path)))
        return fail(QStringLiteral("the socket path %1 is too long").arg(socketPath()));

    // No TCP port: the scheduler listens on its socket only, lets anyone on it
    // do anything, and drops a job its queue cannot print.
    const QByteArray cupsd = QStringLiteral(R"(LogLevel warn
Listen %1
Browsing No
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
)")
                                 .arg(socketPath())
                                 .toLocal8Bit();
    // Each server-side path points into the private folder, so none of the system's own scheduler
    // folders are read or written.
    const QByteArray files = QStringLiteral(R"(ServerRoot %1/conf
CacheDir %1/cache
StateDir %1/state
RequestRoot %1/spool
TempDir %1/spool/tmp
ErrorLog %1/log/error_log
AccessLog %1/log/access_log
PageLog %1/log/page_log
User lp
Group lp
SystemGroup root
)")
                                 .arg(m_dir.path())
                                 .toLocal8Bit();
    // cups-pdf writes the PDF where "Out" says and only then runs the
    // post-processing command; moving the file from there into pdf/ makes
    // every file in pdf/ a complete one. "Label 2" puts the job number into
    // every file name.
    const QByteArray backend = QStringLiteral(R"(Out %1/partial
AnonDirName %1/partial
Spool %1/backend-spool
Log %1/backend-log
LogType 1
Label 2
Grp root
PostProcessing %1/finish.sh
)")
                                   .arg(m_dir.path())
                                   .toLocal8Bit();
    // The script moves the file given as its first argument into pdf/; exec replaces the shell, so
    // the exit status is that of mv.
    const QByteArray move =
        QStringLiteral("#!/bin/sh\nexec mv \"$1\" '%1/'\n").arg(pdfFolder()).toLocal8Bit();

    QString error;
    // The owner file holds this process's pid, so removeStaleRuns in a later run can tell whether
    // this folder is still in use.
    if (!writeFile(path(QStringLiteral("owner")), QByteArray::number(::getpid()), &error) ||
        !writeFile(path(QStringLiteral("conf/cupsd.conf")), cupsd, &error) ||
        !writeFile(path(QStringLiteral("conf/cups-files.conf")), files, &error) ||
        !writeFile(path(QStringLiteral("finish.sh")), move, &error))
        return fail(error);
    QFile::setPermissions(path(QStringLiteral("finish.sh")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther);

    // Stale runs are cleared before this run's settings file exists, so the new file cannot be
    // taken for a leftover.
    removeStaleRuns();
    // The last '-' separated part of the temporary folder name makes the file unique. For
    // /tmp/orvo-cups-Ab12Cd it is cups-pdf-orvo-test-Ab12Cd.conf, which matches the device
    // cups-pdf:/orvo-test-Ab12Cd that start creates.
    m_backendConfig = QStringLiteral("%1/cups-pdf-%2%3.conf")
                          .arg(QLatin1String(kBackendConfigFolder), QLatin1String(kInstancePrefix),
                               QFileInfo(m_dir.path()).fileName().section('-', -1));
    // On failure the name is cleared, so stop does not try to remove a file this run never wrote.
    if (!writeFile(m_backendConfig, backend, &error)) {
        m_backendConfig.clear();
        return fail(error);
    }
    return true;
}

// The probe socket is closed at once whether or not the connect worked; a connect that succeeds
// shows that cupsd accepts on the socket.
bool CupsFixture::waitForSocket(int timeoutMs) {
    const QByteArray name = socketPath().toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name is copied without its ending zero; the zeroed address supplies it, and the length
    // check in writeConfiguration keeps the copy inside sun_path.
    std::copy(name.begin(), name.end(), address.sun_path);
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A scheduler that has exited will never listen, so the wait ends at once instead of
        // running out the timeout.
        if (m_cupsd.state() == QProcess::NotRunning)
            return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected =
            fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        if (connected)
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

// Runs a tool to completion with stdout and stderr merged. output receives the text even when the
// exit code is non-zero, and that text also goes into the error.
bool CupsFixture::runTool(const QString& program, const QStringList& arguments,
                          QByteArray* output) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(kToolMs)) {
        tool.kill();
        // Waits after the kill, so the tool has ended before the error is returned.
        tool.waitForFinished();
        return fail(QStringLiteral("%1 did not finish").arg(program));
    }
    const QByteArray text = tool.readAll();
    if (output)
        *output = text;
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return fail(QStringLiteral("%1 %2 failed: %3")
                        .arg(program, arguments.join(' '), QString::fromLocal8Bit(text).trimmed()));
    return true;
}

bool CupsFixture::start() {
    // Before anything in this process asks the print system for its server.
    qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
    // CUPS_SERVER is set before any check, so it stays set even when start then fails.
    m_error.clear();
    const QString reason = unavailableReason();
    if (!reason.isEmpty())
        return fail(reason);
    for (const char* file : {kCupsd, kLpadmin, kLpstat, kPdfBackend, kPdfPpd})
        if (!QFileInfo::exists(QString::fromLatin1(file)))
            return fail(QStringLiteral("%1 is missing (scripts/install-deps.sh installs it)")
                            .arg(QLatin1String(file)));
    if (!writeConfiguration())
        return false;

    // The merged output is read back only when the socket never comes up, to explain the failure.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // Its own session, so that every filter and backend it starts can be
    // found and ended with it; it ends with this process, too.
    m_cupsd.setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    // -f keeps cupsd in the foreground so the QProcess tracks it; -c and -s name the two
    // configuration files written above.
    m_cupsd.start(QString::fromLatin1(kCupsd),
                  {QStringLiteral("-f"), QStringLiteral("-c"),
                   path(QStringLiteral("conf/cupsd.conf")), QStringLiteral("-s"),
                   path(QStringLiteral("conf/cups-files.conf"))});
    if (!m_cupsd.waitForStarted(kStartupMs))
        return fail(QStringLiteral("cupsd did not start: %1").arg(m_cupsd.errorString()));
    // cupsd called setsid in the child, so its pid is also its session id, which stop uses to find
    // what it started.
    m_cupsdSession = m_cupsd.processId();
    if (!waitForSocket(kStartupMs)) {
        // The output is read before stop ends the process.
        const QString output = QString::fromLocal8Bit(m_cupsd.readAll()).trimmed();
        stop();
        return fail(QStringLiteral("cupsd is not listening on %1: %2 %3")
                        .arg(socketPath(), output, logTail()));
    }

    const QString device = QStringLiteral("cups-pdf:/%1%2")
                               .arg(QLatin1String(kInstancePrefix),
                                    QFileInfo(m_dir.path()).fileName().section('-', -1));
    // -E enables the new queue and lets it accept jobs, and -P gives it the PPD for the PDF
    // backend.
    if (!runTool(QString::fromLatin1(kLpadmin),
                 {QStringLiteral("-h"), socketPath(), QStringLiteral("-p"), printerName(),
                  QStringLiteral("-E"), QStringLiteral("-v"), device, QStringLiteral("-P"),
                  QString::fromLatin1(kPdfPpd)})) {
        stop();
        return false;
    }
    return true;
}

// Each part first checks whether there is anything left to end or remove, so a second call, as
// from the destructor after a failed start, does nothing.
void CupsFixture::stop() {
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(kStopMs)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }
    // Whatever cupsd left behind: a filter or ghostscript in the middle of a job.
    if (m_cupsdSession > 0) {
        // Anything still in the session after cupsd has gone gets SIGKILL, and the session id is
        // then cleared.
        for (const pid_t pid : sessionMembers(m_cupsdSession))
            ::kill(pid, SIGKILL);
        m_cupsdSession = 0;
    }
    if (!m_backendConfig.isEmpty()) {
        QFile::remove(m_backendConfig);
        m_backendConfig.clear();
    }
}

// Returns only files not yet returned, sorted by the job number in their names, and marks them as
// seen so the next call skips them.
QStringList CupsFixture::newPdfs() {
    QStringList found;
    const QStringList names = QDir(pdfFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QString& name : names) {
        const QString file = QDir(pdfFolder()).filePath(name);
        if (!m_seen.contains(file))
            found.append(file);
    }
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return jobNumber(a) < jobNumber(b); });
    for (const QString& file : found)
        m_seen.insert(file);
    return found;
}

// Counts unseen files without marking them and hands over to newPdfs once count have appeared or
// the deadline has passed. After a timeout the caller can get fewer than count and must check the
// size.
QStringList CupsFixture::waitForPdfs(int count, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    const QDir folder(pdfFolder());
    for (;;) {
        int fresh = 0;
        const QStringList names = folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString& name : names)
            if (!m_seen.contains(folder.filePath(name)))
                ++fresh;
        if (fresh >= count || deadline.hasExpired())
            return newPdfs();
        QThread::msleep(kPollMs);
    }
}

// With -W all, lpstat lists jobs in any state, finished ones included, one per line, so the line
// count is the number of jobs; -1 means lpstat failed.
int CupsFixture::jobCount() {
    QByteArray output;
    if (!runTool(QString::fromLatin1(kLpstat),
                 {QStringLiteral("-h"), socketPath(), QStringLiteral("-W"), QStringLiteral("all"),
                  QStringLiteral("-o")},
                 &output))
        return -1;
    return int(output.count('\n'));
}

QString CupsFixture::logTail() const {
    QStringList logs = {path(QStringLiteral("log/error_log"))};
    const QDir backendLogs(path(QStringLiteral("backend-log")));
    for (const QString& name : backendLogs.entryList(QDir::Files))
        logs.append(backendLogs.filePath(name));
    QStringList lines;
    for (const QString& log : logs) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - 20)).join('\n');
}
