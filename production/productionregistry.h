#pragma once

#include <QDateTime>
#include <QString>

// The list of produced devices: a "; "-separated text file with a header line
// and one line per device, kept in a folder of its own.
class ProductionRegistry {
public:
    // The texts of the device page for one device.
    struct Device {
        QString model;
        QString firmware;
        QString imei;
        QString modemFirmware;
        QString iccid;
    };

    enum class Result {
        Appended,
        CannotOpen,  // the registry exists but cannot be written (open elsewhere, read-only)
        CannotCreate // no registry yet and none can be made
    };

    static const QString& header();

    // An empty folder means the default one in the user's documents.
    explicit ProductionRegistry(const QString& folder = QString());

    QString folder() const { return m_folder; }
    // The registry in use: the first "*.csv" of the folder by name; empty when
    // there is none yet.
    QString currentFile() const;

    // Adds one line; `number` gets the device's running number.
    Result append(const Device& device, const QDateTime& when, int* number = nullptr,
                  QString* file = nullptr) const;

    // One field as it goes into a line: never a line break or a separator,
    // never read as a formula by a spreadsheet.
    static QString cleanField(const QString& text);
    static QString defaultFolder();

private:
    QString m_folder;
};
