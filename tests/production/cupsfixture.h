#pragma once

#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private print scheduler for tests: its own cupsd in the foreground with
// its configuration, cache, spool and logs in a temporary folder, reachable
// only through a Unix socket in that folder, and one queue that turns every
// job into a PDF file in the same folder (the cups-pdf backend).
//
// start() points CUPS_SERVER at the private socket; call it before anything in
// the process talks to the print system, since libcups and Qt's print support
// keep the first server they see. The scheduler and everything it started are
// stopped by stop() or the destructor.
//
// The PDF backend takes its settings (output folder, spool, log) only from
// /etc/cups: the queue's device "cups-pdf:/orvo-test-NAME" makes it read
// cups-pdf-orvo-test-NAME.conf there, which the fixture writes for the time
// it runs; the next start removes what a killed run left behind.
//
// The scheduler runs its filters as the lp user and the PDF backend needs
// root, so the fixture runs only as root (see unavailableReason()).
class CupsFixture {
public:
    CupsFixture();
    ~CupsFixture();
    CupsFixture(const CupsFixture&) = delete;
    CupsFixture& operator=(const CupsFixture&) = delete;

    // Why the fixture cannot run in this process; empty when it can.
    static QString unavailableReason();

    // Starts the scheduler and adds the PDF queue; false with errorString()
    // telling why.
    bool start();
    void stop();
    QString errorString() const { return m_error; }

    // The PDF queue's name.
    QString printerName() const { return QStringLiteral("orvo-labels"); }
    // The scheduler's socket, as CUPS_SERVER names it.
    QString socketPath() const;
    // The folder the finished PDF files appear in.
    QString pdfFolder() const;

    // Waits until `count` PDF files not returned before are complete, or the
    // time is up, and returns the new ones in job order (fewer on time-out).
    QStringList waitForPdfs(int count, int timeoutMs);
    // The complete PDF files not returned before, without waiting.
    QStringList newPdfs();
    // Every job the scheduler has accepted since it started, finished or not.
    int jobCount();
    // The scheduler's and the PDF backend's error lines, for failure messages.
    QString logTail() const;

private:
    bool fail(const QString& error);
    bool writeConfiguration();
    bool waitForSocket(int timeoutMs);
    bool runTool(const QString& program, const QStringList& arguments,
                 QByteArray* output = nullptr);
    QString path(const QString& name) const;

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    qint64 m_cupsdSession = 0;
    QString m_backendConfig;
    QSet<QString> m_seen;
    QString m_error;
};
