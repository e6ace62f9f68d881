/*
 * Writes and reads settings files through QDataStream with a fixed stream version: a 32-bit magic,
 * the model byte, a 32-bit block length and the raw record block. Writing goes through QSaveFile,
 * so the target is replaced only on commit.
 */
#include "settingsfile.h"

#include "settingstable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace SettingsFile {

namespace {

constexpr int kStreamVersion = 17;

} // namespace

bool save(const QString& path, uint8_t model) {
    // Packs the store's records for the model; this overload reports no error text.
    return save(path, Contents{model, SettingsTable::packSettings(model)});
}

bool save(const QString& path, const Contents& contents, QString* error) {
    QSaveFile file(path);
    const auto fail = [&] {
        if (error)
            *error = QCoreApplication::translate("SettingsFile", "Cannot write %1: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    out << qint32(kMagic) << quint8(contents.model) << quint32(contents.block.size());
    out.writeRawData(contents.block.constData(), int(contents.block.size()));
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        return fail();
    }
    // A failed commit also sets the error text through fail.
    return file.commit() || fail();
}

ReadResult read(const QString& path, Contents* out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::CannotOpen;
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    qint32 magic = 0;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return ReadResult::WrongMagic;
    quint8 model = 0;
    quint32 length = 0;
    in >> model >> length;
    // The model is set even when the block later turns out damaged.
    out->model = model;
    out->block.clear();
    // The length is checked against the bytes left before resizing, so a corrupt length cannot
    // cause a huge allocation.
    if (in.status() != QDataStream::Ok || length > file.size() - file.pos())
        return ReadResult::Damaged;
    out->block.resize(qsizetype(length));
    if (in.readRawData(out->block.data(), int(length)) != int(length)) {
        out->block.clear();
        return ReadResult::Damaged;
    }
    return ReadResult::Ok;
}

} // namespace SettingsFile
