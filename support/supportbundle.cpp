/*
 * Turns the bundle's program, device, traffic and setting names into five zip entries and writes
 * them to disk. entries() builds every document at the moment it is called, so the state and
 * settings show the store as it is then. write() packs those entries with ZipArchive and saves the
 * result through QSaveFile.
 */
#include "supportbundle.h"

#include "secretsettings.h"
#include "trafficdump.h"

#include <QJsonDocument>
#include <QSaveFile>

namespace {

// The documents are indented, one member per line.
QByteArray jsonText(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace

SupportBundle::SupportBundle(BundleJson::Program program, BundleJson::Device device,
                             QList<TrafficRing::Entry> traffic, ValueNames settingNames)
    : m_program(std::move(program)), m_device(std::move(device)), m_traffic(std::move(traffic)),
      m_settingNames(std::move(settingNames)) {}

QList<ZipArchive::Entry> SupportBundle::entries() const {
    const uint8_t model = m_device.model;
    // The entries go into the archive in this list's order: program, device, state, settings,
    // traffic.
    return {
        {QLatin1String(kProgramEntry), jsonText(BundleJson::program(m_program))},
        {QLatin1String(kDeviceEntry), jsonText(BundleJson::device(m_device))},
        {QLatin1String(kStateEntry), jsonText(BundleJson::state(model, ValueNamesOf::state()))},
        {QLatin1String(kSettingsEntry), jsonText(BundleJson::settings(model, m_settingNames))},
        {QLatin1String(kTrafficEntry), TrafficDump::text(m_traffic, SecretSettings::storedTexts())},
    };
}

bool SupportBundle::write(const QString& path, QString* error) const {
    const QByteArray zip = ZipArchive::pack(entries(), error);
    // pack returns empty bytes only when it fails, and then *error is already set.
    if (zip.isEmpty())
        return false;
    // A temporary file beside the target, renamed over it only when complete.
    QSaveFile file(path);
    // A failed open, a short write or a failed commit all land here. Evaluation stops at the first
    // failure, so commit() is never reached after an earlier step fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QString SupportBundle::defaultFileName(const QString& modelTag, const QDateTime& moment) {
    return QStringLiteral("orvo-support-%1-%2.zip")
        .arg(modelTag, moment.toString(QStringLiteral("yyyyMMdd-hhmmss")));
}
