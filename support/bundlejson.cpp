/*
 * Builds the JSON parts of a support bundle: program and system facts, the connected device, and
 * the state and settings rows of a model. Each row is keyed by idKey and carries its name, a
 * decoded value when its format allows one, and its raw bytes as hex, all read from SettingsTable.
 * Ids listed by SecretSettings are marked removed and carry no bytes. Numbers are decoded
 * little-endian from one to eight bytes, and text is cut at the first NUL.
 */
#include "bundlejson.h"

#include "modellists.h"
#include "secretsettings.h"
#include "settingsjson.h"
#include "settingstable.h"

#include <QDateTime>
#include <QJsonValue>
#include <QLibraryInfo>
#include <QSysInfo>
#include <QtGlobal>

namespace BundleJson {

namespace {

// The same row the device page shows as the firmware version.
constexpr uint16_t kFirmwareVersionId = 0x3F1;

QString textOf(const QByteArray& bytes) {
    // The text ends at the first NUL, or at the end of the bytes if there is none.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QJsonValue numberOf(const QByteArray& bytes, bool isSigned) {
    // Empty input, or more than eight bytes, gives a null value, which row() leaves out.
    if (bytes.isEmpty() || bytes.size() > 8)
        return QJsonValue();
    uint64_t v = 0;
    // Little-endian: byte 0 is the lowest.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        v |= uint64_t(uint8_t(bytes.at(i))) << (8 * i);
    const int bits = int(bytes.size()) * 8;
    // Sign-extends from the top bit: signed bytes FF FE give 0xFEFF, bit 15 is set, so the result
    // is 65279 - 65536 = -257. Eight bytes need no adjustment, since the cast to qint64 already
    // yields the sign.
    if (isSigned && bits < 64 && (v >> (bits - 1)) & 1)
        return qint64(v) - (qint64(1) << bits);
    return qint64(v);
}

QJsonValue valueOf(const QByteArray& bytes, ValueFormat format) {
    switch (format) {
    case ValueFormat::Text:
        return textOf(bytes);
    case ValueFormat::Unsigned:
        return numberOf(bytes, false);
    case ValueFormat::Signed:
        return numberOf(bytes, true);
    // Raw bytes get no value; the hex field carries them.
    case ValueFormat::Bytes:
        break;
    }
    return QJsonValue();
}

QJsonObject rows(const QVector<uint16_t>& ids, const ValueNames& names) {
    QJsonObject out;
    for (uint16_t id : ids) {
        const auto name = names.constFind(id);
        // An id with no name entry gets a row with hex only, since row() decodes only with a
        // format.
        out.insert(idKey(id), row(id, name == names.constEnd() ? nullptr : &*name));
    }
    return out;
}

} // namespace

QString idKey(uint16_t id) {
    // Uppercase hex padded to at least three digits: 0x40 gives "0x040", and 0x1234 stays
    // "0x1234".
    return QStringLiteral("0x") + QString::number(id, 16).toUpper().rightJustified(3, u'0');
}

QJsonObject row(uint16_t id, const ValueName* name) {
    QJsonObject out;
    if (name && !name->name.isEmpty())
        out.insert(QStringLiteral("name"), name->name);
    // A secret row keeps its name but gets removed: true in place of its bytes.
    if (SecretSettings::contains(id)) {
        out.insert(QStringLiteral("removed"), true);
        return out;
    }
    const QByteArray bytes = SettingsTable::valueBytes(id);
    if (name) {
        const QJsonValue value = valueOf(bytes, name->format);
        if (!value.isNull())
            out.insert(QStringLiteral("value"), value);
    }
    out.insert(QStringLiteral("hex"), QString::fromLatin1(bytes.toHex()));
    return out;
}

QJsonObject program(const Program& program) {
    QJsonObject out;
    out.insert(QStringLiteral("program"), QStringLiteral("Orvo NB-IoT configurator"));
    out.insert(QStringLiteral("version"), program.version);
    out.insert(QStringLiteral("built"), program.buildMoment);
    out.insert(QStringLiteral("qtRuntime"), QString::fromLatin1(qVersion()));
    out.insert(QStringLiteral("qtBuild"), QStringLiteral(QT_VERSION_STR));
    out.insert(QStringLiteral("qtLibrary"), QString::fromLatin1(QLibraryInfo::build()));
    out.insert(QStringLiteral("os"), QSysInfo::prettyProductName());
    out.insert(QStringLiteral("kernel"),
               QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion());
    out.insert(QStringLiteral("cpu"), QSysInfo::currentCpuArchitecture());
    // Local time with its offset, so the traffic's local times can be placed.
    const QDateTime now = QDateTime::currentDateTime();
    // Formats with an explicit offset such as +03:00, rather than as local time without one.
    out.insert(QStringLiteral("created"),
               now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs));
    return out;
}

QJsonObject device(const Device& device) {
    QJsonObject out;
    out.insert(QStringLiteral("model"), device.model);
    out.insert(QStringLiteral("modelName"), device.modelName);
    out.insert(QStringLiteral("firmwareVersion"),
               textOf(SettingsTable::valueBytes(kFirmwareVersionId)));
    out.insert(QStringLiteral("connected"), device.connected);
    if (!device.port.isEmpty())
        out.insert(QStringLiteral("port"), device.port);
    return out;
}

QJsonObject state(uint8_t model, const ValueNames& names) {
    QJsonObject out;
    out.insert(QStringLiteral("model"), model);
    out.insert(QStringLiteral("values"), rows(stateIdsOf(model), names));
    return out;
}

QJsonObject settings(uint8_t model, const ValueNames& names) {
    QJsonObject out;
    out.insert(QStringLiteral("model"), model);
    out.insert(QStringLiteral("document"), SettingsJson::build(model));
    out.insert(QStringLiteral("values"), rows(settingsIdsOf(model), names));
    return out;
}

} // namespace BundleJson
