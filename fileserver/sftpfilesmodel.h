#pragma once

#include "ftpfile.h"

#include <QAbstractTableModel>
#include <QList>

#include <cstdint>

// The listing of the remote directory as the file-server window shows it:
// an icon column, name, size and change time.
class SftpFilesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { IconColumn = 0, NameColumn, SizeColumn, ChangedColumn, ColumnCount };
    enum Role {
        NameRole = Qt::UserRole,     // the entry's name
        KindRole = Qt::UserRole + 1, // FtpFile::Type, or ParentKind for ".."
        SortRole = Qt::UserRole + 2, // what the proxy orders a column by
    };
    // The kind of "..": above every FtpFile type, so that it sorts first.
    static constexpr int ParentKind = 6;

    explicit SftpFilesModel(QObject* parent = nullptr);

    // Replaces the whole listing.
    void setFiles(const QList<FtpFile>& files);
    const QList<FtpFile>& files() const { return m_files; }

    // "1.50 KB": the size in the largest unit that keeps the value at least 1,
    // up to TB, with two decimals.
    static QString sizeText(uint64_t bytes);

    // The header and the size texts in the current language.
    void retranslate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant displayValue(const FtpFile& file, int column) const;
    QString kindText(const FtpFile& file) const;

    QList<FtpFile> m_files;
};
