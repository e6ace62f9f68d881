// The TM-60 r2's polling blocks from the window against the simulated device:
// Get settings shows the device's list and Apply writes exactly the packed
// list; a list that does not pack, or that was read only in part, is not
// written unasked. Without a device: a language change and saving to a file
// keep the blocks the user entered.
#include "crc16.h"
#include "devicesimulator.h"
#include "exchangerequest.h"
#include "hexlineedit.h"
#include "linkframe.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "pollblocksflow.h"
#include "rt22blocklist.h"
#include "rt22blockssettings.h"
#include "settingsblock.h"
#include "settingsfile.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(Rt22::Block)

namespace {

constexpr uint8_t kTm60r2 = 63;

Rt22::Block block(uint8_t action, const QByteArray& request, const QByteArray& mask = {}) {
    Rt22::Block b;
    b.action = action;
    b.request = request;
    b.mask = mask;
    b.pattern = mask;
    return b;
}

const QVector<Rt22::Block>& deviceBlocks() {
    static const QVector<Rt22::Block> blocks{
        block(Rt22::SendAlways, QByteArray::fromHex("010300000001")),
        block(Rt22::SendIfPatternMatches, QByteArray::fromHex("0104000a0002"),
              QByteArray::fromHex("ff00")),
        block(Rt22::DoNotSend, QByteArray::fromHex("0206"))};
    return blocks;
}

QByteArray wholeArea(const QByteArray& packed) {
    return packed + QByteArray(Rt22::kAreaSize - packed.size(), '\0');
}

QByteArray withCrc(QByteArray list) {
    list.chop(2);
    const uint16_t crc =
        crc16(reinterpret_cast<const uint8_t*>(list.constData()), uint16_t(list.size()));
    list.append(char(crc & 0xFF));
    list.append(char(crc >> 8));
    return list;
}

// The device's list with its second block's marker or its CRC damaged, or
// with a first block whose request is longer than the request field.
QByteArray damagedList(const QString& how) {
    QByteArray list = Rt22::pack(deviceBlocks()).bytes;
    if (how == QLatin1String("magic")) {
        list[3 + 17] = '\x00';
        return withCrc(list);
    }
    if (how == QLatin1String("crc")) {
        list[list.size() - 1] = char(list.at(list.size() - 1) ^ 0x40);
        return list;
    }
    // request length 300: the whole request is there, the list is sound
    Rt22::Block first = deviceBlocks().at(0);
    first.request = QByteArray(300, '\x01');
    QByteArray raw = first.serialise();
    QByteArray out("\x00\x00\x01", 3);
    out += raw;
    out[0] = char((out.size() + 2) & 0xFF);
    out[1] = char((out.size() + 2) >> 8);
    return withCrc(out + "\x00\x00");
}

QString translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

QList<MessagePresenter::Shown> recordedOf(MessagePresenter::Kind kind) {
    QList<MessagePresenter::Shown> found;
    for (const MessagePresenter::Shown& s : MessagePresenter::recorded())
        if (s.kind == kind)
            found.append(s);
    return found;
}

// The questions about the polling list, without Apply's own confirmation.
int listQuestions() {
    int n = 0;
    for (const MessagePresenter::Shown& s : recordedOf(MessagePresenter::Kind::Question))
        if (s.title != QCoreApplication::translate("ApplyFlow", "Apply settings"))
            ++n;
    return n;
}

bool writeQueued(const MainWindow& window) {
    for (const ExchangeRequest& r : window.exchanger()->queue())
        if (r.kind == ExchangeRequest::WriteSettings)
            return true;
    return false;
}

int writesReceived(const DeviceSimulator& sim) {
    int writes = 0;
    for (const QByteArray& f : sim.receivedFrames())
        if (f.size() > 3 && uint8_t(f.at(3)) == LinkFrame::WriteSettingsRequest)
            ++writes;
    return writes;
}

// The polling area as a settings file holds it.
QByteArray areaInFile(const QString& path) {
    SettingsFile::Contents contents;
    if (SettingsFile::read(path, &contents) != SettingsFile::ReadResult::Ok)
        return {};
    QByteArray area(Rt22::kAreaSize, '\0');
    const QByteArray& b = contents.block;
    for (int pos = 0; pos + 3 <= b.size();) {
        const int id = uint8_t(b.at(pos)) | (uint8_t(b.at(pos + 1)) << 8);
        const int size = uint8_t(b.at(pos + 2));
        const int part = id - Rt22::kFirstAreaId;
        if (part >= 0 && part < 6)
            area.replace(part * 200, size, b.mid(pos + 3, size));
        pos += 3 + size;
    }
    return area;
}

void makeInvalid(SettingsBlock* b) {
    b->maskEdit()->setText(QStringLiteral("0102"));
    b->patternEdit()->setText(QStringLiteral("010203"));
    b->checkMaskPattern();
}

} // namespace

class TestRt22Flow : public QObject {
    Q_OBJECT

    std::unique_ptr<DeviceSimulator> sim;
    std::unique_ptr<MainWindow> window;

    RT22BlocksSettings& editor() { return window->pollBlocks().editor(); }

    // Connects to a TM-60 r2 whose polling area holds `area`, and reads its settings.
    void connectAndRead(const QByteArray& area) {
        SimulatorOptions o;
        o.model = kTm60r2;
        o.rt22Area = area;
        sim = std::make_unique<DeviceSimulator>(o);
        QVERIFY(sim->start());
        window = std::make_unique<MainWindow>(nullptr, simulatorTimings(200));
        connectToSimulator(*window, *sim, kTm60r2);
        window->form()->DownloadSettingsBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->settingsPresent(), 20000);
    }

    // A window without a device, on the TM-60 r2, with two blocks entered.
    void windowWithBlocks(bool valid) {
        window = std::make_unique<MainWindow>();
        Ui::MainWindow& f = *window->form();
        f.DeviceModel->setCurrentIndex(f.DeviceModel->findData(int(kTm60r2)));
        QCOMPARE(int(currentDeviceType), int(kTm60r2));
        editor().appendNewBlock()->slaveBox()->setValue(5);
        SettingsBlock* second = editor().appendNewBlock();
        second->dataEdit()->setText(QStringLiteral("0001"));
        if (!valid)
            makeInvalid(second);
    }

private slots:
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Yes);
        MessagePresenter::clearRecorded();
        Rt22::storeArea({});
    }
    void cleanup() {
        window.reset();
        sim.reset();
    }

    // The device's list is shown; an added block goes with the next Apply,
    // and the device's area then holds exactly the packed list and zeros.
    void getSettingsAndApply() {
        const QByteArray deviceArea = wholeArea(Rt22::pack(deviceBlocks()).bytes);
        connectAndRead(deviceArea);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(editor().blocks(), deviceBlocks());
        QVERIFY(recordedOf(MessagePresenter::Kind::Error).isEmpty());

        editor().addButton()->click();
        editor().block(3)->slaveBox()->setValue(7);
        QVector<Rt22::Block> edited = deviceBlocks();
        edited.append(block(Rt22::DoNotSend, QByteArray::fromHex("0701")));
        QCOMPARE(editor().blocks(), edited);
        window->form()->ApplySettingsBtn->click();
        const QByteArray expected = wholeArea(Rt22::pack(edited).bytes);
        QTRY_COMPARE_WITH_TIMEOUT(sim->device().rt22Area().toHex(), expected.toHex(), 10000);
        QCOMPARE(writesReceived(*sim), 1);
    }

    // A block that does not pack: the window says so and writes nothing.
    void failingPackWritesNothing() {
        const QByteArray deviceArea = wholeArea(Rt22::pack(deviceBlocks()).bytes);
        connectAndRead(deviceArea);
        if (QTest::currentTestFailed())
            return;
        makeInvalid(editor().block(2));
        window->form()->ApplySettingsBtn->click();
        const auto errors = recordedOf(MessagePresenter::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).text, translated("PollBlocksFlow", "Error in RT-22 poll settings!"));
        QVERIFY(!writeQueued(*window));
        QVERIFY(!window->checkSettingsReadyToSave());
        // a read after it goes through the same queue: still nothing written
        window->form()->DownloadSettingsBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(window->exchanger()->queue().isEmpty(), 10000);
        QCOMPARE(writesReceived(*sim), 0);
        QCOMPARE(sim->device().rt22Area().toHex(), deviceArea.toHex());
    }

    void partlyReadList_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("shown");
        QTest::newRow("bad magic in block 2") << "magic" << 1;
        QTest::newRow("bad CRC") << "crc" << 3;
        QTest::newRow("request of 300 bytes") << "length" << 0;
    }
    // A list read only in part is said once, naming the error; Apply asks
    // before the blocks shown replace the device's list, and "No" writes
    // nothing.
    void partlyReadList() {
        QFETCH(QString, damage);
        QFETCH(int, shown);
        const QByteArray deviceArea = wholeArea(damagedList(damage));
        connectAndRead(deviceArea);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(editor().blockCount(), shown);
        const auto errors = recordedOf(MessagePresenter::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.at(0).text.contains(editor().loadErrorText()),
                 qPrintable(errors.at(0).text));

        MessagePresenter::queueAnswer(QMessageBox::No);
        window->form()->ApplySettingsBtn->click();
        QCOMPARE(listQuestions(), 1);
        QVERIFY(!writeQueued(*window));
        QCOMPARE(sim->device().rt22Area().toHex(), deviceArea.toHex());

        MessagePresenter::queueAnswer(QMessageBox::Yes);
        window->form()->ApplySettingsBtn->click();
        QCOMPARE(listQuestions(), 2);
        const QByteArray expected = wholeArea(Rt22::pack(editor().blocks()).bytes);
        QTRY_COMPARE_WITH_TIMEOUT(sim->device().rt22Area().toHex(), expected.toHex(), 10000);
        // accepted once: the next Apply does not ask again
        window->form()->ApplySettingsBtn->click();
        QCOMPARE(listQuestions(), 2);
    }

    void languageChangeKeepsBlocks_data() {
        QTest::addColumn<bool>("valid");
        QTest::newRow("blocks that pack") << true;
        QTest::newRow("a block that does not pack") << false;
    }
    // The editor comes back in the new language with the blocks it held;
    // blocks that pack are in the store as well.
    void languageChangeKeepsBlocks() {
        QFETCH(bool, valid);
        windowWithBlocks(valid);
        const QVector<Rt22::Block> before = editor().blocks();
        const RT22BlocksSettings* old = &editor();
        window->form()->AppLanguage->setCurrentText(QStringLiteral("English"));
        QVERIFY(&editor() != old);
        QCOMPARE(editor().blocks(), before);
        QCOMPARE(editor().block(1)->removeButton()->text(), QStringLiteral("Remove"));
        QCOMPARE(editor().block(1)->isValid(), valid);
        const QByteArray stored =
            valid ? wholeArea(Rt22::pack(before).bytes) : QByteArray(Rt22::kAreaSize, '\0');
        QCOMPARE(Rt22::storedArea().toHex(), stored.toHex());
    }

    void savingToFilePacksFirst_data() { languageChangeKeepsBlocks_data(); }
    // The file holds the blocks as the editor shows them; blocks that do
    // not pack are reported and no file is asked for.
    void savingToFilePacksFirst() {
        QFETCH(bool, valid);
        windowWithBlocks(valid);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blocks.olsf"));
        MessagePresenter::queueFileName(path);
        window->form()->saveToFileButton->click();
        if (!valid) {
            QCOMPARE(recordedOf(MessagePresenter::Kind::Error).size(), 1);
            QVERIFY(recordedOf(MessagePresenter::Kind::FileDialog).isEmpty());
            QVERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(areaInFile(path).toHex(), wholeArea(Rt22::pack(editor().blocks()).bytes).toHex());
    }
};

ORVO_WIDGET_TEST_MAIN(TestRt22Flow)
#include "tst_rt22flow.moc"
