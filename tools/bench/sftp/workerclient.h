#pragma once

#include "sftpworker.h"

#include <QString>
#include <QThread>

// Drives one SftpWorker in its own thread, as the file-server window does,
// and times a login and a download.
class WorkerClient {
public:
    explicit WorkerClient(const QString& knownHostsFile);
    ~WorkerClient();

    struct Timing {
        bool ok = false;
        QString error;
        qint64 loginNs = 0;
        qint64 transferNs = 0;
    };
    // Logs in, downloads `name` from the start directory to `dest`, logs out.
    Timing fetch(const QString& login, const QString& password, const QString& name,
                 const QString& dest);

private:
    QThread m_thread;
    SftpWorker* m_worker;
};
