/*
 * Turns the simulator's comma-separated option texts into lists. Each parser checks every item and
 * stops at the first bad one, putting a message for the user in *error. The output list is written
 * only when the whole text is accepted.
 */
#include "simulatoroptions.h"

#include "modellists.h"
#include "simulateddevice.h"

namespace {

constexpr int kOneWirePlaces = 10;

} // namespace

bool parseOneWireOrder(const QString& text, QList<uint8_t>* order, QString* error) {
    QList<uint8_t> parsed;
    const QString trimmed = text.trimmed();
    // Splitting an empty text would give one empty item, which would fail as a number; checking
    // first lets "" mean no sensor.
    const QStringList items =
        trimmed.isEmpty() ? QStringList() : trimmed.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // The count is checked before any item, so eleven items are reported as too many rather than
    // as a bad or repeated number.
    if (items.size() > kOneWirePlaces) {
        *error = QStringLiteral("1-Wire order: %1 sensors, at most %2 fit on the line")
                     .arg(items.size())
                     .arg(kOneWirePlaces);
        return false;
    }
    for (const QString& item : items) {
        bool ok = false;
        const uint n = item.trimmed().toUInt(&ok, 10);
        // The number is unsigned, so "-1" fails to parse; only 0-9 pass.
        if (!ok || n >= uint(kOneWirePlaces)) {
            *error = QStringLiteral("1-Wire order: \"%1\" is not a sensor number (0-9)")
                         .arg(item.trimmed());
            return false;
        }
        if (parsed.contains(uint8_t(n))) {
            *error = QStringLiteral("1-Wire order: sensor %1 is named twice").arg(n);
            return false;
        }
        parsed.append(uint8_t(n));
    }
    *order = parsed;
    return true;
}

bool parseSelfTestFailures(const QString& text, uint8_t model, QStringList* failures,
                           QString* error) {
    const QStringList checks = SimulatedDevice::selfTestChecks(model);
    const QString modelText = QString::fromLatin1(SimulatedDevice::modelName(model));
    QStringList parsed;
    // Empty text is not special-cased here: "" splits into one empty item and fails with the hint
    // listing the model's checks.
    const QStringList items = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& item : items) {
        // Names are lowered before the lookup and the duplicate test, so "SIM,sim" is caught as
        // the same check named twice.
        const QString name = item.trimmed().toLower();
        if (name.isEmpty()) {
            *error = QStringLiteral("self-test: name the checks to fail, e.g. sim,radio (the "
                                    "%1 has %2)")
                         .arg(modelText, checks.join(QLatin1Char(',')));
            return false;
        }
        if (!checks.contains(name)) {
            *error = QStringLiteral("self-test: the %1 has no check \"%2\" (it has %3)")
                         .arg(modelText, item.trimmed(), checks.join(QLatin1Char(',')));
            return false;
        }
        if (parsed.contains(name)) {
            *error = QStringLiteral("self-test: check %1 is named twice").arg(name);
            return false;
        }
        parsed.append(name);
    }
    *failures = parsed;
    return true;
}

bool parseSettingIds(const QString& text, uint8_t model, QList<uint16_t>* ids, QString* error) {
    QList<uint16_t> parsed;
    for (const QString& item : text.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        const QString t = item.trimmed();
        bool ok = false;
        const uint id = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                            ? t.mid(2).toUInt(&ok, 16)
                            : t.toUInt(&ok, 10);
        // The range test comes before the uint16_t cast, so 0x10031 is rejected instead of
        // wrapping to 0x0031.
        if (!ok || id > 0xFFFF || !modelHasSetting(model, uint16_t(id))) {
            *error = QStringLiteral("settings: \"%1\" is not a setting of the %2")
                         .arg(t, QString::fromLatin1(SimulatedDevice::modelName(model)));
            return false;
        }
        // Duplicates are compared as numbers, so "0x31,49" counts as the same setting named twice.
        if (parsed.contains(uint16_t(id))) {
            *error = QStringLiteral("settings: %1 is named twice").arg(t);
            return false;
        }
        parsed.append(uint16_t(id));
    }
    *ids = parsed;
    return true;
}
