// The RT-22 polling blocks editor: the packed list built through its fields,
// what makes a block invalid or the list too long, the hex fields and the
// time-out, what a stored list loads as, and the 255-block limit.
#include "crc16.h"
#include "hexlineedit.h"
#include "rt22blocklist.h"
#include "rt22blockssettings.h"
#include "settingsblock.h"
#include "testenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// What the user types into a field, ended with Return.
void type(QWidget* field, const QString& text) {
    if (auto* spin = qobject_cast<QSpinBox*>(field))
        spin->selectAll();
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void selectData(QComboBox* box, int data) {
    box->setCurrentIndex(box->findData(data));
}

QByteArray area(const QByteArray& packed) {
    return packed + QByteArray(Rt22::kAreaSize - packed.size(), '\0');
}

bool load(RT22BlocksSettings& editor, const QByteArray& packed) {
    const QByteArray whole = area(packed);
    return editor.load(reinterpret_cast<const uint8_t*>(whole.constData()));
}

// A one-block list as the device stores it, with whatever lengths it says.
QByteArray storedList(uint8_t action, uint8_t flags, const QByteArray& request) {
    QByteArray b("\x03\x00\x01\x55\xAA", 5);
    b.append(char(action));
    b.append(char(flags));
    b.append(char(2));
    b.append("\x01\x00", 2);
    b.append(char(request.size() & 0xFF));
    b.append(char(request.size() >> 8));
    b.append("\x00\x00", 2);
    b += request;
    b[0] = char((b.size() + 2) & 0xFF);
    b[1] = char((b.size() + 2) >> 8);
    const uint16_t crc = crc16(reinterpret_cast<const uint8_t*>(b.constData()), uint16_t(b.size()));
    b.append(char(crc & 0xFF));
    b.append(char(crc >> 8));
    return b;
}

const QString kMaskError = QStringLiteral("Mask and pattern must be the same length!");

} // namespace

class TestRt22Blocks : public QObject {
    Q_OBJECT
private slots:
    // One block typed in: Modbus RTU, slave 1, function 03, data
    // 00 00 00 01, send always, 500 ms. Loading the packed bytes shows the
    // same block and packs to the same bytes.
    void packedListThroughTheFields() {
        RT22BlocksSettings editor;
        QVERIFY(editor.pack());
        QCOMPARE(editor.packedData().toHex(), QByteArray("0500006c27"));

        SettingsBlock* b = editor.appendNewBlock();
        selectData(b->actionBox(), Rt22::SendAlways);
        type(b->timeoutBox(), QStringLiteral("500"));
        b->slaveBox()->setValue(1);
        selectData(b->functionBox(), 3);
        type(b->dataEdit(), QStringLiteral("00000001"));
        QVERIFY(editor.pack());
        const QByteArray golden("16000155aa01010a0100060000000103000000010e65");
        QCOMPARE(editor.packedData().toHex(), golden);

        RT22BlocksSettings other;
        QVERIFY(load(other, editor.packedData()));
        QCOMPARE(other.blockCount(), 1);
        SettingsBlock* loaded = other.block(0);
        QCOMPARE(loaded->slaveBox()->value(), 1);
        QCOMPARE(loaded->functionBox()->currentData().toInt(), 3);
        QCOMPARE(loaded->dataEdit()->text(), QStringLiteral("00000001"));
        QCOMPARE(loaded->timeoutBox()->value(), 500);
        QVERIFY(other.pack());
        QCOMPARE(other.packedData().toHex(), golden);
    }

    // A mask and a pattern of different lengths make the block invalid,
    // whatever its action: it says so and is left out of the packed list.
    void maskAndPattern_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("valid");
        for (int action : {0, 1, 2}) {
            QTest::addRow("action %d, 2 vs 3 bytes", action) << action << "010203" << false;
            QTest::addRow("action %d, 2 vs 2 bytes", action) << action << "0102" << true;
        }
    }
    void maskAndPattern() {
        QFETCH(int, action);
        QFETCH(QString, pattern);
        QFETCH(bool, valid);
        RT22BlocksSettings editor;
        SettingsBlock* b = editor.appendNewBlock();
        selectData(b->actionBox(), action);
        QCOMPARE(b->maskPanel()->isVisibleTo(b), action == Rt22::SendIfPatternMatches);
        type(b->maskEdit(), QStringLiteral("0102"));
        type(b->patternEdit(), pattern);
        QCOMPARE(b->isValid(), valid);
        QCOMPARE(b->title(), valid ? QString() : kMaskError);
        QCOMPARE(b->styleSheet().contains(QLatin1String("1px solid red")), !valid);
        QCOMPARE(editor.pack(), valid);
        QCOMPARE(int(uint8_t(editor.packedData().at(2))), valid ? 1 : 0);
        // changing the action checks again
        selectData(b->actionBox(), (action + 1) % Rt22::kActionCount);
        QCOMPARE(b->title(), valid ? QString() : kMaskError);
    }

    // Block data beyond 1195 bytes: the block that went over says by how
    // much, packing fails and keeps the blocks that fit; shortening it again
    // clears the message.
    void tooManyBytes() {
        RT22BlocksSettings editor;
        Rt22::Block longBlock;
        longBlock.request = QByteArray(Rt22::kMaxRequestBytes, '\x11');
        editor.setBlocks(QVector<Rt22::Block>(4, longBlock)); // 4 x 267 bytes
        SettingsBlock* last = editor.appendNewBlock();
        last->modbusBox()->setChecked(false);
        QVERIFY(last->requestEdit()->isVisibleTo(last));
        type(last->requestEdit(), QString(240, QLatin1Char('2'))); // 11 + 120 bytes
        QCOMPARE(editor.totalSize(), 1204);
        QCOMPARE(last->title(), QStringLiteral("Too many bytes entered! Exceeded by 4"));
        QVERIFY(!editor.pack());
        QCOMPARE(editor.packedData().size(), 3 + 4 * 267 + 2);
        QCOMPARE(int(editor.packedData().at(2)), 4);

        last->requestEdit()->setFocus();
        last->requestEdit()->end(false);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(last->requestEdit(), Qt::Key_Backspace);
        QCOMPARE(editor.totalSize(), 1200);
        QCOMPARE(last->title(), QString());
        QVERIFY(editor.pack());
        QCOMPARE(editor.packedData().size(), Rt22::kAreaSize);
    }

    // abc is two bytes, 0A BC, and shows so once typed in.
    void hexField() {
        HexLineEdit edit;
        edit.setMaximumBytes(2);
        QSignalSpy changed(&edit, &HexLineEdit::bytesChanged);
        QTest::keyClicks(&edit, QStringLiteral("abcx"));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(edit.byteCount(), 2);
        QCOMPARE(edit.bytes().toHex(), QByteArray("0abc"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), QStringLiteral("0ABC"));
        QTest::keyClicks(&edit, QStringLiteral("d")); // four digits are two bytes
        QCOMPARE(edit.text(), QStringLiteral("0ABC"));
    }

    // The time-out is kept in steps of 50 ms: 125 becomes 100, stored as 2.
    void timeoutRounding() {
        RT22BlocksSettings editor;
        SettingsBlock* b = editor.appendNewBlock();
        type(b->timeoutBox(), QStringLiteral("125"));
        QCOMPARE(b->timeoutBox()->value(), 100);
        QVERIFY(editor.pack());
        QCOMPARE(int(editor.packedData().at(3 + 4)), 2);
    }

    // A new block's request is what its builder shows: slave 0, function 01.
    void newBlockPacksWhatItShows() {
        RT22BlocksSettings editor;
        editor.addButton()->click();
        QCOMPARE(editor.blockCount(), 1);
        SettingsBlock* b = editor.block(0);
        QCOMPARE(b->slaveBox()->value(), 0);
        QCOMPARE(b->functionBox()->currentData().toInt(), 1);
        QVERIFY(editor.pack());
        QCOMPARE(editor.packedData().mid(3 + 11, 2).toHex(), QByteArray("0001"));
    }

    void storedLists_data() {
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("repacked");
        QTest::newRow("action 3") << storedList(3, 0, "\x01\x02") << true
                                  << QStringLiteral("Do not send") << storedList(0, 0, "\x01\x02");
        const QByteArray long300 = storedList(1, 0, QByteArray(300, '\x33'));
        QTest::newRow("request of 300 bytes") << long300 << false << QString() << QByteArray();
        // a function the list does not offer keeps its code
        const QByteArray unlisted =
            storedList(1, Rt22::ModbusRtu, QByteArray::fromHex("012b0e0100"));
        QTest::newRow("Modbus request, function 0x2B")
            << unlisted << true << QStringLiteral("Send always") << unlisted;
    }
    // What loads is shown and packs back to the bytes it came from (an
    // unknown action as "do not send"); a request longer than its field is
    // an error that names its length.
    void storedLists() {
        QFETCH(QByteArray, packed);
        QFETCH(bool, ok);
        QFETCH(QString, action);
        QFETCH(QByteArray, repacked);
        RT22BlocksSettings editor;
        editor.appendNewBlock(); // replaced by the load
        QCOMPARE(load(editor, packed), ok);
        QCOMPARE(editor.blockCount(), ok ? 1 : 0);
        QCOMPARE(editor.hasLoadError(), !ok);
        if (!ok) {
            QVERIFY2(editor.loadErrorText().contains(QLatin1String("300")),
                     qPrintable(editor.loadErrorText()));
            return;
        }
        QCOMPARE(editor.block(0)->actionBox()->currentText(), action);
        QVERIFY(editor.pack());
        QCOMPARE(editor.packedData().toHex(), repacked.toHex());
    }

    // Every control of a block says what it is: its own text, a label that
    // points to it, or (the interval beside its check box) that text as its name.
    void everyControlIsNamed() {
        RT22BlocksSettings editor;
        SettingsBlock* b = editor.appendNewBlock();
        const QList<QLabel*> labels = b->findChildren<QLabel*>();
        const auto labelled = [&labels](QWidget* w) {
            for (QLabel* label : labels)
                if (label->buddy() == w && !label->text().isEmpty())
                    return true;
            return !w->accessibleName().isEmpty();
        };
        int inputs = 0;
        for (QWidget* w : b->findChildren<QWidget*>()) {
            if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue; // a spin box's own line edit
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
            } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                       qobject_cast<QComboBox*>(w)) {
                ++inputs;
                QVERIFY2(labelled(w), w->metaObject()->className());
            }
        }
        QCOMPARE(inputs, 9);
        QVERIFY(!editor.addButton()->text().isEmpty());
    }

    // 255 blocks fill the list: "Add" is disabled, and enabled again once a
    // block is removed; the headers count on.
    void fullList() {
        RT22BlocksSettings editor;
        for (int i = 0; i < Rt22::kMaxBlocks; ++i)
            QVERIFY(editor.appendNewBlock());
        QVERIFY(!editor.addButton()->isEnabled());
        QVERIFY(!editor.appendNewBlock());
        editor.block(0)->removeButton()->click();
        QCOMPARE(editor.blockCount(), Rt22::kMaxBlocks - 1);
        QVERIFY(editor.addButton()->isEnabled());
        QCOMPARE(editor.block(0)->header()->text(), QStringLiteral("<b>Request 1</b>"));
        QCOMPARE(editor.block(253)->header()->text(), QStringLiteral("<b>Request 254</b>"));
    }
};

ORVO_WIDGET_TEST_MAIN(TestRt22Blocks)
#include "tst_rt22blocks.moc"
