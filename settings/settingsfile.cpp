#include "settingsfile.h"

#include "settingstable.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace SettingsFile {

namespace {

constexpr int kStreamVersion = 17;

} // namespace

bool save(const QString& path, uint8_t model) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block = SettingsTable::packSettings(model);
    QDataStream out(&file);
    out.setVersion(kStreamVersion);
    out << qint32(kMagic) << quint8(model) << quint32(block.size());
    out.writeRawData(block.constData(), int(block.size()));
    return out.status() == QDataStream::Ok && file.commit();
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
    out->model = model;
    out->block.clear();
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
