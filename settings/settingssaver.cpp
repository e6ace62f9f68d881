/*
 * Keeps a string-to-variant map in memory and moves it to and from one file. save() streams a
 * magic word, a format version and the map with QDataStream, then appends checkWords() of those
 * bytes. load() checks that tail and then the header before it replaces the map. value() and
 * setValue() only touch the in-memory map, so changes reach disk only through save().
 */
#include "settingssaver.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

// Size of the check tail: 16 digest bytes, each widened to a 4-byte word.
constexpr qsizetype kCheckSize = 64;
constexpr qsizetype kShortest = 7;

} // namespace

SettingsSaver::SettingsSaver(QObject* parent) : QObject(parent) {}

SettingsSaver::SettingsSaver(const QString& path, QObject* parent)
    : QObject(parent), m_path(path) {}

QByteArray SettingsSaver::checkWords(const QByteArray& body) {
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Md5);
    QByteArray words;
    QDataStream out(&words, QIODevice::WriteOnly);
    // QDataStream writes big-endian, so each digest byte ends up as the last byte of its word:
    // 0x9C becomes FF FF FF 9C and 0x12 becomes 00 00 00 12.
    for (char byte : digest)
        out << qint32(static_cast<signed char>(byte)); // sign-extended, as stored
    return words;
}

bool SettingsSaver::load(const QString& path) {
    QFile file(path.isEmpty() ? m_path : path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (content.size() <= kShortest || content.size() < kCheckSize) {
        m_values.clear();
        return false;
    }
    // Everything before the last 64 bytes is the body that the digest was taken over.
    const QByteArray body = content.left(content.size() - kCheckSize);
    const QByteArray check = content.right(kCheckSize);
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Md5);
    for (int i = 0; i < 16; ++i) {
        // only the last byte of each word carries the digest byte
        if (check.at(i * 4 + 3) != digest.at(i)) {
            m_values.clear();
            return false;
        }
    }
    QDataStream in(body);
    quint32 magic = 0;
    quint32 version = 0;
    in >> magic >> version;
    if (magic != kMagic || version != kFormatVersion) {
        m_values.clear();
        return false;
    }
    // From here the result is true. The map is replaced only when the whole hash was read without
    // a stream error; otherwise it stays empty.
    m_values.clear();
    QHash<QString, QVariant> read;
    in >> read;
    if (in.status() == QDataStream::Ok)
        m_values = read;
    return true;
}

bool SettingsSaver::save(const QString& path) {
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out << kMagic << kFormatVersion << m_values;
    }
    // The previous file stays until the new one is complete.
    QSaveFile file(path.isEmpty() ? m_path : path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(body);
    file.write(checkWords(body));
    // commit() moves the finished file into place and gives false if any write failed.
    return file.commit();
}

bool SettingsSaver::value(const QString& key, QVariant& value) const {
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return false;
    value = *it;
    return true;
}

void SettingsSaver::setValue(const QString& key, const QVariant& value) {
    m_values.insert(key, value);
}
