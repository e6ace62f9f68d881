#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

// The Russian translation, installed at start and switched by the language list.
class LanguageSwitcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageSwitcher(QObject* parent = nullptr);

    bool load(); // false if the translation resource is missing
    // Any text containing "russian" in any letter case means Russian.
    void switchTo(const QString& language);
    bool isEnglish() const { return m_english; }

private:
    QTranslator m_translator;
    bool m_installed = false;
    bool m_english = false;
};
