/*
 * Keeps copies of device settings as files whose names carry the IMEI key, the UTC second, a
 * sequence number and the model. names() lists and parses only those names and sorts them newest
 * first, and both listing and save() rely on that order. save() builds the name, takes the next
 * same-second sequence from the existing names, writes through SettingsFile::save and then removes
 * that device's copies beyond the keep limit. imeiKey() turns device text into either digits or
 * kUnknownImei before it goes into any file name or filter.
 */
#include "settingssnapshots.h"

#include "settingsfile.h"
#include "settingstable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr int kLongestImei = 20;
const QString kStampFormat = QStringLiteral("yyyyMMdd'T'HHmmss"); // UTC, followed by Z

// A parsed file name. The sequence is 0 when the name has no -n part.
struct Name {
    SnapshotEntry entry;
    int sequence = 0; // copies taken within the same second
};

// Capture groups: 1 is the IMEI key, 2 the stamp, 3 the optional sequence and 4 the model code.
// The pattern is built once, on first use.
const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,%1}|%2)_(\\d{8}T\\d{6})Z(?:-(\\d{1,6}))?_m(\\d{1,3})\\.olsf$")
            .arg(kLongestImei)
            .arg(SettingsSnapshots::kUnknownImei));
    return pattern;
}

bool parseName(const QDir& dir, const QString& fileName, Name* out) {
    const QRegularExpressionMatch m = namePattern().match(fileName);
    if (!m.hasMatch())
        return false;
    const int model = m.captured(4).toInt();
    // Read as UTC directly: the name's time may not exist in local time.
    const QString stamp = m.captured(2);
    const QDateTime when(QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd")),
                         QTime::fromString(stamp.mid(9), QStringLiteral("HHmmss")), Qt::UTC);
    // The pattern allows up to three model digits, so 256 to 999 are refused here. A stamp with
    // month 13 or hour 25 matches the pattern but gives an invalid date, so it is refused too.
    if (model > 255 || !when.isValid())
        return false;
    out->entry = {dir.filePath(fileName), m.captured(1), uint8_t(model), when};
    out->sequence = m.captured(3).toInt();
    return true;
}

// Sorts descending by time, then by sequence, then ascending by path, so even equal stamps sort in
// a fixed order.
bool newerFirst(const Name& a, const Name& b) {
    if (a.entry.when != b.entry.when)
        return a.entry.when > b.entry.when;
    if (a.sequence != b.sequence)
        return a.sequence > b.sequence;
    return a.entry.path < b.entry.path;
}

QList<Name> names(const QString& folder, const QString& imeiKey) {
    const QDir dir(folder);
    // With a key, only that device's files are read, for example "861234_*.olsf". An empty key
    // reads every snapshot. Names that fail parseName are left out.
    const QString filter = (imeiKey.isEmpty() ? QStringLiteral("*") : imeiKey + QLatin1Char('_')) +
                           QStringLiteral("*.olsf");
    QList<Name> out;
    for (const QString& fileName : dir.entryList({filter}, QDir::Files)) {
        Name n;
        if (parseName(dir, fileName, &n))
            out.append(n);
    }
    std::sort(out.begin(), out.end(), newerFirst);
    return out;
}

QList<SnapshotEntry> entries(const QList<Name>& names) {
    QList<SnapshotEntry> out;
    out.reserve(names.size());
    for (const Name& n : names)
        out.append(n.entry);
    return out;
}

QString translated(const char* text) {
    return QCoreApplication::translate("SettingsSnapshots", text);
}

} // namespace

SettingsSnapshots::SettingsSnapshots(const QString& folder) : m_folder(folder) {}

QString SettingsSnapshots::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("snapshots"));
}

QString SettingsSnapshots::folder() const {
    return m_folder;
}

QString SettingsSnapshots::imeiKey(const QString& imei) {
    // The store holds it NUL-terminated within its fixed width.
    const QString digits = imei.left(imei.indexOf(QChar(0))).trimmed();
    // Anything with a non-digit, such as "35 12A", or longer than 20 digits, or empty, becomes
    // kUnknownImei.
    const bool plain = !digits.isEmpty() && digits.size() <= kLongestImei &&
                       std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
                           return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                       });
    return plain ? digits : kUnknownImei;
}

bool SettingsSnapshots::save(uint8_t model, const QString& imei, const QByteArray& block,
                             const QDateTime& when, QString* path, QString* error) {
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = translated(QT_TRANSLATE_NOOP("SettingsSnapshots",
                                                  "Cannot create the snapshot folder %1."))
                         .arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    const QString key = imeiKey(imei);
    QDateTime stamp = when.toUTC();
    // Drops the milliseconds so the stamp compares equal to times parsed from names, which carry
    // only seconds.
    stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute(), stamp.time().second()));

    // A copy within the same second as an earlier one gets the next number.
    const QList<Name> before = names(m_folder, key);
    // Example: if two files share this second, one without a suffix and one with -1, the highest
    // sequence is 1 and the new name gets "-2". With none at that second, the sequence becomes 0
    // and no suffix is added.
    int sequence = -1;
    for (const Name& n : before)
        if (n.entry.when == stamp)
            sequence = std::max(sequence, n.sequence);
    ++sequence;
    QString fileName = key + QLatin1Char('_') + stamp.toString(kStampFormat) + QLatin1Char('Z');
    if (sequence > 0)
        fileName += QLatin1Char('-') + QString::number(sequence);
    fileName += QStringLiteral("_m%1.olsf").arg(model);
    const QString written = QDir(m_folder).filePath(fileName);

    // Nothing is removed unless the new file was written.
    if (!SettingsFile::save(written, SettingsFile::Contents{model, block}, error))
        return false;
    if (path)
        *path = written;

    // `before` is newest first and does not include the new file, so its first kKeepPerDevice - 1
    // entries are kept and the rest are removed. With 20 older copies, only the oldest goes. A
    // failed removal is only logged and does not change the result.
    int kept = 1; // the one just written
    for (const Name& n : before) {
        if (kept < kKeepPerDevice) {
            ++kept;
            continue;
        }
        if (!QFile::remove(n.entry.path))
            qCWarning(lcSettings) << "cannot remove the old snapshot" << n.entry.path;
    }
    return true;
}

QList<SnapshotEntry> SettingsSnapshots::list() const {
    return entries(names(m_folder, QString()));
}

QList<SnapshotEntry> SettingsSnapshots::listFor(const QString& imei) const {
    return entries(names(m_folder, imeiKey(imei)));
}
