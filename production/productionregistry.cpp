/*
 * Keeps the registry of produced devices as a UTF-8 text file of "; "-separated lines in a single
 * folder. append looks up the registry through currentFile, or creates a new file named by the
 * time of the record and starts it with header(). It then counts the records already there to
 * number the new device, cleans each text field with cleanField and writes the line at the file's
 * old end. When that write fails, the file is cut back to its old size.
 */
#include "productionregistry.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cstring>

Q_LOGGING_CATEGORY(lcRegistry, "orvo.production.registry")

namespace {

// Joins the fields of a line; cleanField turns every ';' into ',', so no field text can split a
// column.
const QString kSeparator = QStringLiteral("; ");

} // namespace

const QString& ProductionRegistry::header() {
    static const QString text = QStringLiteral(
        "Номер; Тип устройства; Версия ПО устройства; IMEI; Версия ПО модема; ICCID SIM\\CHIP; "
        "Дата выпуска");
    return text;
}

ProductionRegistry::ProductionRegistry(const QString& folder)
    : m_folder(folder.isEmpty() ? defaultFolder() : folder) {}

QString ProductionRegistry::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Orvo production");
}

// With several .csv files the first by name wins; append's dd-MM-yyyy names sort by day before
// month or year.
QString ProductionRegistry::currentFile() const {
    const QStringList files = QDir(m_folder).entryList(
        {QStringLiteral("*.csv"), QStringLiteral("*.CSV")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : QDir(m_folder).filePath(files.first());
}

// Example: "=1;2\n" becomes "=1,2 ", then "=1,2" once simplified() trims and folds whitespace,
// then "'=1,2".
QString ProductionRegistry::cleanField(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(';'))
            out += QLatin1Char(',');
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            out += QLatin1Char(' ');
        else
            out += c;
    }
    out = out.simplified();
    // A spreadsheet takes a cell starting with one of these for a formula.
    if (!out.isEmpty() && QStringLiteral("=+-@").contains(out.front()))
        out.prepend(QLatin1Char('\''));
    return out;
}

ProductionRegistry::Result ProductionRegistry::append(const Device& device, const QDateTime& when,
                                                      int* number, QString* file) const {
    // A new file is made only when the folder holds no registry, and its name comes from the time
    // of this record.
    QString path = currentFile();
    const bool isNew = path.isEmpty();
    if (isNew) {
        QDir().mkpath(m_folder);
        path = QDir(m_folder).filePath(when.toString(QStringLiteral("dd-MM-yyyy_hh-mm-ss")) +
                                       QStringLiteral(".csv"));
    }
    if (file)
        *file = path;

    QFile f(path);
    // NewOnly makes creating the file fail, instead of overwriting it, when a file of that name
    // already exists.
    const QIODevice::OpenMode mode =
        isNew ? QIODevice::WriteOnly | QIODevice::NewOnly : QIODevice::ReadWrite;
    if (!f.open(mode | QIODevice::Unbuffered)) {
        qCCritical(lcRegistry) << "Error file opening" << path << f.errorString();
        return isNew ? Result::CannotCreate : Result::CannotOpen;
    }

    QByteArray line;
    int records = 0;
    // The new line goes at oldSize, and a failed write cuts the file back to it; for a new file
    // this is 0.
    const qint64 oldSize = f.size();
    if (isNew) {
        line = header().toUtf8() + '\n';
    } else {
        const QByteArray existing = f.readAll();
        // Records, not raw lines: blank lines and the header do not count.
        for (const QByteArray& l : existing.split('\n')) {
            const QByteArray t = l.trimmed();
            if (!t.isEmpty() && t != header().toUtf8())
                ++records;
        }
        // A last line without its newline gets one first, so the new record starts on a line of
        // its own.
        if (!existing.isEmpty() && !existing.endsWith('\n'))
            line += '\n';
    }
    // Example: a file holding the header and two records counts 2, so this device gets number 3.
    const int n = records + 1;
    const QStringList fields{QString::number(n),
                             cleanField(device.model),
                             cleanField(device.firmware),
                             cleanField(device.imei),
                             cleanField(device.modemFirmware),
                             cleanField(device.iccid),
                             when.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"))};
    line += fields.join(kSeparator).toUtf8() + '\n';

    // One write of the whole line: a crash leaves either all of it or none.
    if (!f.seek(oldSize) || f.write(line) != line.size() || !f.flush()) {
        qCCritical(lcRegistry) << "Error file writing" << path << f.errorString();
        f.resize(oldSize);
        return isNew ? Result::CannotCreate : Result::CannotOpen;
    }
    f.close();
    if (number)
        *number = n;
    return Result::Appended;
}
