#pragma once

#include <QImage>
#include <QStyledItemDelegate>

// Paints the icon column of the file list: folder, folder up, firmware,
// settings or plain file, after the cell's usual background.
class DownloadButtonsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kIconSize = 18;

    explicit DownloadButtonsDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The picture for a row, or a null image for kinds without one.
    const QImage& iconFor(const QModelIndex& index) const;

signals:
    void download(QString name);

private:
    QImage m_folder;
    QImage m_folderUp;
    QImage m_file;
    QImage m_settings;
    QImage m_firmware;
    QImage m_none;
};
