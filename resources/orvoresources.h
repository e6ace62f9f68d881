#pragma once

// The compiled-in resources: translations, icons, fonts and pictures.
namespace OrvoResources {

constexpr const char* kRussianTranslation = ":/QtLanguage_ru.qm";
constexpr const char* kLabelFont = ":/Myriad_Pro_Condensed.ttf";

// Makes sure the resources of this static library are linked in and registered.
void initialise();

} // namespace OrvoResources
