/*
 * Persists the operator's production settings through a SettingsSaver under five fixed keys and
 * turns the printer part into a PrintSettings for label jobs. loadFrom keeps a field's current
 * value when its key is absent or its stored value is rejected, so the defaults survive a partial
 * settings file.
 */
#include "productionsettings.h"

#include "settingssaver.h"

#include <QVariant>
#include <QVariantList>

namespace {

const QString kPrinter = QStringLiteral("labelPrinter");
const QString kPageSize = QStringLiteral("labelPageSize");
const QString kMargins = QStringLiteral("labelMargins");
const QString kKeyList = QStringLiteral("keyListPath");
const QString kRegistryDir = QStringLiteral("registryDir");

} // namespace

void ProductionSettings::saveTo(SettingsSaver& saver) const {
    saver.setValue(kPrinter, printerName);
    saver.setValue(kPageSize, pageSize);
    // The four margins are stored as one list in the order left, top, right, bottom, and loadFrom
    // reads them back by that position.
    saver.setValue(kMargins, QVariantList{marginLeft, marginTop, marginRight, marginBottom});
    saver.setValue(kKeyList, keyListPath);
    saver.setValue(kRegistryDir, registryDir);
}

void ProductionSettings::loadFrom(const SettingsSaver& saver) {
    QVariant v;
    if (saver.value(kPrinter, v))
        printerName = v.toString();
    // A stored size that cannot be converted, or is invalid such as one with a negative width,
    // leaves the 31 by 31 default in place.
    if (saver.value(kPageSize, v) && v.canConvert<QSizeF>() && v.toSizeF().isValid())
        pageSize = v.toSizeF();
    if (saver.value(kMargins, v)) {
        const QVariantList m = v.toList();
        // A list of any other length is ignored as a whole, so no single margin is changed from a
        // partial entry.
        if (m.size() == 4) {
            marginLeft = m[0].toDouble();
            marginTop = m[1].toDouble();
            marginRight = m[2].toDouble();
            marginBottom = m[3].toDouble();
        }
    }
    if (saver.value(kKeyList, v))
        keyListPath = v.toString();
    if (saver.value(kRegistryDir, v))
        registryDir = v.toString();
}

bool ProductionSettings::operator==(const ProductionSettings& o) const {
    return pageSize == o.pageSize && marginLeft == o.marginLeft && marginTop == o.marginTop &&
           marginRight == o.marginRight && marginBottom == o.marginBottom &&
           printerName == o.printerName && keyListPath == o.keyListPath &&
           registryDir == o.registryDir;
}

PrintSettings ProductionSettings::printSettings() const {
    return {pageSize, QMarginsF(marginLeft, marginTop, marginRight, marginBottom), printerName};
}
