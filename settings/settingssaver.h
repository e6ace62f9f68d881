#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

// The configurator's own preferences ("settings.cfg"): a key/value map in a
// data stream, guarded by an MD5 digest of everything before it.
class SettingsSaver : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kMagic = 0xFA91E183;
    static constexpr quint32 kFormatVersion = 0xAB45AF01;

    explicit SettingsSaver(QObject* parent = nullptr);
    SettingsSaver(const QString& path, QObject* parent = nullptr);

    // An empty path means the saver's own path.
    bool load(const QString& path = QString());
    bool save(const QString& path = QString());
    bool value(const QString& key, QVariant& value) const;
    void setValue(const QString& key, const QVariant& value);
    const QHash<QString, QVariant>& values() const { return m_values; }

    // The 64-byte check that follows the body: byte i of the MD5 digest as a
    // sign-extended big-endian 32-bit word.
    static QByteArray checkWords(const QByteArray& body);

private:
    QString m_path;
    QHash<QString, QVariant> m_values;
};
