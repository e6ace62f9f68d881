#pragma once

#include "printsettings.h"

#include <QSizeF>
#include <QString>

class SettingsSaver;

// What the production operator sets once: the label printer with its page and
// margins (millimetres), the key-list file and the registry folder.
struct ProductionSettings {
    QSizeF pageSize{31, 31};
    double marginLeft = 0;
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;
    QString printerName; // empty: no printer chosen yet
    QString keyListPath;
    QString registryDir; // empty: the default registry folder

    // Kept in the program's settings file between runs.
    void saveTo(SettingsSaver& saver) const;
    void loadFrom(const SettingsSaver& saver);

    // The label printer's part, as a label job takes it.
    PrintSettings printSettings() const;

    bool operator==(const ProductionSettings& other) const;
};
