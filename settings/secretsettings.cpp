/*
 * Looks up the secret rows listed in kIds and collects their stored texts.
 */
#include "secretsettings.h"

#include "settingstable.h"

namespace SecretSettings {

bool contains(uint16_t id) {
    for (uint16_t secret : kIds)
        if (secret == id)
            return true;
    return false;
}

QList<QByteArray> storedTexts() {
    QList<QByteArray> texts;
    for (uint16_t id : kIds) {
        QByteArray value = SettingsTable::valueBytes(id);
        // A value with no zero byte is kept whole; one starting with a zero byte is empty and
        // skipped.
        const qsizetype end = value.indexOf('\0');
        if (end >= 0)
            value.truncate(end);
        if (!value.isEmpty())
            texts.append(value);
    }
    return texts;
}

} // namespace SecretSettings
