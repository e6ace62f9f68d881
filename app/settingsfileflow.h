#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Saving and loading "*.olsf" settings files from the window's file buttons
// (and loading a file fetched from the file server or a kept snapshot).
class SettingsFileFlow : public QObject {
    Q_OBJECT
public:
    // `settingsPath` is the remembered path of the last settings file;
    // `loaded` runs after a file's settings reached the store.
    SettingsFileFlow(QWidget* window, QString& settingsPath, std::function<void()> loaded,
                     QObject* parent = nullptr);

    void save();
    void load();
    // Loads a file without asking for it; false when nothing was loaded.
    bool loadFile(const QString& path);
    // Lists the kept settings snapshots; the chosen one is loaded like a file.
    void restoreSnapshot();

private:
    void reportNothingLoaded(const QString& path);

    QWidget* m_window;
    QString& m_settingsPath;
    std::function<void()> m_loaded;
};
