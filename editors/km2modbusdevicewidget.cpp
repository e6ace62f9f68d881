/*
 * Builds one row of the poll list: a number label, a function combo box whose item data holds the
 * function codes from kFunctions, an address field, and a read-only field for the value read. The
 * address is kept in range in three places: a validator, CheckAddrInput on every edit, and the
 * event filter when focus leaves. takeAddress stores the typed value into m_addressValue, which
 * setAddress also sets. Changing the function or editing the address emits settingsUpdated.
 * retranslate runs at construction and on every language change, so labels, item texts and
 * accessible names follow the current language.
 */
#include "km2modbusdevicewidget.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr int kSpacing = 15;
constexpr int kNumberMinWidth = 20;
constexpr int kFieldMaxWidth = 50;

struct Function {
    int code;
    const char* text;
};
// retranslate reads this table by combo index, so item i must stay the entry at index i. The texts
// are only marked here and are translated in retranslate.
const Function kFunctions[] = {
    {0, QT_TRANSLATE_NOOP("KM2ModbusDeviceWidget", "None")},
    {1, QT_TRANSLATE_NOOP("KM2ModbusDeviceWidget", "Read Coil Status (0x01)")},
    {2, QT_TRANSLATE_NOOP("KM2ModbusDeviceWidget", "Read Discrete Inputs (0x02)")},
    {3, QT_TRANSLATE_NOOP("KM2ModbusDeviceWidget", "Read Holding Registers (0x03)")},
    {4, QT_TRANSLATE_NOOP("KM2ModbusDeviceWidget", "Read Input Registers (0x04)")},
};

// "Address:" becomes "Address", so the accessible names carry no trailing colon.
QString withoutColon(QString text) {
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

} // namespace

KM2ModbusDeviceWidget::KM2ModbusDeviceWidget(int number, QWidget* parent)
    : QWidget(parent), m_number(new QLabel(QStringLiteral("%1.").arg(number), this)),
      m_functionLabel(new QLabel(this)), m_function(new QComboBox(this)),
      m_addressLabel(new QLabel(this)), m_address(new QLineEdit(this)),
      m_readDataLabel(new QLabel(this)), m_readData(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    m_number->setMinimumWidth(kNumberMinWidth);
    // Items start with empty text, which retranslate fills in. function() and setFunction() work
    // through the item data, not the index.
    for (const Function& f : kFunctions)
        m_function->addItem(QString(), f.code);
    m_address->setMaximumWidth(kFieldMaxWidth);
    // Accepts one to five digits, so up to 99999 passes here and CheckAddrInput caps the rest. An
    // empty field counts only as intermediate input, so it can stay empty while typing.
    m_address->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]\\d{0,4}")), m_address));
    // Matches the default m_addressValue of 0, so the field and the held value agree before any
    // load.
    m_address->setText(QStringLiteral("0"));
    m_address->installEventFilter(this);
    m_readData->setMaximumWidth(kFieldMaxWidth);
    m_readData->setReadOnly(true);
    m_functionLabel->setBuddy(m_function);
    m_addressLabel->setBuddy(m_address);
    m_readDataLabel->setBuddy(m_readData);
    for (QWidget* w : {static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_functionLabel),
                       static_cast<QWidget*>(m_function), static_cast<QWidget*>(m_addressLabel),
                       static_cast<QWidget*>(m_address), static_cast<QWidget*>(m_readDataLabel),
                       static_cast<QWidget*>(m_readData)})
        row->addWidget(w);
    row->addStretch();
    connect(m_function, &QComboBox::currentIndexChanged, this,
            &KM2ModbusDeviceWidget::settingsUpdated);
    connect(m_address, &QLineEdit::textChanged, this, &KM2ModbusDeviceWidget::CheckAddrInput);
    retranslate();
}

int KM2ModbusDeviceWidget::function() const {
    // The index is -1 after setFunction was given a code the list lacks.
    return m_function->currentIndex() < 0 ? -1 : m_function->currentData().toInt();
}

void KM2ModbusDeviceWidget::setFunction(int code) {
    // findData gives -1 for an unknown code, which clears the selection.
    m_function->setCurrentIndex(m_function->findData(code));
}

void KM2ModbusDeviceWidget::setAddress(uint16_t address) {
    m_addressValue = address;
    // The text change runs CheckAddrInput, which emits settingsUpdated.
    m_address->setText(QString::number(address));
}

uint16_t KM2ModbusDeviceWidget::takeAddress() {
    bool ok = false;
    // An empty field fails the conversion, so the held value is shown again and returned. For
    // example, with 12 held and an empty field, the field shows "12" and 12 is returned.
    const uint typed = m_address->text().toUInt(&ok);
    if (ok && typed <= kMaxAddress)
        m_addressValue = uint16_t(typed);
    else
        m_address->setText(QString::number(m_addressValue));
    return m_addressValue;
}

void KM2ModbusDeviceWidget::setReadData(uint16_t value) {
    // Only the digits are uppercased. For example, 26 gives "001a", which is shown as "0x001A".
    m_readData->setText(QStringLiteral("0x") +
                        QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper());
}

void KM2ModbusDeviceWidget::CheckAddrInput() {
    const QString text = m_address->text();
    // Typing "07" collapses the whole field to "0", not to "7". "70000" becomes "65535". The
    // setText re-emits textChanged, so this slot runs once more and settingsUpdated is emitted
    // twice.
    if (text.startsWith(QLatin1Char('0')) && text.size() > 1)
        m_address->setText(QStringLiteral("0"));
    else if (text.toUInt() > kMaxAddress)
        m_address->setText(QString::number(kMaxAddress));
    emit settingsUpdated();
}

// The validator keeps an empty field from finishing its edit; leaving it
// shows the address the row holds again instead of a blank that is not sent.
bool KM2ModbusDeviceWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_address && event->type() == QEvent::FocusOut && m_address->text().isEmpty())
        m_address->setText(QString::number(m_addressValue));
    // The event is passed on, not consumed, so the field still handles its own focus loss.
    return QWidget::eventFilter(watched, event);
}

void KM2ModbusDeviceWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void KM2ModbusDeviceWidget::retranslate() {
    m_functionLabel->setText(tr("Function:"));
    m_addressLabel->setText(tr("Address:"));
    m_readDataLabel->setText(tr("Read data:"));
    // count() equals the size of kFunctions because the constructor adds one item per entry.
    for (int i = 0; i < m_function->count(); ++i)
        m_function->setItemText(i, tr(kFunctions[i].text));
    // Ten rows carry the same labels: each control is named with its row.
    const QString number = m_number->text() + QLatin1Char(' ');
    // With the number label "3.", this name reads "3. Function".
    m_function->setAccessibleName(number + withoutColon(m_functionLabel->text()));
    m_address->setAccessibleName(number + withoutColon(m_addressLabel->text()));
    m_readData->setAccessibleName(number + withoutColon(m_readDataLabel->text()));
}
