#pragma once

#include <QSortFilterProxyModel>

// Orders a listing like a file browser: by kind first, in either direction
// ("..", other kinds, folders, then files), and within a kind by the column's
// sort key.
class FileBrowserProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
