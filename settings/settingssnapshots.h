#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

// One kept copy of a device's settings: a "*.olsf" file in the snapshot folder.
struct SnapshotEntry {
    QString path;
    QString imei; // as in the file name: digits, or SettingsSnapshots::kUnknownImei
    uint8_t model = 0;
    QDateTime when; // to the second, UTC
};

// Copies of device settings kept before they are overwritten, so that an
// engineer can go back to what a device held. One flat folder; each file's
// name says whose settings it holds and when they were taken:
//   <IMEI>_<yyyyMMdd>T<HHmmss>Z[-<n>]_m<model code>.olsf
// (-n tells apart copies taken within the same second, larger is newer).
// Listing reads only the names, never the files' times, so copying the
// folder elsewhere keeps the order.
class SettingsSnapshots {
public:
    static constexpr int kKeepPerDevice = 20;
    // Stands for a device whose IMEI is empty or not a plain number.
    static inline const QString kUnknownImei = QStringLiteral("unknown");

    explicit SettingsSnapshots(const QString& folder = defaultFolder());
    // "snapshots" in the configurator's own data folder.
    static QString defaultFolder();
    QString folder() const;

    // Writes `block` (setting records of `model`) as a new snapshot, then
    // removes that device's oldest snapshots beyond kKeepPerDevice (never the
    // one just written). False with a user-readable `error` when the file
    // could not be written: nothing half-written is left and older snapshots
    // stay as they were.
    bool save(uint8_t model, const QString& imei, const QByteArray& block, const QDateTime& when,
              QString* path = nullptr, QString* error = nullptr);

    // Newest first.
    QList<SnapshotEntry> list() const;
    QList<SnapshotEntry> listFor(const QString& imei) const;

    // What a device's IMEI becomes in file names: its digits (up to a NUL,
    // blanks around dropped), or kUnknownImei for anything else (device text
    // never makes a path).
    static QString imeiKey(const QString& imei);

private:
    QString m_folder;
};
