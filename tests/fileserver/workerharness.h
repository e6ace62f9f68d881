#pragma once

#include "ftpfile.h"
#include "sftpworker.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>

// One SftpWorker in a thread of its own, as the file-server window runs it,
// and a record of every signal it sends. The record is filled by queued
// calls in the test's thread, in the order the worker sent them.
class WorkerHarness : public QObject {
    Q_OBJECT
public:
    explicit WorkerHarness(const QString& knownHostsFile);
    ~WorkerHarness() override;

    SftpWorker* worker() const { return m_worker; }

    // Queued requests, as the window makes them.
    void login(const QString& addr, const QString& password);
    void changeDir(const QString& path);
    void download(const QString& path, const QString& dest, bool temp);

    // Waits until the worker has handled every request made so far and the
    // signals it sent have been recorded.
    void sync();
    // Waits for the end of a login: connected, refused or stopped. A hang
    // guard, not a time limit on the worker.
    bool waitForLoginEnd();
    bool waitFor(const std::function<bool()>& condition);
    void clear();

    QStringList events; // signal names in arrival order
    QStringList statuses;
    QStringList errors;
    QList<int> progress;
    QList<QList<FtpFile>> listings;
    QStringList connections;
    QList<bool> downloads;
    int denied = 0;
    int stopped = 0;

private slots:
    void onListing(QList<FtpFile> files);

private:
    QThread m_thread;
    SftpWorker* m_worker;
    int m_loginEnds = 0;
    int m_seenLoginEnds = 0;
};

QStringList namesOf(const QList<FtpFile>& files);
