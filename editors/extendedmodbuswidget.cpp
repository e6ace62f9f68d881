/*
 * Shows the Modbus poll list as a grid with one row of controls per record, built once in the
 * constructor, and column headers in the first two grid rows. loadFromStore fills the controls
 * from the records with their signals blocked. storeToStore writes them back record by record and
 * then calls refreshResults, which shows each record's read registers as hexadecimal byte pairs
 * and as a value in the row's chosen format. The formats live only in m_formats, not in the
 * records. Texts and accessible names are set in retranslate, and again on every language change.
 */
#include "extendedmodbuswidget.h"

#include "hexdecedit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QSpinBox>

Q_LOGGING_CATEGORY(lcModbus, "orvo.modbus")

using namespace ModbusPollList;

namespace {

// The highest 16-bit address: storeToStore passes the field's value to setAddress as a uint16_t.
constexpr uint16_t kMaxRegisterAddress = 65535;
constexpr int kCountWidth = 50;
constexpr int kByteFieldMaxWidth = 20;
// Width of the fixed spacer placed in each gap column between two byte pairs.
constexpr int kPairGap = 6;
// Narrower than the style's spacing, so that the table fits a 1366-pixel screen.
constexpr int kColumnSpacing = 3;

// Grid columns of the record rows; the byte fields and the gap columns between their pairs take
// columns 5 to 15, which is why the read-data header spans ByteColumns = 11 columns.
enum Column {
    NumberColumn = 0,
    SlaveColumn = 1,
    FunctionColumn = 2,
    AddressColumn = 3,
    CountColumn = 4,
    FirstByteColumn = 5, // A; the pairs stand in 5-6, 8-9, 11-12 and 14-15
    ByteColumns = 11,
    FormatColumn = 16,
    ValueColumn = 17,
    TimeoutColumn = 18,
};
// Grid rows 0 and 1 hold the headers and the address format box.
constexpr int kFirstRecordRow = 2;

// Grid column of byte field k, with a gap column after every second field: k = 0, 1, 2, 3 give 5,
// 6, 8, 9, and k = 7 gives 5 + 7 + 3 = 15.
int byteColumn(int k) {
    return FirstByteColumn + k + k / 2;
}

struct Function {
    int code;
    const char* text;
};
// The order here is the combo's item order: retranslate sets item i's text from entry i, and the
// code is kept as the item's data and written as the function byte.
const Function kFunctions[] = {
    {0, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "None")},
    {1, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Read Coil Status (0x01)")},
    {2, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Read Discrete Inputs (0x02)")},
    {3, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Read Holding Registers (0x03)")},
    {4, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Read Input Registers (0x04)")},
    {5, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Force Single Coil (0x05)")},
    {6, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Preset Single Register (0x06)")},
    {15, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Force Multiple Coils (0x0F)")},
    {16, QT_TRANSLATE_NOOP("ExtendedModbusWidget", "Preset Multiple Registers (0x10)")},
};

// Adds a centred label, still without text, spanning span columns of the grid's widget; callers
// keep the label to set its text in retranslate.
QLabel* header(QGridLayout* grid, int row, int column, int span = 1) {
    auto* label = new QLabel(grid->parentWidget());
    // A header wider than its column breaks into lines: the table fits a laptop screen.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, row, column, 1, span, Qt::AlignCenter);
    return label;
}

// findData gives -1 for a value the combo lacks, which clears the selection instead of showing
// some other item.
void selectData(QComboBox* combo, int data) {
    combo->setCurrentIndex(combo->findData(data));
}

} // namespace

ExtendedModbusWidget::ExtendedModbusWidget(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(kColumnSpacing);
    m_slaveHeader = header(grid, 0, SlaveColumn);
    m_functionHeader = header(grid, 0, FunctionColumn);
    m_addressHeader = header(grid, 0, AddressColumn);
    m_countHeader = header(grid, 0, CountColumn);
    m_readDataHeader = header(grid, 0, FirstByteColumn, ByteColumns);
    m_formattedHeader = header(grid, 0, FormatColumn, 2);
    m_timeoutHeader = header(grid, 0, TimeoutColumn);

    m_addressFormat = new QComboBox(this);
    m_addressFormat->addItem(QStringLiteral("DEC"), int(HexDecEdit::Decimal));
    m_addressFormat->addItem(QStringLiteral("HEX"), int(HexDecEdit::Hexadecimal));
    grid->addWidget(m_addressFormat, 1, AddressColumn, Qt::AlignCenter);
    // The second header row names each byte field by a letter, field 0 being A.
    for (int k = 0; k < kBytes; ++k)
        header(grid, 1, byteColumn(k))->setText(QString(QLatin1Char(char('A' + k))));
    // An empty label stands in each gap column of the letter row; gap 1 lands in column
    // byteColumn(2) - 1 = 7.
    for (int gap = 1; gap < kMaxRegisters; ++gap)
        header(grid, 1, byteColumn(2 * gap) - 1);
    m_formatHeader = header(grid, 1, FormatColumn);
    m_valueHeader = header(grid, 1, ValueColumn);

    for (int r = 0; r < kRecords; ++r) {
        Row& row = m_rows[size_t(r)];
        const int line = kFirstRecordRow + r;
        row.number = new QLabel(this);
        grid->addWidget(row.number, line, NumberColumn, Qt::AlignCenter);

        // The slave number is stored as one byte, hence 0 to 255.
        row.slave = new QSpinBox(this);
        row.slave->setRange(0, 255);
        grid->addWidget(row.slave, line, SlaveColumn, Qt::AlignCenter);

        // Items get their texts in retranslate; each item's data is its function code.
        row.function = new QComboBox(this);
        for (const Function& f : kFunctions)
            row.function->addItem(QString(), f.code);
        grid->addWidget(row.function, line, FunctionColumn, Qt::AlignCenter);

        row.address = new HexDecEdit(this);
        row.address->setRange(0, kMaxRegisterAddress);
        grid->addWidget(row.address, line, AddressColumn, Qt::AlignCenter);

        row.count = new QSpinBox(this);
        // The range starts at 1 here; setCountRange later resets only its upper end, per function.
        row.count->setRange(1, kMaxRegisters);
        row.count->setFixedWidth(kCountWidth);
        grid->addWidget(row.count, line, CountColumn, Qt::AlignCenter);

        for (int k = 0; k < kBytes; ++k) {
            auto* field = new QLineEdit(this);
            // These fields only display what refreshResults writes; enableByteFields greys out
            // those that the count does not cover.
            field->setReadOnly(true);
            field->setMaximumWidth(kByteFieldMaxWidth);
            field->setAlignment(Qt::AlignCenter);
            row.bytes[size_t(k)] = field;
            grid->addWidget(field, line, byteColumn(k), Qt::AlignCenter);
        }
        // Fixed-width spacers in the same gap columns keep the pairs apart in every record row.
        for (int gap = 1; gap < kMaxRegisters; ++gap)
            grid->addItem(new QSpacerItem(kPairGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                          line, byteColumn(2 * gap) - 1);

        row.format = new QComboBox(this);
        for (int code = ModbusDataFormat::kFirst; code <= ModbusDataFormat::kLast; ++code)
            row.format->addItem(QLatin1String(ModbusDataFormat::name(code)), code);
        row.format->setCurrentIndex(-1); // none chosen yet
        grid->addWidget(row.format, line, FormatColumn, Qt::AlignCenter);

        row.value = new QLineEdit(this);
        row.value->setReadOnly(true);
        // room for the widest value: a signed 32-bit number or a float in exponent form
        row.value->setMinimumWidth(
            row.value->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648__")));
        grid->addWidget(row.value, line, ValueColumn, Qt::AlignCenter);

        row.timeout = new QSpinBox(this);
        // The box works in ms, while the store holds units of kTimeoutStepMs, so storeToStore
        // divides and rounds the box down to a whole step.
        row.timeout->setRange(0, kMaxTimeoutMs);
        row.timeout->setSingleStep(kTimeoutStepMs);
        grid->addWidget(row.timeout, line, TimeoutColumn, Qt::AlignCenter);
    }
    // Connected only after every row exists, since changeAddressFormat walks all rows.
    connect(m_addressFormat, &QComboBox::currentIndexChanged, this,
            &ExtendedModbusWidget::changeAddressFormat);
    // retranslate comes before loadFromStore because the function items have no text until then;
    // refreshResults then fills the byte and value fields for the records just shown.
    retranslate();
    loadFromStore();
    refreshResults();
}

void ExtendedModbusWidget::changeAddressFormat() {
    // Each address field takes its typed text before it switches base (HexDecEdit::setFormat does
    // this), so an unfinished edit is kept.
    m_addressFormatValue = m_addressFormat->currentData().toInt();
    for (Row& row : m_rows)
        row.address->setFormat(m_addressFormatValue);
}

void ExtendedModbusWidget::setCountRange(Row& row, int function) {
    // A bit function allows up to kMaxBits and a register function up to kMaxRegisters; narrowing
    // the range clamps the box's current value into it.
    row.count->setRange(1, readsBits(function) ? kMaxBits : kMaxRegisters);
}

// Bit functions fill one byte field per eight bits; register functions one
// pair per register.
void ExtendedModbusWidget::enableByteFields(Row& row) {
    const int count = row.count->value();
    const bool bits = readsBits(row.function->currentData().toInt());
    for (int k = 0; k < kBytes; ++k)
        row.bytes[size_t(k)]->setEnabled(bits ? k <= (count - 1) / 8 : k / 2 < count);
}

// Works per record in a fixed order: the function, then the count range that depends on it, then
// address, count, format, slave and time-out. The row's byte fields are re-enabled after each
// record, and all results are redrawn at the end.
void ExtendedModbusWidget::storeToStore() {
    for (int r = 0; r < kRecords; ++r) {
        Row& row = m_rows[size_t(r)];
        uint8_t* rec = record(r);
        // A function the list lacks shows no selection and stays as it is.
        if (row.function->currentIndex() >= 0)
            rec[FunctionOffset] = uint8_t(row.function->currentData().toInt());
        // The count's range follows the function before the count is read.
        setCountRange(row, rec[FunctionOffset]);
        // The address is cut to 16 bits here; the field's range already keeps it at 65535 or less.
        setAddress(r, uint16_t(row.address->value()));
        // The count box cannot show the 0 an unused record holds: such a
        // record keeps its count until it gets a function.
        if (rec[FunctionOffset] != 0)
            rec[CountOffset] = uint8_t(row.count->value());
        if (row.format->currentIndex() >= 0)
            m_formats[size_t(r)] = uint8_t(row.format->currentData().toInt());
        rec[SlaveOffset] = uint8_t(row.slave->value());
        // Integer division rounds down, so 120 ms becomes 2 units.
        rec[TimeoutOffset] = uint8_t(row.timeout->value() / kTimeoutStepMs);
        {
            // The box is set back to the stored step (100 ms for those 2 units) with its signals
            // blocked, so the correction is not taken as a new edit.
            const QSignalBlocker blocker(row.timeout);
            row.timeout->setValue(rec[TimeoutOffset] * kTimeoutStepMs);
        }
        enableByteFields(row);
    }
    refreshResults();
    qCDebug(lcModbus) << "update setting" << record(0)[TimeoutOffset];
}

// All six editable controls of a record are blocked while it is shown, so filling them emits no
// change signals; enableByteFields runs after the blockers are released.
void ExtendedModbusWidget::loadFromStore() {
    for (int r = 0; r < kRecords; ++r) {
        Row& row = m_rows[size_t(r)];
        const uint8_t* rec = record(r);
        {
            const QSignalBlocker function(row.function);
            const QSignalBlocker address(row.address);
            const QSignalBlocker count(row.count);
            const QSignalBlocker format(row.format);
            const QSignalBlocker slave(row.slave);
            const QSignalBlocker timeout(row.timeout);
            // The range is set before the count: under the old range, a bit count above
            // kMaxRegisters would be clamped by setValue.
            setCountRange(row, rec[FunctionOffset]);
            selectData(row.function, rec[FunctionOffset]);
            row.address->setValue(ModbusPollList::address(r));
            // A stored count of 0 shows as 1, the box's minimum.
            row.count->setValue(rec[CountOffset]);
            // A format the combo lacks leaves it without a selection.
            selectData(row.format, m_formats[size_t(r)]);
            row.slave->setValue(rec[SlaveOffset]);
            // Units back to ms: 2 units show as 100.
            row.timeout->setValue(rec[TimeoutOffset] * kTimeoutStepMs);
        }
        enableByteFields(row);
    }
}

// results(r) gives the record's registers. Each register fills a high and a low byte field, so
// 0x12AB shows as 12 and AB, in two upper-case digits with a leading zero.
void ExtendedModbusWidget::refreshResults() {
    for (int r = 0; r < kRecords; ++r) {
        Row& row = m_rows[size_t(r)];
        const ModbusDataFormat::Registers registers = results(r);
        for (int i = 0; i < kMaxRegisters; ++i) {
            const uint16_t reg = registers[size_t(i)];
            row.bytes[size_t(2 * i)]->setText(
                QStringLiteral("%1").arg(reg >> 8, 2, 16, QLatin1Char('0')).toUpper());
            row.bytes[size_t(2 * i + 1)]->setText(
                QStringLiteral("%1").arg(reg & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
        }
        // The value text comes from the row's format in m_formats, not from the combo box.
        row.value->setText(ModbusDataFormat::decodedText(m_formats[size_t(r)], registers));
    }
}

// On a language change the texts are set again, and the event still goes on to QWidget.
void ExtendedModbusWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ExtendedModbusWidget::retranslate() {
    m_slaveHeader->setText(tr("Slave ID"));
    m_functionHeader->setText(tr("Function"));
    m_addressHeader->setText(tr("Address") + QStringLiteral(" [?]"));
    m_countHeader->setText(tr("Read count") + QStringLiteral(" [?]"));
    m_readDataHeader->setText(tr("Read data") + QStringLiteral(" (HEX)"));
    m_formattedHeader->setText(tr("Formatted"));
    m_timeoutHeader->setText(tr("Timeout, ms"));
    m_formatHeader->setText(tr("Format"));
    m_valueHeader->setText(tr("Value"));
    m_addressHeader->setToolTip(
        tr("<html><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
           "<tr><td>Register number DEC</td><td>Function</td><td>Address</td>"
           "<td>Data type</td></tr>"
           "<tr><td>000001 - 065536</td><td>0x01</td><td>0000h-FFFFh</td>"
           "<td>Coils status</td></tr>"
           "<tr><td>100001&nbsp;- 165536</td><td>0x02</td><td>0000h-FFFFh</td>"
           "<td>Discrete inputs</td></tr>"
           "<tr><td>300001 - 365536</td><td>0x04</td><td>0000h-FFFFh</td>"
           "<td>Input registers</td></tr>"
           "<tr><td>400001 - 465536</td><td>0x03</td><td>0000h-FFFFh</td>"
           "<td>Holding registers</td></tr></table>"
           "<p>E.g. if your protocol description uses a notation like 400015 DEC, then use "
           "function 0x03 and address 14 DEC</p></html>"));
    m_countHeader->setToolTip(tr("Number of ModBus registers to read (register size - 2 bytes)"));
    const QString formatTip = tr("How the bytes read are shown as a value. The program keeps the "
                                 "chosen format only while it runs: the device does not take it "
                                 "and settings files do not hold it.");
    m_formatHeader->setToolTip(formatTip);
    m_addressFormat->setAccessibleName(tr("Address format"));
    const QString addressTip = tr("ModBus address:\n0-65535 DEC\n0-0xFFFF HEX");
    const QString countTip = tr("Number of readable registers");
    for (int r = 0; r < kRecords; ++r) {
        Row& row = m_rows[size_t(r)];
        // Row numbers are set first because the accessible names below start with them.
        row.number->setText(tr("%1:").arg(r + 1));
        // Items are matched to kFunctions by index, since the constructor added them in that
        // order.
        for (int i = 0; i < row.function->count(); ++i)
            row.function->setItemText(i, tr(kFunctions[i].text));
        row.address->setToolTip(addressTip);
        row.count->setToolTip(countTip);
        row.format->setToolTip(formatTip);
        // The cells have only column headers: each is named by its row and column.
        const QString place = row.number->text() + QLatin1Char(' ');
        // These names quote header texts set earlier in this call, so the headers must be set
        // before the loop.
        row.slave->setAccessibleName(place + m_slaveHeader->text());
        row.function->setAccessibleName(place + m_functionHeader->text());
        row.address->setAccessibleName(place + tr("Address"));
        row.count->setAccessibleName(place + tr("Read count"));
        for (int k = 0; k < kBytes; ++k)
            row.bytes[size_t(k)]->setAccessibleName(place + tr("Read data") + QLatin1Char(' ') +
                                                    QChar(char16_t('A' + k)));
        row.format->setAccessibleName(place + m_formatHeader->text());
        row.value->setAccessibleName(place + m_valueHeader->text());
        row.timeout->setAccessibleName(place + m_timeoutHeader->text());
    }
}
