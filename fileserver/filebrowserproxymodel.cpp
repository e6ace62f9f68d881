#include "filebrowserproxymodel.h"

#include "sftpfilesmodel.h"

bool FileBrowserProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int leftKind = left.data(SftpFilesModel::KindRole).toInt();
    const int rightKind = right.data(SftpFilesModel::KindRole).toInt();
    if (leftKind != rightKind) {
        // A descending sort reverses this answer; turn it round first so
        // that the kinds keep their places.
        const bool higherFirst = leftKind > rightKind;
        return sortOrder() == Qt::AscendingOrder ? higherFirst : !higherFirst;
    }
    return QVariant::compare(left.data(SftpFilesModel::SortRole),
                             right.data(SftpFilesModel::SortRole)) == QPartialOrdering::Less;
}
