/*
 * Builds one polling-list block as a group box of header, raw request, builder, answer and mask
 * rows, and keeps the widgets, the Rt22::Block value and the byte count in step. Edits travel
 * through signals: builder fields rewrite the raw request, request, mask or pattern edits recount
 * bytes and emit sizeChanged, and the action combo shows or hides the mask rows. setBlock fills
 * the widgets from a value and block() reads them back. m_modbusRtu decides, through
 * changeRequestView, whether the raw request or the builder is shown, and a block uses its own
 * style sheet only while in error.
 */
#include "settingsblock.h"

#include "hexlineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int kMaxButtonWidth = 200;
constexpr int kHeaderMargin = 6;
// The builder's data is the request after slave and function.
constexpr int kMaxDataBytes = Rt22::kMaxRequestBytes - 2;
// Time-outs are stored as a count of kTimeoutStepMs units in one byte, so the box spans 1 to 255
// steps.
constexpr int kMinTimeoutMs = Rt22::kTimeoutStepMs;
constexpr int kMaxTimeoutMs = 255 * Rt22::kTimeoutStepMs;

// A code kept as item data in the function combo, with the text shown for it.
struct Function {
    int code;
    const char* text;
};
// Modbus function codes; the names are the protocol's own.
constexpr Function kFunctions[] = {
    {1, "01 (0x01) Read Coils"},
    {2, "02 (0x02) Read Discrete Inputs"},
    {3, "03 (0x03) Read Holding Registers"},
    {4, "04 (0x04) Read Input Registers"},
    {5, "05 (0x05) Write Single Coil"},
    {6, "06 (0x06) Write Single Register"},
    {7, "07 (0x07) Read Exception Status"},
    {8, "08 (0x08) Diagnostics"},
    {11, "11 (0x0B) Get Comm Event Counter"},
    {12, "12 (0x0C) Get Comm Event Log"},
    {15, "15 (0x0F) Write Multiple Coils"},
    {16, "16 (0x10) Write Multiple registers"},
    {17, "17 (0x11) Report Server ID"},
    {20, "20 (0x14) Read File Record"},
    {21, "21 (0x15) Write File Record "},
    {22, "22 (0x16) Mask Write Register"},
    {23, "23 (0x17) Read/Write Multiple registers"},
    {24, "24 (0x18) Read FIFO Queue"},
};

// A block in error carries its own style sheet. Blocks without an error take
// the same look from the rules their list sets once for all of them:
// restyling each of dozens of blocks on its own is what makes a long list
// slow to build.
const char* const kErrorStyle =
    "QLineEdit {border: 1px solid red;border-radius: 2px;}QGroupBox::title {color: red;}";
// Handed out by sharedStyleSheet to whatever holds the blocks; its QFrame#headerWidget rule
// matches the object name buildHeader gives the header frame.
const char* const kSharedStyle =
    "SettingsBlock QLineEdit {border: 1px solid gray;border-radius: 2px;}"
    "SettingsBlock::title {color: red;}"
    "QFrame#headerWidget { border-style: solid;"
    "                                     border-width: 1px;"
    "                                     border-radius: 4px;"
    "                                     border-color: #a0a0a0; }";

QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QWidget* panel(QWidget* parent) {
    auto* w = new QWidget(parent);
    return w;
}

} // namespace

SettingsBlock::SettingsBlock(QWidget* parent) : QGroupBox(parent) {
    auto* grid = new QGridLayout(this);
    // Grid rows 0 to 4 are header, raw request, builder, answer and mask; raw request and builder
    // are alternatives that changeRequestView swaps.
    buildHeader();
    grid->addWidget(m_headerFrame, 0, 0, 1, 2);
    buildRequestRows();
    grid->addWidget(m_requestLabel, 1, 0);
    grid->addWidget(m_request, 1, 1);
    grid->addWidget(m_builder, 2, 0, 1, 2);
    QWidget* answerRow = panel(this);
    grid->addWidget(answerRow, 3, 0, 1, 2);
    buildMaskRows();
    grid->addWidget(m_maskPanel, 4, 0, 1, 2);

    // the answer row's widgets live in their own panel
    auto* answerLayout = new QHBoxLayout(answerRow);
    answerLayout->setContentsMargins(0, 0, 0, 0);
    m_action = new QComboBox(answerRow);
    // Each action carries its Rt22 value as item data; block() and setBlock go by that data, not
    // by the row.
    m_action->addItem(tr("Do not send"), int(Rt22::DoNotSend));
    m_action->addItem(tr("Send always"), int(Rt22::SendAlways));
    m_action->addItem(tr("Send if pattern matches"), int(Rt22::SendIfPatternMatches));
    m_intervalOn = new QCheckBox(tr("Set interval [?], s:"), answerRow);
    m_intervalOn->setToolTip(
        tr("If this option is selected, the polling interval specified here will be used, "
           "otherwise the collection period interval will be used."));
    m_interval = new QSpinBox(answerRow);
    // The range fits the 16-bit interval that block() stores.
    m_interval->setRange(1, 65535);
    m_interval->setValue(1);
    // Stays disabled until the check box beside it is ticked, through the toggled connection
    // below.
    m_interval->setEnabled(false);
    // The check box beside it names the interval.
    m_interval->setAccessibleName(m_intervalOn->text());
    m_timeout = new QSpinBox(answerRow);
    m_timeout->setRange(kMinTimeoutMs, kMaxTimeoutMs);
    m_timeout->setSingleStep(Rt22::kTimeoutStepMs);
    m_timeout->setValue(kMinTimeoutMs);
    m_timestamp = new QCheckBox(tr("Timestamp"), answerRow);
    m_timestamp->hide(); // kept and restored, never offered
    m_crc = new QCheckBox(tr("CRC"), answerRow);
    m_crc->setToolTip(tr("Send CRC to server. If enabled, the response will be sent to the "
                         "server with CRC bytes."));
    answerLayout->addWidget(labelFor(tr("Answer:"), m_action, answerRow));
    answerLayout->addWidget(m_action);
    answerLayout->addWidget(m_intervalOn);
    answerLayout->addWidget(m_interval);
    answerLayout->addWidget(labelFor(tr("Timeout, ms:"), m_timeout, answerRow));
    answerLayout->addWidget(m_timeout);
    answerLayout->addWidget(m_timestamp);
    answerLayout->addWidget(m_crc);
    answerLayout->addStretch();

    // The mask rows appear only once the action is Send if pattern matches; the builder appears
    // only through changeRequestView.
    m_builder->hide();
    m_maskPanel->hide();
    applyNormalStyle();

    connect(m_remove, &QPushButton::clicked, this, &SettingsBlock::removeMe);
    // stateChanged fires only on a real change of the box; setBlock sets it with the signal
    // blocked and sets m_modbusRtu itself.
    connect(m_modbus, &QCheckBox::stateChanged, this, [this](int state) {
        m_modbusRtu = state == Qt::Checked;
        changeRequestView();
    });
    // Any change to request, mask or pattern recounts this block's bytes and emits sizeChanged.
    for (HexLineEdit* edit : {m_request, m_mask, m_pattern})
        connect(edit, &HexLineEdit::bytesChanged, this, &SettingsBlock::calcBytes);
    // Lengths are compared when editing ends, not on each keystroke, so a half-typed mask is not
    // flagged.
    for (HexLineEdit* edit : {m_mask, m_pattern})
        connect(edit, &QLineEdit::editingFinished, this, &SettingsBlock::checkMaskPattern);
    // Changing the action shows or hides the mask rows and rechecks mask against pattern.
    connect(m_action, &QComboBox::currentIndexChanged, this, [this] {
        m_maskPanel->setVisible(m_action->currentData().toInt() == Rt22::SendIfPatternMatches);
        checkMaskPattern();
    });
    // Builder edits rewrite the raw request through calcRequest.
    connect(m_slave, &QSpinBox::valueChanged, this, &SettingsBlock::calcRequest);
    connect(m_function, &QComboBox::currentIndexChanged, this, &SettingsBlock::calcRequest);
    connect(m_data, &HexLineEdit::bytesChanged, this, &SettingsBlock::calcRequest);
    connect(m_intervalOn, &QCheckBox::toggled, m_interval, &QWidget::setEnabled);
    // Snaps a typed time-out down to a whole step once the user leaves the box.
    connect(m_timeout, &QSpinBox::editingFinished, this, &SettingsBlock::roundTimeout);
}

void SettingsBlock::buildHeader() {
    m_headerFrame = new QFrame(this);
    // This object name is what the shared style sheet's header frame rule selects.
    m_headerFrame->setObjectName(QStringLiteral("headerWidget"));
    auto* row = new QHBoxLayout(m_headerFrame);
    row->setContentsMargins(kHeaderMargin, kHeaderMargin, kHeaderMargin, kHeaderMargin);
    m_header = new QLabel(m_headerFrame);
    m_modbus = new QCheckBox(tr("Modbus RTU") + QStringLiteral(" [?]"), m_headerFrame);
    m_modbus->setToolTip(
        tr("If Modbus RTU mode is enabled, the CRC is automatically calculated and added to the "
           "request, the CRC of the response to the request is checked"));
    // Set before any connection exists, so no handler runs; it matches m_modbusRtu's starting
    // value of true.
    m_modbus->setChecked(true);
    m_remove = new QPushButton(tr("Remove"), m_headerFrame);
    m_remove->setMaximumWidth(kMaxButtonWidth);
    row->addWidget(m_header);
    row->addWidget(m_modbus);
    row->addStretch();
    row->addWidget(m_remove);
}

void SettingsBlock::buildRequestRows() {
    m_request = new HexLineEdit(this);
    m_request->setMaximumBytes(Rt22::kMaxRequestBytes);
    m_requestLabel = labelFor(tr("Request:"), m_request, this);

    m_builder = panel(this);
    auto* row = new QHBoxLayout(m_builder);
    row->setContentsMargins(0, 0, 0, 0);
    m_slave = new QSpinBox(m_builder);
    // The slave is a single request byte.
    m_slave->setRange(0, 255);
    m_function = new QComboBox(m_builder);
    for (const Function& f : kFunctions)
        m_function->addItem(QString::fromLatin1(f.text), f.code);
    m_data = new HexLineEdit(m_builder);
    m_data->setMaximumBytes(kMaxDataBytes);
    QLabel* slaveLabel = labelFor(tr("Slave ID:"), m_slave, m_builder);
    slaveLabel->setToolTip(tr("Device address on the bus in DEC"));
    row->addWidget(slaveLabel);
    row->addWidget(m_slave);
    row->addWidget(labelFor(tr("Function:"), m_function, m_builder));
    row->addWidget(m_function);
    row->addWidget(labelFor(tr("Data:"), m_data, m_builder));
    row->addWidget(m_data, 1);
}

void SettingsBlock::buildMaskRows() {
    m_maskPanel = panel(this);
    auto* grid = new QGridLayout(m_maskPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_mask = new HexLineEdit(m_maskPanel);
    // Mask and pattern share one cap, as they must be of one length.
    m_mask->setMaximumBytes(Rt22::kMaxMaskBytes);
    m_pattern = new HexLineEdit(m_maskPanel);
    m_pattern->setMaximumBytes(Rt22::kMaxMaskBytes);
    grid->addWidget(labelFor(tr("Mask:"), m_mask, m_maskPanel), 0, 0);
    grid->addWidget(m_mask, 0, 1);
    grid->addWidget(labelFor(tr("Pattern:"), m_pattern, m_maskPanel), 1, 0);
    grid->addWidget(m_pattern, 1, 1);
}

// For example, setNumber(3) shows "Request 3" in bold.
void SettingsBlock::setNumber(int number) {
    m_header->setText(QStringLiteral("<b>") + tr("Request %1").arg(number) +
                      QStringLiteral("</b>"));
}

// ---- values --------------------------------------------------------------------

Rt22::Block SettingsBlock::block() const {
    Rt22::Block b;
    b.action =
        static_cast<uint8_t>(m_action->currentIndex() < 0 ? 0 : m_action->currentData().toInt());
    // Each ticked option ORs in its own Rt22 bit; a cleared option contributes 0.
    b.flags = static_cast<uint8_t>((m_modbusRtu ? Rt22::ModbusRtu : 0) |
                                   (m_intervalOn->isChecked() ? Rt22::OwnInterval : 0) |
                                   (m_timestamp->isChecked() ? Rt22::Timestamp : 0) |
                                   (m_crc->isChecked() ? Rt22::SendCrc : 0));
    // Integer division drops a partial step: a box value of 5 * kTimeoutStepMs + 3 stores 5 units.
    b.timeoutUnits = static_cast<uint8_t>(m_timeout->value() / Rt22::kTimeoutStepMs);
    b.interval = static_cast<uint16_t>(m_interval->value());
    b.request = m_request->bytes();
    b.mask = m_mask->bytes();
    b.pattern = m_pattern->bytes();
    return b;
}

// The Modbus box is set with its signal blocked, and m_modbusRtu and changeRequestView are done
// once by hand afterwards, which also covers the case where the box's state did not change and
// stateChanged would not fire.
void SettingsBlock::setBlock(const Rt22::Block& b) {
    m_request->setText(QString::fromLatin1(b.request.toHex()));
    m_mask->setText(QString::fromLatin1(b.mask.toHex()));
    m_pattern->setText(QString::fromLatin1(b.pattern.toHex()));
    const int action = m_action->findData(int(b.action));
    // An action value the combo does not list falls back to the first item, Do not send.
    m_action->setCurrentIndex(action < 0 ? 0 : action);
    m_interval->setValue(b.interval);
    // A stored 0 units is below the box's range, so the spin box clamps it up to kMinTimeoutMs.
    m_timeout->setValue(b.timeoutUnits * Rt22::kTimeoutStepMs);
    m_intervalOn->setChecked(b.flags & Rt22::OwnInterval);
    m_timestamp->setChecked(b.flags & Rt22::Timestamp);
    m_crc->setChecked(b.flags & Rt22::SendCrc);
    {
        const QSignalBlocker quiet(m_modbus);
        m_modbus->setChecked(b.flags & Rt22::ModbusRtu);
    }
    m_modbusRtu = b.flags & Rt22::ModbusRtu;
    // Runs after the request text is set, so the builder is filled from the new request.
    changeRequestView();
    // Rechecks lengths; calcBytes inside it recounts and emits sizeChanged.
    checkMaskPattern();
}

// ---- reactions -----------------------------------------------------------------

void SettingsBlock::calcBytes() {
    m_byteCount = m_pattern->byteCount() + m_mask->byteCount() + m_request->byteCount();
    emit sizeChanged();
}

// The request is slave byte, function byte, then data: slave 17, function 3 and data 00 00 00 02
// give the hex text 110300000002.
void SettingsBlock::calcRequest() {
    QByteArray request;
    request.append(char(m_slave->value()));
    // A function the list does not offer (read from a device) stays as it was.
    const QByteArray current = m_request->bytes();
    // No current function happens after changeRequestView met an unlisted code; the old second
    // byte is kept, or 0 when the request is shorter than two bytes.
    if (m_function->currentIndex() >= 0)
        request.append(char(m_function->currentData().toInt()));
    else
        request.append(current.size() >= 2 ? current.at(1) : '\0');
    request += m_data->bytes();
    m_request->setText(QString::fromLatin1(request.toHex()));
}

// Raw mode shows the hex request and hides the CRC box; Modbus mode shows the builder and the CRC
// box instead.
void SettingsBlock::changeRequestView() {
    if (!m_modbusRtu) {
        m_builder->hide();
        m_requestLabel->show();
        m_request->show();
        m_crc->hide();
        return;
    }
    m_builder->show();
    m_requestLabel->hide();
    m_request->hide();
    const QByteArray request = m_request->bytes();
    // A request shorter than two bytes leaves the builder's fields as they were.
    if (request.size() >= 2) {
        // The builder shows the request; it does not rebuild it meanwhile.
        const QSignalBlocker quietSlave(m_slave);
        const QSignalBlocker quietFunction(m_function);
        const QSignalBlocker quietData(m_data);
        // The uint8_t cast makes byte 0xFF read as 255 rather than a negative value.
        m_slave->setValue(uint8_t(request.at(0)));
        // An unlisted code gives index -1, an empty selection, which calcRequest then handles.
        m_function->setCurrentIndex(m_function->findData(int(uint8_t(request.at(1)))));
        m_data->setText(QString::fromLatin1(request.mid(2).toHex().toUpper()));
    }
    m_crc->show();
}

// The normal look is restored first, so a mismatch that has been put right loses its red marking;
// a 2-byte mask against a 3-byte pattern sets the error.
void SettingsBlock::checkMaskPattern() {
    applyNormalStyle();
    m_valid = true;
    if (m_mask->byteCount() != m_pattern->byteCount()) {
        applyErrorStyle(tr("Mask and pattern must be the same length!"));
        m_valid = false;
    }
    // Always recounts, so the list reacts to a change in validity even when no bytes changed.
    calcBytes();
}

// Rounds down to a multiple of the step: 5 * step + 3 becomes 5 * step.
void SettingsBlock::roundTimeout() {
    const int step = Rt22::kTimeoutStepMs;
    m_timeout->setValue(m_timeout->value() / step * step);
}

QString SettingsBlock::sharedStyleSheet() {
    return QLatin1String(kSharedStyle);
}

void SettingsBlock::applyNormalStyle() {
    // The whole list is counted on every change: restyle only what changes.
    if (!styleSheet().isEmpty())
        setStyleSheet(QString());
    // The title carries the error message, so clearing it removes the message.
    if (!title().isEmpty())
        setTitle(QString());
}

// The block's own sheet overrides the shared one while in error; the message goes into the title
// and to the log.
void SettingsBlock::applyErrorStyle(const QString& message) {
    setStyleSheet(QLatin1String(kErrorStyle));
    setTitle(message);
    qCDebug(lcRt22).noquote() << message;
}
