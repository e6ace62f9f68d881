/*
 * Maps device model codes to display names. One fixed list feeds the model lists, and two lookups
 * add the water meter's own text, name the TM-80 r2 as the TM-80, and give unknown codes a
 * numbered fallback.
 */
#include "modelcatalogue.h"

#include <QCoreApplication>

namespace ModelCatalogue {

namespace {

// The context passed here must match the one in each QT_TRANSLATE_NOOP. That macro only marks text
// for extraction; the lookup itself happens in this call.
QString translated(const char* text) {
    return QCoreApplication::translate("ModelCatalogue", text);
}

} // namespace

const QList<ModelEntry>& entries() {
    // A function-local static, built on the first call and shared by every later one. The water
    // meter's designation is null, so listText and deviceText handle that type before they read
    // designation.
    static const QList<ModelEntry> list{
        {EDeviceType::TM40, "TM-40", false},      {EDeviceType::TM40r2, "TM-40 r2", false},
        {EDeviceType::TM50, "TM-50", false},      {EDeviceType::TM50r2, "TM-50 r2", false},
        {EDeviceType::TM60, "TM-60", false},      {EDeviceType::TM60Gsm, "TM-60 GSM", false},
        {EDeviceType::TM60r2, "TM-60 r2", false}, {EDeviceType::TM70, "TM-70", false},
        {EDeviceType::TM70r2, "TM-70 r2", false}, {EDeviceType::TM80, "TM-80", false},
        {EDeviceType::WTR, nullptr, true},
    };
    return list;
}

QString listText(EDeviceType type) {
    if (type == EDeviceType::WTR)
        return translated(QT_TRANSLATE_NOOP("ModelCatalogue", "Orvo ")) +
               translated(QT_TRANSLATE_NOOP("ModelCatalogue", "WTRC/WTRH"));
    for (const ModelEntry& e : entries())
        if (e.type == type)
            return translated(QT_TRANSLATE_NOOP("ModelCatalogue", "Orvo ")) +
                   QLatin1String(e.designation);
    // A type with no entry, such as TM80r2, falls through to deviceText, which names it as the
    // TM-80.
    return deviceText(static_cast<uint8_t>(type));
}

QString deviceText(uint8_t code) {
    switch (static_cast<EDeviceType>(code)) {
    case EDeviceType::WTR:
        return translated(QT_TRANSLATE_NOOP("ModelCatalogue", "Tidal Orvo WTR"));
    case EDeviceType::TM80r2:
        return translated(QT_TRANSLATE_NOOP("ModelCatalogue", "Orvo ")) + QLatin1String("TM-80");
    default:
        break;
    }
    for (const ModelEntry& e : entries())
        if (static_cast<uint8_t>(e.type) == code)
            return translated(QT_TRANSLATE_NOOP("ModelCatalogue", "Orvo ")) +
                   QLatin1String(e.designation);
    // For example, a code that matches no entry and no special case yields the translated "Unknown
    // model %1" with the code's number filled in.
    return translated(QT_TRANSLATE_NOOP("ModelCatalogue", "Unknown model %1")).arg(code);
}

bool isKnown(uint8_t code) {
    if (code == static_cast<uint8_t>(EDeviceType::TM80r2))
        return true;
    for (const ModelEntry& e : entries())
        if (static_cast<uint8_t>(e.type) == code)
            return true;
    return false;
}

} // namespace ModelCatalogue
