/*
 * Loads the Russian translation once, then installs or removes it as the chosen language changes.
 * The installed flag keeps the translator from being installed twice or removed when it is not
 * installed.
 */
#include "languageswitcher.h"

#include "orvoresources.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLanguage, "orvo.language")

LanguageSwitcher::LanguageSwitcher(QObject* parent) : QObject(parent) {}

bool LanguageSwitcher::load() {
    const bool ok = m_translator.load(QLatin1String(OrvoResources::kRussianTranslation));
    qCDebug(lcLanguage) << "translation loaded:" << ok;
    return ok;
}

void LanguageSwitcher::switchTo(const QString& language) {
    // Any text without "russian" counts as English, so "English" and an empty string both remove
    // the translator.
    m_english = !language.toLower().contains(QLatin1String("russian"));
    if (!m_english && !m_installed) {
        m_installed = QCoreApplication::installTranslator(&m_translator);
    } else if (m_english && m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
}
