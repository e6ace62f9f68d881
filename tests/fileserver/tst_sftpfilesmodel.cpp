// The file list without a server: the model's texts and roles, the sort
// proxy, the icon delegate, and the window's selection rules and keys.
#include "downloadbuttonsdelegate.h"
#include "filebrowserproxymodel.h"
#include "messagepresenter.h"
#include "sftpdialog.h"
#include "sftpfilesmodel.h"
#include "testenvironment.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTranslator>

namespace {

// Built without a time spec, so it is local time. The "change time" row expects it shown as
// "04.03.2021 05:06:07", and the "time sorts as time" row expects it back unchanged under
// SortRole.
const QDateTime kTime(QDate(2021, 3, 4), QTime(5, 6, 7));

// Sets only name, type, size and modified; every other FtpFile field keeps the default of a fresh
// FtpFile. The default size of 0 and the default time kTime keep the data rows short.
FtpFile entry(const QString& name, uint8_t type, uint64_t size = 0,
              const QDateTime& modified = kTime) {
    FtpFile file;
    file.name = name;
    file.type = type;
    file.size = size;
    file.modified = modified;
    return file;
}

// Looks the text up in the "SftpFilesModel" context, so the expected texts follow whatever
// translator is installed, and stay the source text when none is.
QString unit(const char* text) {
    return QCoreApplication::translate("SftpFilesModel", text);
}

// Does the same for the "SftpDialog" context, which holds the button texts and the save dialog
// title.
QString dialogText(const char* text) {
    return QCoreApplication::translate("SftpDialog", text);
}

// A listing that covers every kind and sizes beyond 32 bits.
QList<FtpFile> mixedListing() {
    // Every entry is dated the first of a month at midnight. Among files, "Zed" 2018, "big" 2019,
    // "mid" 2021 and "small" 2022 put the order by date equal to the order by name. Among folders,
    // "a_dir" 2020-01 comes before "b_dir" 2020-02.
    const auto at = [](int year, int month) { return QDateTime(QDate(year, month, 1), QTime()); };
    // The entries are given out of order, so the sort rows start from an unsorted source. "mid" is
    // 2^32 + 1 bytes and "big" is 5 × 2^30 = 5368709120 bytes: both sizes need more than 32 bits.
    return {entry("small", FtpFile::Regular, 2, at(2022, 1)),
            entry("b_dir", FtpFile::Directory, 20, at(2020, 2)),
            entry("..", FtpFile::Directory, 4096, at(2017, 1)),
            entry("mid", FtpFile::Regular, 4294967297ULL, at(2021, 1)),
            entry("link", FtpFile::Symlink, 7, at(2016, 1)),
            entry("big", FtpFile::Regular, 5368709120ULL, at(2019, 1)),
            entry("a_dir", FtpFile::Directory, 10, at(2020, 1)),
            entry("Zed", FtpFile::Regular, 100, at(2018, 1))};
}

// Reads the NameColumn text row by row, which gives the order that a proxy or a view's model
// presents. This works the same on the sort proxy and on the dialog's table model.
QStringList namesInOrder(const QAbstractItemModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, SftpFilesModel::NameColumn).data().toString();
    return names;
}

// Marks every text of the file-server window and its list, so that a test
// can tell which texts were set again after the language changed.
class MarkingTranslator : public QTranslator {
public:
    // The two contexts the window uses get "<source text>". Every other context gets an empty
    // string, which Qt treats as no translation, so those texts fall through unchanged.
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        const QByteArray scope(context);
        if (scope != "SftpDialog" && scope != "SftpFilesModel")
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    // A QTranslator with no loaded file reports itself empty. This override lets installTranslator
    // accept it, which the test checks with QVERIFY.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestSftpFilesModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, so every case starts with MessagePresenter in
    // record-only mode and with an empty list of recorded messages.
    void init();
    void sizeText_data();
    void sizeText();
    void cellData_data();
    void cellData();
    void outsideIndexIsEmpty();
    void headers();
    void sortOrder_data();
    void sortOrder();
    void icons_data();
    void icons();
    void selectionRules_data();
    void selectionRules();
    void keysAndActivation_data();
    void keysAndActivation();
    void retranslatesOnLanguageChange();
};

void TestSftpFilesModel::init() {
    // No server here: the worker's complaints about that are expected.
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.fileserver*=false"));
    // In record-only mode, what would have been shown (the save dialog in keysAndActivation) is
    // only stored. The test reads it back from MessagePresenter::recorded() instead of blocking on
    // a real dialog.
    MessagePresenter::recordOnly(true);
    MessagePresenter::clearRecorded();
}

void TestSftpFilesModel::sizeText_data() {
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");

    // The number always has two decimals, and the unit steps by 1024: 1023 stays in bytes, while
    // 1024 becomes "1.00 KB".
    QTest::newRow("nothing") << 0ULL << "0.00" << unit("bytes");
    QTest::newRow("512 bytes") << 512ULL << "512.00" << unit("bytes");
    QTest::newRow("just under a KB") << 1023ULL << "1023.00" << unit("bytes");
    QTest::newRow("one KB") << 1024ULL << "1.00" << unit("KB");
    QTest::newRow("one and a half KB") << 1536ULL << "1.50" << unit("KB");
    // 5 × 1024 × 1024 = 5242880 bytes gives "5.00 MB", so each unit here is a power of 1024, not
    // of 1000.
    QTest::newRow("5 MiB") << 5ULL * 1024 * 1024 << "5.00" << unit("MB");
    QTest::newRow("one GB") << (1ULL << 30) << "1.00" << unit("GB");
    QTest::newRow("5 TB") << 5ULL * 1024 * 1024 * 1024 * 1024 << "5.00" << unit("TB");
    // No unit above TB: the number grows instead.
    QTest::newRow("2000 TB") << 2000ULL * 1024 * 1024 * 1024 * 1024 << "2000.00" << unit("TB");
}

// The whole text is compared, so the single space between number and unit is checked too.
void TestSftpFilesModel::sizeText() {
    QFETCH(qulonglong, bytes);
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QCOMPARE(SftpFilesModel::sizeText(bytes), number + QLatin1Char(' ') + unit);
}

void TestSftpFilesModel::cellData_data() {
    QTest::addColumn<FtpFile>("file");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    // 1536 bytes is 1.5 × 1024, which sizeText shows as "1.50 KB".
    const FtpFile file = entry("fw.obf", FtpFile::Regular, 1536);
    const FtpFile huge = entry("huge.bin", FtpFile::Regular, 5368709120ULL);
    const FtpFile folder = entry("old", FtpFile::Directory, 4096);
    // Kept apart from "folder": the rows below expect kind 6 for ".." but kind 2 for an ordinary
    // directory.
    const FtpFile parent = entry("..", FtpFile::Directory, 4096);
    const FtpFile link = entry("link", FtpFile::Symlink, 7);
    const int display = Qt::DisplayRole;
    const int align = Qt::TextAlignmentRole;
    // Computed once as an int, because cellData compares alignment values as ints.
    const int centre = int(Qt::AlignCenter);

    // Column numbers are literals: 0 is the icon, 1 the name, 2 the size and 3 the change time,
    // matching the header texts checked in headers().
    QTest::newRow("name") << file << 1 << display << QVariant("fw.obf");
    QTest::newRow("size of a file") << file << 2 << display << QVariant("1.50 " + unit("KB"));
    QTest::newRow("no size for a folder") << folder << 2 << display << QVariant();
    QTest::newRow("no size for a link") << link << 2 << display << QVariant();
    QTest::newRow("change time") << file << 3 << display << QVariant("04.03.2021 05:06:07");
    QTest::newRow("icon column has no text") << file << 0 << display << QVariant();
    QTest::newRow("icon column is named")
        << folder << 0 << int(Qt::AccessibleTextRole) << QVariant(unit("Folder"));
    QTest::newRow("name left") << file << 1 << align
                               << QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    QTest::newRow("icon centred") << file << 0 << align << QVariant(centre);
    QTest::newRow("size centred") << file << 2 << align << QVariant(centre);
    QTest::newRow("time centred") << file << 3 << align << QVariant(centre);
    // NameRole answers in any column, here column 3, so code holding any cell of a row can get the
    // file name.
    QTest::newRow("name role in any column")
        << file << 3 << int(SftpFilesModel::NameRole) << QVariant("fw.obf");
    QTest::newRow("kind of a file") << file << 1 << int(SftpFilesModel::KindRole) << QVariant(1);
    QTest::newRow("kind of a folder")
        << folder << 1 << int(SftpFilesModel::KindRole) << QVariant(2);
    QTest::newRow("kind of a link") << link << 1 << int(SftpFilesModel::KindRole) << QVariant(3);
    QTest::newRow("kind of the parent")
        << parent << 0 << int(SftpFilesModel::KindRole) << QVariant(6);
    // 5368709120 is above 2^32, so SortRole has to carry the size as a 64-bit value for QVariant
    // equality to hold.
    QTest::newRow("size sorts as 64 bits")
        << huge << 2 << int(SftpFilesModel::SortRole) << QVariant::fromValue(5368709120ULL);
    QTest::newRow("time sorts as time")
        << file << 3 << int(SftpFilesModel::SortRole) << QVariant(kTime);
    QTest::newRow("name sorts as text")
        << file << 1 << int(SftpFilesModel::SortRole) << QVariant("fw.obf");
    // DecorationRole gives nothing: the icons come from DownloadButtonsDelegate::iconFor, as
    // icons() shows, not from the model.
    QTest::newRow("role not listed") << file << 1 << int(Qt::DecorationRole) << QVariant();
}

void TestSftpFilesModel::cellData() {
    QFETCH(FtpFile, file);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    SftpFilesModel model;
    // The file under test sits in row 1 behind a filler row, so a model that answered every index
    // from its first row would fail.
    model.setFiles({entry("other", FtpFile::Regular), file});
    const QVariant value = model.index(1, column).data(role);
    // Validity is compared first. For the rows that expect no value, this is the whole check.
    QCOMPARE(value.isValid(), expected.isValid());
    // Comparing as int accepts the alignment whether the variant holds a Qt::Alignment or a plain
    // int.
    if (role == Qt::TextAlignmentRole)
        QCOMPARE(value.toInt(), expected.toInt());
    else if (expected.isValid())
        QCOMPARE(value, expected);
}

void TestSftpFilesModel::outsideIndexIsEmpty() {
    SftpFilesModel model;
    model.setFiles({entry("a", FtpFile::Regular, 1)});
    // Row 1 lies past the only row, and a default QModelIndex is asked for a custom role. Both
    // must give an invalid QVariant rather than data from row 0.
    QVERIFY(!model.data(model.index(1, 1)).isValid());
    QVERIFY(!model.data(QModelIndex(), SftpFilesModel::NameRole).isValid());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0); // a table, not a tree

    // Replacing the list, even with an empty one, comes as exactly one model reset, which is what
    // a view reacts to.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setFiles({});
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 0);
}

void TestSftpFilesModel::headers() {
    SftpFilesModel model;
    model.setFiles(mixedListing());
    // Column 0 is the icon column, so its header text is empty.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), unit("Name"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), unit("Size"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), unit("Changed"));
    // Vertical headers count rows from 1: row 0 shows 1, and row 7, the last of the eight entries,
    // shows 8.
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    QCOMPARE(model.headerData(7, Qt::Vertical).toInt(), 8);
    // InitialSortOrderRole is the order a header view uses when a section is first chosen for
    // sorting. For the Size column the model asks for ascending.
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::InitialSortOrderRole).value<Qt::SortOrder>(),
             Qt::AscendingOrder);
}

void TestSftpFilesModel::sortOrder_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("names");

    // "..", then other kinds, then folders, then files, in both directions.
    const auto up = Qt::AscendingOrder;
    const auto down = Qt::DescendingOrder;
    // Names compare case-sensitively: "Zed" comes before "big" because upper-case letters order
    // before lower-case ones. Descending reverses only within each group; ".." and "link" stay
    // first.
    QTest::newRow("name, ascending")
        << 1 << up << QStringList{"..", "link", "a_dir", "b_dir", "Zed", "big", "mid", "small"};
    QTest::newRow("name, descending")
        << 1 << down << QStringList{"..", "link", "b_dir", "a_dir", "small", "mid", "big", "Zed"};
    // "mid" is 2^32 + 1 bytes: cut to 32 bits it would come before "small".
    QTest::newRow("size, ascending")
        << 2 << up << QStringList{"..", "link", "a_dir", "b_dir", "small", "Zed", "mid", "big"};
    // Descending by size among files: 5368709120 ("big"), then 4294967297 ("mid"), then 100
    // ("Zed"), then 2 ("small").
    QTest::newRow("size, descending")
        << 2 << down << QStringList{"..", "link", "b_dir", "a_dir", "big", "mid", "Zed", "small"};
    // The dates in mixedListing make this order equal to the name order, with the same groups kept
    // on top.
    QTest::newRow("changed, ascending")
        << 3 << up << QStringList{"..", "link", "a_dir", "b_dir", "Zed", "big", "mid", "small"};
    QTest::newRow("changed, descending")
        << 3 << down << QStringList{"..", "link", "b_dir", "a_dir", "small", "mid", "big", "Zed"};
}

void TestSftpFilesModel::sortOrder() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    SftpFilesModel model;
    model.setFiles(mixedListing());
    FileBrowserProxyModel proxy;
    proxy.setSourceModel(&model);
    // Only the proxy is sorted; the source model keeps the order it was given, and the names are
    // read through the proxy's rows.
    proxy.sort(column, order);
    QTEST(namesInOrder(proxy), "names");
}

void TestSftpFilesModel::icons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("resource"); // empty: no icon

    QTest::newRow("folder") << "old" << int(FtpFile::Directory) << ":/icons/folder.png";
    QTest::newRow("parent") << ".." << int(FtpFile::Directory) << ":/icons/folder_up.png";
    QTest::newRow("firmware") << "fw.obf" << int(FtpFile::Regular) << ":/icons/file_firmware.png";
    QTest::newRow("settings") << "s.osf" << int(FtpFile::Regular) << ":/icons/file_settings.png";
    QTest::newRow("other file") << "notes.txt" << int(FtpFile::Regular) << ":/icons/file.png";
    // The extension match is case-sensitive, so upper-case "OBF" gets the plain file icon.
    QTest::newRow("case matters") << "FW.OBF" << int(FtpFile::Regular) << ":/icons/file.png";
    // A symlink gets no icon, even with a firmware name; the empty resource makes the test expect
    // a null image.
    QTest::newRow("link") << "fw.obf" << int(FtpFile::Symlink) << "";
}

void TestSftpFilesModel::icons() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, resource);
    SftpFilesModel model;
    model.setFiles({entry(name, uint8_t(type))});
    DownloadButtonsDelegate delegate;
    // The delegate is asked for the icon cell, column 0, and returns a reference to its QImage.
    const QImage& icon = delegate.iconFor(model.index(0, 0));
    if (resource.isEmpty()) {
        QVERIFY(icon.isNull());
        return;
    }
    // Loads from the Qt resource system. The QVERIFY2 message tells a missing resource apart from
    // a wrong icon.
    const QImage picture(resource);
    QVERIFY2(!picture.isNull(), qPrintable(resource + " is not among the resources"));
    const int size = DownloadButtonsDelegate::kIconSize;
    // QImage equality compares pixels, so the delegate must scale to a kIconSize square with the
    // aspect ratio kept and smooth filtering, exactly as done here.
    QCOMPARE(icon, picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TestSftpFilesModel::selectionRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("suffix"); // after "Upload file to device"

    // The leading space means appending the suffix gives "Upload file to device (firmware)".
    // retranslatesOnLanguageChange checks the same joined form.
    const QString firmware = QLatin1Char(' ') + dialogText("(firmware)");
    const QString settings = QLatin1Char(' ') + dialogText("(settings)");
    const int file = FtpFile::Regular;
    QTest::newRow("folder") << "old" << int(FtpFile::Directory) << false << false << "";
    QTest::newRow("parent") << ".." << int(FtpFile::Directory) << false << false << "";
    QTest::newRow("folder named like firmware")
        << "x.obf" << int(FtpFile::Directory) << false << false << "";
    QTest::newRow("link to firmware") << "l.obf" << int(FtpFile::Symlink) << false << false << "";
    QTest::newRow("other file") << "readme.txt" << file << true << false << "";
    QTest::newRow("firmware") << "fw.obf" << file << true << true << firmware;
    QTest::newRow("settings") << "s.osf" << file << true << true << settings;
    QTest::newRow("extension case matters") << "FW.OBF" << file << true << false << "";
    // "s.olsf" does not end in ".osf", so it counts as an ordinary file.
    QTest::newRow("longer extension") << "s.olsf" << file << true << false << "";
    // Without a dot, "obf" is only a name, not the firmware extension.
    QTest::newRow("name without a dot") << "obf" << file << true << false << "";
}

void TestSftpFilesModel::selectionRules() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, suffix);
    SftpDialog dialog; // never shown: no login
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("filesView"));
    auto* download = dialog.findChild<QPushButton*>(QStringLiteral("downloadButton"));
    auto* upload = dialog.findChild<QPushButton*>(QStringLiteral("uploadButton"));
    // findChild looks the widgets up by object name; if a name changes, it returns null and this
    // check stops the test before any dereference.
    QVERIFY(view && download && upload);
    // With nothing selected, both buttons start disabled.
    QVERIFY(!download->isEnabled());
    QVERIFY(!upload->isEnabled());

    // A firmware file sits before the candidate, and the candidate's row is looked up by name in
    // the view. Selecting it therefore has to be judged on the candidate itself, wherever sorting
    // puts it.
    dialog.updateTable({entry("..", FtpFile::Directory), entry("first.obf", FtpFile::Regular),
                        entry(name, uint8_t(type))});
    const QStringList shown = namesInOrder(*view->model());
    // indexOf returns a qsizetype, while selectRow takes an int.
    view->selectRow(int(shown.indexOf(name)));
    QTEST(download->isEnabled(), "download");
    QTEST(upload->isEnabled(), "upload");
    // When an uploadable file is selected, the upload button's text names the file's kind;
    // otherwise the suffix is empty and the plain text stays.
    QCOMPARE(upload->text(), dialogText("Upload file to device") + suffix);

    // A new listing drops the selection, and with it the buttons.
    dialog.updateTable({entry("..", FtpFile::Directory), entry(name, uint8_t(type))});
    QVERIFY(!download->isEnabled());
    QVERIFY(!upload->isEnabled());
}

void TestSftpFilesModel::keysAndActivation_data() {
    QTest::addColumn<QString>("selected"); // empty: no row selected
    QTest::addColumn<int>("key");          // 0: double click
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("saveAsked");

    // Backspace goes up with or without a selection; Return and Enter act on the selected row. A
    // folder or ".." is opened through openDir, while a file leads to a save dialog.
    QTest::newRow("backspace goes up")
        << "" << int(Qt::Key_Backspace) << QStringList{".."} << false;
    QTest::newRow("backspace on a file goes up")
        << "readme.txt" << int(Qt::Key_Backspace) << QStringList{".."} << false;
    QTest::newRow("return opens a folder")
        << "old" << int(Qt::Key_Return) << QStringList{"old"} << false;
    QTest::newRow("enter opens the parent")
        << ".." << int(Qt::Key_Enter) << QStringList{".."} << false;
    QTest::newRow("return on a file saves it")
        << "readme.txt" << int(Qt::Key_Return) << QStringList() << true;
    QTest::newRow("return without a selection")
        << "" << int(Qt::Key_Return) << QStringList() << false;
    // Only the double-click rows use key 0, and each of them selects a row.
    QTest::newRow("double click opens a folder") << "old" << 0 << QStringList{"old"} << false;
    QTest::newRow("double click saves a file") << "fw.obf" << 0 << QStringList() << true;
}

void TestSftpFilesModel::keysAndActivation() {
    QFETCH(QString, selected);
    QFETCH(int, key);
    QFETCH(bool, saveAsked);
    SftpDialog dialog; // never shown: no login
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("filesView"));
    QVERIFY(view);
    dialog.updateTable({entry("..", FtpFile::Directory), entry("old", FtpFile::Directory),
                        entry("readme.txt", FtpFile::Regular), entry("fw.obf", FtpFile::Regular)});
    QSignalSpy opened(&dialog, &SftpDialog::openDir);
    // row stays -1 when nothing is selected; only the key rows run with no selection.
    int row = -1;
    if (!selected.isEmpty()) {
        row = int(namesInOrder(*view->model()).indexOf(selected));
        view->selectRow(row);
    }

    // keyClick sends the press and release straight to the view, so focus does not matter for a
    // dialog that is never shown. Emitting doubleClicked on a column-1 index skips the mouse and
    // tests only how the dialog handles the activation.
    if (key != 0) {
        QTest::keyClick(view, Qt::Key(key));
    } else {
        // What a double click on the row delivers.
        emit view->doubleClicked(view->model()->index(row, 1));
    }

    QStringList openedPaths;
    // The first argument of each openDir emission is the path that was asked for.
    for (const QList<QVariant>& call : opened)
        openedPaths << call.first().toString();
    QTEST(openedPaths, "opened");
    // A file is saved: the save dialog proposes its name (cancelled here).
    const QList<MessagePresenter::Shown>& shown = MessagePresenter::recorded();
    // A save is asked only for files, and then exactly once. Going up or opening a folder records
    // nothing.
    QCOMPARE(!shown.isEmpty(), saveAsked);
    if (saveAsked) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, MessagePresenter::Kind::FileDialog);
        QCOMPARE(shown.first().title, dialogText("Save file"));
        // The recorded text is the proposed save path; only its file name is compared, and it must
        // equal the selected entry's name.
        QCOMPARE(QFileInfo(shown.first().text).fileName(), selected);
    }
}

void TestSftpFilesModel::retranslatesOnLanguageChange() {
    SftpDialog dialog;
    // A selected firmware file puts the "(firmware)" suffix on the upload text, so the
    // retranslated text has to show both of its parts marked.
    dialog.updateTable({entry("fw.obf", FtpFile::Regular, 2048)});
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("filesView"));
    view->selectRow(0);
    // The spy is created before the translator is installed, so it catches the header refresh that
    // the language change causes.
    QSignalSpy headers(view->model(), &QAbstractItemModel::headerDataChanged);

    MarkingTranslator marking;
    // installTranslator fails for a translator it takes as empty; the isEmpty override in
    // MarkingTranslator is what lets this check pass.
    QVERIFY(QCoreApplication::installTranslator(&marking));
    QCoreApplication::processEvents(); // the language change is posted
    // Removed right after the events are handled, so later test functions see plain texts; the
    // checks below read what the widgets were given while it was installed.
    QCoreApplication::removeTranslator(&marking);

    // A marked text proves the string went through translation in the right context; the upload
    // text shows two separately translated parts joined by a space.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("<Available files>"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("downloadButton"))->text(),
             QStringLiteral("<Download file>"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("uploadButton"))->text(),
             QStringLiteral("<Upload file to device> <(firmware)>"));
    QVERIFY(!headers.isEmpty()); // the view asks for the header texts again
}

ORVO_WIDGET_TEST_MAIN(TestSftpFilesModel)
#include "tst_sftpfilesmodel.moc"
