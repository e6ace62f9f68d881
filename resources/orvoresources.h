#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// The compiled-in resources: translations, icons, fonts and pictures.
namespace OrvoResources {

constexpr const char* kRussianTranslation = ":/QtLanguage_ru.qm";
constexpr const char* kLabelFont = ":/Myriad_Pro_Condensed.ttf";

// Makes sure the resources of this static library are linked in and registered.
void initialise();

// Reads a picture with the decoder its file suffix names. Asking the image
// plugins which of them reads it would load every plugin the first time;
// only a file none of the built-in decoders reads is left to them.
QImage image(const QString& path);

// Registers the condensed label font with the application's font database and
// remembers the family it reported; empty if the resource is missing.
QString registerLabelFont();
QString labelFontFamily();
// The registered condensed face at a size. The face shares its family name
// with the regular one, so it is chosen by its style as well.
QFont labelFont(qreal pointSize);

} // namespace OrvoResources
