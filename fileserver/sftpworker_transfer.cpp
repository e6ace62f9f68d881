// Directory listings and downloads.
#include "sftpworker.h"

#include "remotepath.h"
#include "sftpreadahead.h"

#include <QFile>

#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <fcntl.h>

namespace {

// Hidden entries and "." are left out; ".." and names such as "..x" stay.
bool isListed(const QString& name) {
    if (name.isEmpty())
        return false;
    return !name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1String(".."));
}

FtpFile toFtpFile(sftp_attributes attributes) {
    FtpFile file;
    file.name = QString::fromUtf8(attributes->name);
    file.size = attributes->size;
    file.permissions = attributes->permissions;
    file.type = attributes->type;
    // Version 3 servers send 32-bit times only.
    const qint64 accessed =
        attributes->atime64 ? qint64(attributes->atime64) : qint64(attributes->atime);
    file.accessed = QDateTime::fromSecsSinceEpoch(accessed);
    file.created = QDateTime::fromSecsSinceEpoch(qint64(attributes->createtime));
    file.modified = QDateTime::fromSecsSinceEpoch(qint64(attributes->mtime));
    return file;
}

// A size of 0 means unknown (no attributes, or files such as those under
// /proc that report 0 and still have content): progress then stays at 0.
int percentOf(uint64_t done, uint64_t size) {
    if (size == 0)
        return 0;
    return int(qMin<uint64_t>(100, done * 100 / size));
}

constexpr int kStopped = 1;

} // namespace

int SftpWorker::sftpListDir(ssh_session session, sftp_session sftp, const QString& dir) {
    emit sendStatus(tr("Opening directory.."));
    const QString path = resolveRemoteDir(m_currentDir, dir);
    qCDebug(lcSftp) << "opening directory" << path;

    sftp_dir handle = sftp_opendir(sftp, path.toUtf8().constData());
    if (!handle) {
        const QString reason = QString::fromUtf8(ssh_get_error(session));
        emit sendStatus(QString());
        qCWarning(lcSftp) << "Directory not opened:" << reason;
        emit errorReceived(tr("Cannot open directory %1: %2").arg(path, reason));
        return -1;
    }
    QList<FtpFile> files;
    while (sftp_attributes attributes = sftp_readdir(sftp, handle)) {
        if (attributes->name && isListed(QString::fromUtf8(attributes->name)))
            files.append(toFtpFile(attributes));
        sftp_attributes_free(attributes);
    }
    const bool complete = sftp_dir_eof(handle);
    const QString reason = QString::fromUtf8(ssh_get_error(session));
    sftp_closedir(handle);
    if (!complete) {
        // A partial listing is not shown and its directory does not become
        // the current one: later requests still resolve against the old one.
        qCWarning(lcSftp) << "Can't list directory:" << reason;
        emit sendStatus(QString());
        emit errorReceived(tr("Cannot list directory %1: %2").arg(path, reason));
        return -1;
    }
    m_currentDir = path;
    emit filesListReceived(files);
    emit sendStatus(QString());
    return 0;
}

void SftpWorker::downloadFile(QString path, QString dest, bool temp) {
    {
        const ConnectionCanceller::Request request(m_canceller);
        const QString from = remoteFilePath(m_currentDir, path);
        if (!m_sftp) {
            qCWarning(lcSftp) << "download without an SFTP session:" << path;
        } else if (!m_transferEnabled) {
            // Queued behind a download that the close routine stopped:
            // opening the destination would already empty a file the user
            // had there.
            qCDebug(lcSftp) << "download of" << from << "not started: transfers are stopped";
        } else {
            qCDebug(lcSftp) << "download" << from << "to" << dest;
            if (sftpDownload(m_ssh, m_sftp, from, dest) == 0)
                emit fileDownloaded(temp);
        }
    }
    emit downloadEnded();
}

int SftpWorker::sftpDownload(ssh_session session, sftp_session sftp, const QString& from,
                             const QString& dest) {
    emit sendStatus(tr("Downloading file..."));
    sftp_file remote = sftp_open(sftp, from.toUtf8().constData(), O_RDONLY, 0);
    if (!remote) {
        const QString reason = QString::fromUtf8(ssh_get_error(session));
        qCWarning(lcSftp) << "Can't open file for reading:" << reason;
        emit errorReceived(tr("Cannot open file:") + reason);
        emit sendStatus(QString());
        return -1;
    }
    uint64_t size = 0;
    if (sftp_attributes attributes = sftp_fstat(remote)) {
        size = attributes->size;
        sftp_attributes_free(attributes);
    } else {
        qCWarning(lcSftp) << "size unknown for" << from;
    }

    // The close routine may have run while the remote file was opened.
    if (!m_transferEnabled) {
        sftp_close(remote);
        emit sendStatus(QString());
        return kStopped;
    }
    QFile local(dest);
    if (!local.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCDebug(lcSftp) << "Could not open file for writing" << dest;
        sftp_close(remote);
        emit errorReceived(tr("Cannot write file %1: %2").arg(dest, local.errorString()));
        emit sendStatus(QString());
        return -1;
    }

    emit sendProgress(0);
    char buffer[kChunkSize];
    SftpReadAhead reader(remote, size, kReadsInFlight, kChunkSize);
    uint64_t total = 0;
    int result = 0;
    for (;;) {
        // Cleared by the close routine from the window's thread.
        if (!m_transferEnabled) {
            qCWarning(lcSftp) << "download stopped after" << total << "bytes";
            result = kStopped;
            break;
        }
        const int count = reader.next(buffer);
        qCDebug(lcSftp) << "downloading file..." << total << "/" << size;
        if (count == 0)
            break;
        if (count < 0) {
            const QString reason = QString::fromUtf8(ssh_get_error(session));
            qCWarning(lcSftp) << "Error while reading file:" << reason;
            emit errorReceived(tr("Error while reading file: %1").arg(reason));
            result = -1;
            break;
        }
        if (local.write(buffer, count) != count) {
            qCWarning(lcSftp) << "Error writing:" << local.errorString();
            emit errorReceived(tr("Cannot write file %1: %2").arg(dest, local.errorString()));
            result = -1;
            break;
        }
        total += uint64_t(count);
        emit sendProgress(percentOf(total, size));
    }

    // Every read asked for is answered before its handle is closed.
    reader.finish();
    const int closed = sftp_close(remote);
    // The last chunk is still in the file's buffer when the loop ends: on a
    // full disk only flushing it on close fails, and the file would be handed
    // on cut short.
    local.close();
    if (result == 0 && local.error() != QFileDevice::NoError) {
        qCWarning(lcSftp) << "Error writing:" << local.errorString();
        emit errorReceived(tr("Cannot write file %1: %2").arg(dest, local.errorString()));
        result = -1;
    }
    emit sendProgress(0);
    emit sendStatus(QString());
    // A stopped download leaves its partial file but is not reported as
    // downloaded, so nothing hands a truncated file on.
    if (result != 0)
        return result;
    if (closed != SSH_NO_ERROR) {
        qCWarning(lcSftp) << "Can't close the read file:" << ssh_get_error(session);
        return closed;
    }
    return 0;
}
