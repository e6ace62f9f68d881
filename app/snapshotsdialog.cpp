/*
 * Shows the kept settings snapshots as a two-level tree, with one top item per IMEI and that
 * device's snapshots beneath it. Each snapshot item carries its file path in kPathRole. The
 * selection handler enables the restore button only while a selected item has a path, and device
 * items have none. restoreSelected passes the path to the restore callback and closes the dialog
 * only when the callback reports success.
 */
#include "snapshotsdialog.h"

#include "modelcatalogue.h"
#include "ui_snapshotsdialog.h"

#include <QDir>
#include <QHash>
#include <QPushButton>

namespace {

// Holds a snapshot's file path; device items leave it unset, which selectedPath reads as an empty
// string.
constexpr int kPathRole = Qt::UserRole;
// Day first, 24-hour clock, with seconds.
const QString kShownTime = QStringLiteral("dd.MM.yyyy HH:mm:ss");

} // namespace

SnapshotsDialog::SnapshotsDialog(const SettingsSnapshots& snapshots,
                                 std::function<bool(const QString&)> restore, QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::SnapshotsDialog>()),
      m_restore(std::move(restore)) {
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fill(snapshots);
    connect(m_form->snapshotTree, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_form->restoreButton->setEnabled(!selectedPath().isEmpty()); });
    connect(m_form->restoreButton, &QPushButton::clicked, this, &SnapshotsDialog::restoreSelected);
}

SnapshotsDialog::~SnapshotsDialog() = default;

void SnapshotsDialog::fill(const SettingsSnapshots& snapshots) {
    QTreeWidget* tree = m_form->snapshotTree;
    // Devices in the order of their newest snapshot, as the list comes.
    QHash<QString, QTreeWidgetItem*> devices;
    for (const SnapshotEntry& entry : snapshots.list()) {
        // The hash lookup inserts a null entry for a new IMEI, and the reference lets the new top
        // item be stored back in the same step; a device's item is created at its first snapshot.
        QTreeWidgetItem*& device = devices[entry.imei];
        if (!device) {
            device = new QTreeWidgetItem(tree);
            device->setText(0, entry.imei == SettingsSnapshots::kUnknownImei
                                   ? tr("Device without a readable IMEI")
                                   : tr("IMEI %1").arg(entry.imei));
            device->setFirstColumnSpanned(true);
        }
        auto* item = new QTreeWidgetItem(device);
        // Stored times are converted to local time before formatting.
        item->setText(0, entry.when.toLocalTime().toString(kShownTime));
        item->setText(1, ModelCatalogue::deviceText(entry.model));
        item->setData(0, kPathRole, entry.path);
    }
    tree->expandAll();
    tree->resizeColumnToContents(0);
    // An empty hash means the list held no snapshots at all.
    m_form->folderLabel->setText(
        devices.isEmpty() ? tr("No snapshots yet. They are kept in %1")
                                .arg(QDir::toNativeSeparators(snapshots.folder()))
                          : tr("Kept in %1").arg(QDir::toNativeSeparators(snapshots.folder())));
}

QString SnapshotsDialog::selectedPath() const {
    const QList<QTreeWidgetItem*> chosen = m_form->snapshotTree->selectedItems();
    // Only the first selected item counts; a device item gives an empty path.
    return chosen.isEmpty() ? QString() : chosen.first()->data(0, kPathRole).toString();
}

void SnapshotsDialog::restoreSelected() {
    const QString path = selectedPath();
    // A snapshot that did not load (its messages said why) leaves the choice open.
    if (!path.isEmpty() && m_restore && m_restore(path))
        accept();
}
