/*
 * Connects the window's file actions to SettingsFile. save writes the store together with the
 * current model. load asks for a path and passes it to loadFile, which snapshots use as well.
 * loadFile rejects unreadable, foreign-format or damaged files and asks before taking another
 * model's settings. It runs the loaded callback only when at least one setting reached the store.
 * The chosen path is remembered in the caller's string even when the save or load then fails.
 */
#include "settingsfileflow.h"

#include "devicetype.h"
#include "messagepresenter.h"
#include "settingsfile.h"
#include "settingssnapshots.h"
#include "settingstable.h"
#include "snapshotsdialog.h"

#include <QLoggingCategory>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcFrame)

SettingsFileFlow::SettingsFileFlow(QWidget* window, QString& settingsPath,
                                   std::function<void()> loaded, QObject* parent)
    : QObject(parent), m_window(window), m_settingsPath(settingsPath), m_loaded(std::move(loaded)) {
}

void SettingsFileFlow::save() {
    const QString path = MessagePresenter::saveFileName(
        m_window, tr("Choose file to save"), m_settingsPath, tr("Settings file (*.olsf)"));
    if (path.isEmpty())
        return;
    // Remembered before the save result is known, so the next file dialog starts at this path
    // either way.
    m_settingsPath = path;
    // The file holds whatever the store holds, read from a device or not.
    if (!SettingsFile::save(path, currentDeviceType)) {
        qCCritical(lcFrame) << "Error file opening" << path;
        MessagePresenter::critical(m_window, tr("Error"), tr("File cannot open!"));
    }
}

void SettingsFileFlow::load() {
    const QString path = MessagePresenter::openFileName(
        m_window, tr("Choose file to load"), m_settingsPath, tr("Settings file (*.olsf)"));
    if (path.isEmpty())
        return;
    m_settingsPath = path;
    loadFile(path);
}

bool SettingsFileFlow::loadFile(const QString& path) {
    SettingsFile::Contents contents;
    // Each failure returns false, which also keeps the snapshot dialog open for another choice.
    switch (SettingsFile::read(path, &contents)) {
    case SettingsFile::ReadResult::CannotOpen:
        qCCritical(lcFrame) << "Error file opening" << path;
        MessagePresenter::critical(m_window, tr("Error"), tr("File cannot open!"));
        return false;
    case SettingsFile::ReadResult::WrongMagic:
        MessagePresenter::critical(
            m_window, tr("Error"),
            tr("The selected save file is not suitable for this version of the configurator."));
        return false;
    case SettingsFile::ReadResult::Damaged:
        reportNothingLoaded(path);
        return false;
    case SettingsFile::ReadResult::Ok:
        break;
    }
    // The store keeps the current model either way; only the user's Ok lets another model's
    // settings in, and Cancel is the default.
    if (contents.model != currentDeviceType) {
        const auto answer = MessagePresenter::question(
            m_window, tr("Warning"),
            tr("The settings from the file belong to another device, are you sure you want to "
               "load them?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return false;
    }
    // A file that puts no setting into the store must not arm Apply: the
    // device would get whatever the store held before.
    if (SettingsTable::loadSettingsToArray(contents.block) == 0) {
        reportNothingLoaded(path);
        return false;
    }
    // The callback is optional.
    if (m_loaded)
        m_loaded();
    return true;
}

void SettingsFileFlow::restoreSnapshot() {
    SnapshotsDialog dialog(
        SettingsSnapshots(), [this](const QString& path) { return loadFile(path); }, m_window);
    // The dialog is accepted only after a snapshot loaded, so this message follows a successful
    // load only.
    if (MessagePresenter::runDialog(&dialog) == QDialog::Accepted)
        MessagePresenter::information(
            tr("The snapshot's settings are in the form now; \"Apply settings\" writes them "
               "to the device."));
}

void SettingsFileFlow::reportNothingLoaded(const QString& path) {
    qCCritical(lcFrame) << "no settings in" << path;
    MessagePresenter::critical(
        m_window, tr("Error"),
        tr("The settings file is damaged or holds no settings. Nothing was loaded."));
}
