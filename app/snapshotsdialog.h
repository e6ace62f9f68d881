#pragma once

#include "settingssnapshots.h"

#include <QDialog>
#include <functional>
#include <memory>

class QTreeWidgetItem;
namespace Ui {
class SnapshotsDialog;
}

// Lists the kept settings snapshots grouped by device (IMEI), newest first,
// and restores the chosen one into the settings form.
class SnapshotsDialog : public QDialog {
    Q_OBJECT
public:
    // `restore` loads a snapshot file into the form and reports its own
    // errors; true when the form now holds the snapshot's settings.
    SnapshotsDialog(const SettingsSnapshots& snapshots, std::function<bool(const QString&)> restore,
                    QWidget* parent = nullptr);
    ~SnapshotsDialog() override;

    // The chosen snapshot's file, empty while a device row or nothing is chosen.
    QString selectedPath() const;

private:
    void fill(const SettingsSnapshots& snapshots);
    void restoreSelected();

    std::unique_ptr<Ui::SnapshotsDialog> m_form;
    std::function<bool(const QString&)> m_restore;
};
