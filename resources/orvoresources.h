#pragma once

// The compiled-in resources: translations, icons, fonts and pictures.
namespace OrvoResources {
constexpr const char* kRussianTranslation = ":/QtLanguage_ru.qm";
}
