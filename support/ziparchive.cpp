/*
 * Builds a zip archive entirely in memory with libzip. pack() opens an archive over an empty,
 * growable buffer source and adds each entry as a buffer source that points at the caller's bytes.
 * On close, libzip writes the archive into that buffer, and readSource() copies the finished bytes
 * into a QByteArray. Each failure path frees what was created and returns empty bytes, with the
 * libzip message in *error.
 */
#include "ziparchive.h"

#include <zip.h>

namespace ZipArchive {

namespace {

QString libzipError(zip_error_t* error) {
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// The bytes of a finished in-memory archive.
bool readSource(zip_source_t* source, QByteArray* out, QString* error) {
    zip_stat_t stat;
    if (zip_source_open(source) < 0) {
        *error = libzipError(zip_source_error(source));
        return false;
    }
    zip_stat_init(&stat);
    // The size is needed to size the output, so a stat without a valid size counts as a failure.
    bool ok = zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE);
    if (ok) {
        out->resize(static_cast<qsizetype>(stat.size));
        ok = zip_source_read(source, out->data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    }
    if (!ok)
        *error = libzipError(zip_source_error(source));
    zip_source_close(source);
    return ok;
}

} // namespace

QByteArray pack(const QList<Entry>& entries, QString* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!target) {
        *error = libzipError(&zipError);
        zip_error_fini(&zipError);
        return {};
    }
    // The archive frees its source when closed; the bytes are read after that.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        *error = libzipError(&zipError);
        zip_error_fini(&zipError);
        zip_source_free(target);
        return {};
    }
    zip_error_fini(&zipError);

    // The entries' bytes are read when the archive is closed: `entries` outlives that.
    for (const Entry& entry : entries) {
        // With freep set to 0, libzip reads the QByteArray's bytes in place and never frees them.
        zip_source_t* data =
            zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing.
        if (!data || zip_file_add(archive, entry.name.toUtf8().constData(), data,
                                  ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            *error = libzipError(zip_get_error(archive));
            zip_source_free(data);
            zip_discard(archive);
            zip_source_free(target);
            return {};
        }
    }
    if (zip_close(archive) < 0) {
        *error = libzipError(zip_get_error(archive));
        // A failed close leaves the archive open, so it is discarded here.
        zip_discard(archive);
        zip_source_free(target);
        return {};
    }
    QByteArray bytes;
    const bool read = readSource(target, &bytes, error);
    zip_source_free(target);
    return read ? bytes : QByteArray();
}

} // namespace ZipArchive
