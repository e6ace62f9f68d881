/*
 * Serves a remote listing to views as a flat table with one row per entry. Cells hold the name,
 * size and change time as text, and the sort role gives typed keys. Custom roles give each entry's
 * name and kind, and the icon column gets a tooltip. setFiles replaces everything with a reset,
 * and retranslate makes views fetch the texts again.
 */
#include "sftpfilesmodel.h"

#include "remotefilekind.h"

#include <QLoggingCategory>

#include <iterator>

Q_DECLARE_LOGGING_CATEGORY(lcSftp)

namespace {

// The ".." entry is reported as ParentKind whatever type the server gave it; every other entry
// reports its raw type number.
int kindOf(const FtpFile& file) {
    return file.name == QLatin1String("..") ? SftpFilesModel::ParentKind : int(file.type);
}

} // namespace

SftpFilesModel::SftpFilesModel(QObject* parent) : QAbstractTableModel(parent) {}

// A reset drops the views' selection and persistent indexes, so whatever depended on them must be
// refreshed by the caller.
void SftpFilesModel::setFiles(const QList<FtpFile>& files) {
    beginResetModel();
    m_files = files;
    endResetModel();
}

QString SftpFilesModel::sizeText(uint64_t bytes) {
    const QString units[] = {tr("bytes"), tr("KB"), tr("MB"), tr("GB"), tr("TB")};
    float value = float(bytes);
    size_t unit = 0;
    while (value >= 1024.0f && unit + 1 < std::size(units)) {
        value /= 1024.0f;
        ++unit;
    }
    return QString::number(double(value), 'f', 2) + QLatin1Char(' ') + units[unit];
}

void SftpFilesModel::retranslate() {
    // Headers and cells are built with tr() on every request, so these signals make views ask
    // again in the new language; an empty listing has no cells to signal.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_files.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int SftpFilesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_files.size());
}

int SftpFilesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SftpFilesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_files.size() || index.column() >= ColumnCount) {
        qCDebug(lcSftp) << "unknown index or role" << index.row() << index.column() << role;
        return {};
    }
    const FtpFile& file = m_files.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return displayValue(file, column);
    case Qt::TextAlignmentRole:
        return column == NameColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignCenter);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // The icon column has no text of its own: say what the icon shows.
        return column == IconColumn ? QVariant(kindText(file)) : QVariant();
    case NameRole:
        return file.name;
    case KindRole:
        return kindOf(file);
    // Size and change time sort by raw value, so "2.00 KB" comes after "900.00 bytes"; the name
    // column sorts by its text.
    case SortRole:
        if (column == SizeColumn)
            return QVariant::fromValue<qulonglong>(file.size);
        if (column == ChangedColumn)
            return file.modified;
        return displayValue(file, column);
    default:
        return {};
    }
}

QVariant SftpFilesModel::displayValue(const FtpFile& file, int column) const {
    switch (column) {
    case NameColumn:
        return file.name;
    case SizeColumn:
        // Only regular files show a size; a folder or any other entry leaves the cell empty.
        return file.type == FtpFile::Regular ? QVariant(sizeText(file.size)) : QVariant();
    case ChangedColumn:
        return file.modified.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default:
        return {};
    }
}

QString SftpFilesModel::kindText(const FtpFile& file) const {
    switch (kindOf(file)) {
    case ParentKind:
        return tr("Parent folder");
    case FtpFile::Directory:
        return tr("Folder");
    case FtpFile::Regular:
        // Regular files are named more exactly by their extension; links, special and unknown
        // entries get no text.
        switch (remoteFileKind(file.name)) {
        case RemoteFileKind::Settings:
            return tr("Settings file");
        case RemoteFileKind::Firmware:
            return tr("Firmware file");
        case RemoteFileKind::Other:
            break;
        }
        return tr("File");
    default:
        return QString();
    }
}

QVariant SftpFilesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Each column sorts ascending when its header is first clicked.
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return {};
    // A vertical header numbers the rows from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case NameColumn:
        return tr("Name");
    case SizeColumn:
        return tr("Size");
    case ChangedColumn:
        return tr("Changed");
    default:
        return {};
    }
}
