#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <QString>

// Where and on what page a label is printed: the label page in millimetres,
// its margins in millimetres and the system printer's name (empty while no
// printer is chosen).
struct PrintSettings {
    QSizeF pageSize;
    QMarginsF margins;
    QString printerName;
};
