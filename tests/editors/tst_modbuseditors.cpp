// The Modbus poll editors: reading the registers in each data format, the
// poll table's records as it stores them, and what the address fields make of
// what is typed, over the settings store.
#include "extendedmodbuswidget.h"
#include "hexdecedit.h"
#include "km2modbusdevicewidget.h"
#include "modbusdataformat.h"
#include "modbuspollrows.h"
#include "settingstable.h"
#include "testenvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

using namespace SettingsTable;

namespace {

constexpr uint16_t kPollList = 0x05D;
constexpr uint16_t kFormats = 0x096;
constexpr uint16_t kResults = 0x44F;

QByteArray recordBytes(int r) {
    return valueBytes(kPollList).mid(6 * r, 6);
}

void putRecord(int r, const QByteArray& hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::memcpy(valueOf(kPollList) + 6 * r, bytes.constData(), 6);
}

// Every value of the store but the poll list.
QByteArray storeBesidesPollList() {
    QByteArray all;
    for (int i = 0; sizeAt(i) != 0; ++i)
        if (idAt(i) != kPollList)
            all += valueBytes(idAt(i));
    return all;
}

// Leaving a field, as a click elsewhere does.
void leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

QString enabledFields(const ExtendedModbusWidget::Row& row) {
    QString letters;
    for (int k = 0; k < ExtendedModbusWidget::kBytes; ++k)
        if (row.bytes[size_t(k)]->isEnabled())
            letters += QChar(char16_t('A' + k));
    return letters;
}

} // namespace

class TestModbusEditors : public QObject {
    Q_OBJECT
private slots:
    void init() { resetSettingsToDefaults(); }

    // Four registers read in a data format, as the value column shows them.
    void decode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("registers");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Float ABCD") << 5 << "4148 0000 0000 0000"
                                    << "12.5";
        QTest::newRow("Long ABCD of the same") << 1 << "4148 0000 0000 0000"
                                               << "1095237632";
        QTest::newRow("Long ABCD negative") << 1 << "FFFF FFFE 0000 0000"
                                            << "-2";
        QTest::newRow("Long CDAB of the same") << 2 << "FFFF FFFE 0000 0000"
                                               << "-65537";
        QTest::newRow("code 0: no value") << 0 << "4148 0000 0000 0000"
                                          << "";
        QTest::newRow("Double GHEFCDAB") << 11 << "0000 0000 0000 4029"
                                         << "12.5";
    }
    void decode() {
        QFETCH(int, code);
        QFETCH(QString, registers);
        QFETCH(QString, shown);
        ModbusDataFormat::Registers regs{};
        const QStringList words = registers.split(QLatin1Char(' '));
        for (int i = 0; i < 4; ++i)
            regs[size_t(i)] = uint16_t(words.at(i).toUInt(nullptr, 16));
        QCOMPARE(ModbusDataFormat::decodedText(code, regs), shown);
    }

    // One table row stored: the record it writes, the byte fields it enables
    // and the time-out it shows again. Nothing else of the store changes: the
    // data format stays with the table.
    void tableStoresItsRecord_data() {
        QTest::addColumn<QByteArray>("before"); // record loaded first
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("count");   // -1: as loaded
        QTest::addColumn<int>("timeout"); // ms typed, -1: as loaded
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<int>("timeoutShown");
        // slave 17 and address 0x1234 are set in every case
        QTest::newRow("bits: 9 fill A and B") << QByteArray("000000000000") << 1 << 9 << 100
                                              << QByteArray("110109341202") << "AB" << 100;
        QTest::newRow("registers: 2 fill A to D") << QByteArray("000000000000") << 3 << 2 << 100
                                                  << QByteArray("110302341202") << "ABCD" << 100;
        QTest::newRow("time-out 120 ms is stored as 2 and shown as 100")
            << QByteArray("000000000000") << 4 << 4 << 120 << QByteArray("110404341202")
            << "ABCDEFGH" << 100;
        QTest::newRow("unused: the count box's 1 is not written over 0")
            << QByteArray("000000000000") << 0 << -1 << -1 << QByteArray("110000341200") << "AB"
            << 0;
        QTest::newRow("bits to registers: count 20 becomes 4")
            << QByteArray("050114000003") << 3 << -1 << -1 << QByteArray("110304341203")
            << "ABCDEFGH" << 150;
    }
    void tableStoresItsRecord() {
        QFETCH(QByteArray, before);
        QFETCH(int, function);
        QFETCH(int, count);
        QFETCH(int, timeout);
        QFETCH(QByteArray, after);
        QFETCH(QString, enabled);
        QFETCH(int, timeoutShown);
        constexpr int r = 3;
        putRecord(r, before);
        ExtendedModbusWidget table;
        const ExtendedModbusWidget::Row& row = table.row(r);
        const QByteArray others = storeBesidesPollList();
        // the form stores every change: the count follows the function first
        row.function->setCurrentIndex(row.function->findData(function));
        table.storeToStore();
        if (count >= 0)
            row.count->setValue(count);
        if (timeout >= 0)
            row.timeout->setValue(timeout);
        row.slave->setValue(17);
        row.address->setText(QStringLiteral("4660"));
        row.address->applyText();
        row.format->setCurrentIndex(row.format->findData(int(ModbusDataFormat::FloatCDAB)));
        table.storeToStore();
        QCOMPARE(recordBytes(r).toHex(), after);
        QCOMPARE(enabledFields(row), enabled);
        QCOMPARE(row.timeout->value(), timeoutShown);
        QCOMPARE(table.dataFormat(r), int(ModbusDataFormat::FloatCDAB));
        QCOMPARE(valueBytes(kFormats).toHex(), QByteArray(20, '0'));
        QVERIFY(storeBesidesPollList() == others);
        // loading again shows the record and keeps the row's format
        table.loadFromStore();
        QCOMPARE(row.function->currentData().toInt(), function);
        QCOMPARE(row.format->currentData().toInt(), int(ModbusDataFormat::FloatCDAB));
    }

    // What an address field makes of what is typed, once the field is left,
    // and what is then stored: always what the field shows.
    void addressEntry_data() {
        QTest::addColumn<QString>("field"); // "DEC", "HEX" (table) or "row" (simple row)
        QTest::addColumn<int>("stored");    // address in the record beforehand
        QTest::addColumn<QString>("keys");  // typed into the emptied field
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("address");
        QTest::newRow("HEX: ffff in lower case") << "HEX" << 0 << "ffff"
                                                 << "FFFF" << 0xFFFF;
        QTest::newRow("HEX: a fifth digit is refused") << "HEX" << 0 << "12345"
                                                       << "1234" << 0x1234;
        QTest::newRow("DEC: 70000 is cut") << "DEC" << 0 << "70000"
                                           << "65535" << 65535;
        QTest::newRow("DEC: left empty") << "DEC" << 1234 << ""
                                         << "1234" << 1234;
        QTest::newRow("HEX: left empty") << "HEX" << 0xBEEF << ""
                                         << "BEEF" << 0xBEEF;
        QTest::newRow("row: 012 leaves 0") << "row" << 7 << "012"
                                           << "0" << 0;
        QTest::newRow("row: 70000 leaves 65535") << "row" << 7 << "70000"
                                                 << "65535" << 65535;
        QTest::newRow("row: left empty") << "row" << 4321 << ""
                                         << "4321" << 4321;
    }
    void addressEntry() {
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, address);
        constexpr int r = 6;
        putRecord(r, QByteArray("110300000002"));
        valueOf(kPollList)[6 * r + 3] = uint8_t(stored & 0xFF);
        valueOf(kPollList)[6 * r + 4] = uint8_t(stored >> 8);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        ModbusPollRows rows(layout);
        ExtendedModbusWidget table(&page);
        layout->addWidget(&table);
        FormPart* part = &table;
        QLineEdit* edit = table.row(r).address;
        if (field == QLatin1String("row")) {
            part = &rows;
            edit = rows.row(r)->addressEdit();
        } else if (field == QLatin1String("HEX")) {
            table.addressFormatBox()->setCurrentIndex(
                table.addressFormatBox()->findData(int(HexDecEdit::Hexadecimal)));
        }
        part->loadFromStore();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
        leave(edit);
        part->storeToStore(); // what the form does when a field was left
        QCOMPARE(edit->text(), shown);
        QCOMPARE(int(valueOf(kPollList)[6 * r + 3] | valueOf(kPollList)[6 * r + 4] << 8), address);
    }
};

ORVO_WIDGET_TEST_MAIN(TestModbusEditors)
#include "tst_modbuseditors.moc"
