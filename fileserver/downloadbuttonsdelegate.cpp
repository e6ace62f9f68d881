/*
 * Loads each icon once, scaled to kIconSize, and picks one per row by the model's kind role, and
 * for a regular file by the kind that its name gives; paint draws the default cell and then the
 * icon on top.
 */
#include "downloadbuttonsdelegate.h"

#include "ftpfile.h"
#include "remotefilekind.h"
#include "sftpfilesmodel.h"

#include <QPainter>

namespace {

QImage icon(const char* path) {
    return QImage(QLatin1String(path))
        .scaled(DownloadButtonsDelegate::kIconSize, DownloadButtonsDelegate::kIconSize,
                Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

DownloadButtonsDelegate::DownloadButtonsDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_folder(icon(":/icons/folder.png")),
      m_folderUp(icon(":/icons/folder_up.png")), m_file(icon(":/icons/file.png")),
      m_settings(icon(":/icons/file_settings.png")), m_firmware(icon(":/icons/file_firmware.png")) {
}

const QImage& DownloadButtonsDelegate::iconFor(const QModelIndex& index) const {
    switch (index.data(SftpFilesModel::KindRole).toInt()) {
    case FtpFile::Regular:
        switch (remoteFileKind(index.data(SftpFilesModel::NameRole).toString())) {
        case RemoteFileKind::Settings:
            return m_settings;
        case RemoteFileKind::Firmware:
            return m_firmware;
        case RemoteFileKind::Other:
            break;
        }
        return m_file;
    case FtpFile::Directory:
        return m_folder;
    case SftpFilesModel::ParentKind:
        return m_folderUp;
    default:
        // m_none is a default-constructed null image, so paint draws nothing for these kinds.
        return m_none;
    }
}

void DownloadButtonsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QImage& image = iconFor(index);
    if (image.isNull())
        return;
    // Centred in the cell: a 100 by 30 cell at the origin has centre (49,14), so the 18 by 18 icon
    // starts at (41,6).
    QRect target(0, 0, kIconSize, kIconSize);
    target.moveCenter(option.rect.center());
    painter->drawImage(target, image);
}
