#pragma once

#include <QFont>
#include <QString>

// The compiled-in resources: translations, icons, fonts and pictures.
namespace OrvoResources {

constexpr const char* kRussianTranslation = ":/QtLanguage_ru.qm";
constexpr const char* kLabelFont = ":/Myriad_Pro_Condensed.ttf";

// Makes sure the resources of this static library are linked in and registered.
void initialise();

// Registers the condensed label font with the application's font database and
// remembers the family it reported; empty if the resource is missing.
QString registerLabelFont();
QString labelFontFamily();
// The registered condensed face at a size. The face shares its family name
// with the regular one, so it is chosen by its style as well.
QFont labelFont(qreal pointSize);

} // namespace OrvoResources
