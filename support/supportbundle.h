#pragma once

#include "bundlejson.h"
#include "trafficring.h"
#include "valuenames.h"
#include "ziparchive.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The one file a user sends to support: a zip with the program and system,
// the device, its last state, its settings and the link traffic of the last
// minutes. No password or key goes in: the rows of SecretSettings are left
// out of the documents and masked in the traffic, as is the access password.
class SupportBundle {
public:
    // The names of the entries, in the archive's order.
    static constexpr const char* kProgramEntry = "program.json";
    static constexpr const char* kDeviceEntry = "device.json";
    static constexpr const char* kStateEntry = "state.json";
    static constexpr const char* kSettingsEntry = "settings.json";
    static constexpr const char* kTrafficEntry = "traffic.txt";

    // `settingNames` names the setting rows as the settings form does.
    SupportBundle(BundleJson::Program program, BundleJson::Device device,
                  QList<TrafficRing::Entry> traffic, ValueNames settingNames = {});

    // The entries, read from the settings store now.
    QList<ZipArchive::Entry> entries() const;
    // Writes the zip to `path` in one piece: the file is either the whole
    // bundle or left as it was. False with *error set when it cannot be.
    bool write(const QString& path, QString* error) const;

    // "orvo-support-TM-60r2-20260414-135939.zip"
    static QString defaultFileName(const QString& modelTag, const QDateTime& moment);

private:
    BundleJson::Program m_program;
    BundleJson::Device m_device;
    QList<TrafficRing::Entry> m_traffic;
    ValueNames m_settingNames;
};
