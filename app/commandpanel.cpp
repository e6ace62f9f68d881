/*
 * Sends device commands and writes single protected values through DeviceExchanger. A value is
 * first placed in SettingsTable under its id; setParam then sends that id, and the refreshState
 * hook redraws the state display from the store. The access password is parsed strictly as one to
 * four hexadecimal digits before it is sent.
 */
#include "commandpanel.h"

#include "deviceexchanger.h"
#include "inspectiondatedialog.h"
#include "messagepresenter.h"
#include "serialnumberdialog.h"
#include "settingstable.h"
#include "ui_mainwindow.h"
#include "wtrvalues.h"

#include <cstring>
#include <limits>

namespace {

// Set to 1 in the store right after the add-all command, and the state display is then refreshed
// from it.
constexpr uint16_t kOneWireAddAllFlagId = 0x410; // 1040
// The password editor takes any length: a longer value pasted in must reach
// the check and be refused, not be cut short into a different password.
constexpr int kPasswordEditMaxLength = 32;

} // namespace

CommandPanel::CommandPanel(QWidget* window, Ui::MainWindow& form, DeviceExchanger& link,
                           Hooks hooks, QObject* parent)
    : QObject(parent), m_window(window), m_form(form), m_link(link), m_hooks(std::move(hooks)) {
    m_form.pswdLineEdit->setMaxLength(kPasswordEditMaxLength);
}

CommandPanel::PasswordInput CommandPanel::parsePassword(const QString& text, uint16_t* password) {
    // An empty or invalid entry leaves *password untouched.
    if (text.isEmpty())
        return PasswordInput::Empty;
    // One to four hexadecimal digits and nothing else: a number parser would
    // also take "0x1", "+12" or blanks and send a password nobody typed.
    constexpr int kMaxDigits = 4;
    if (text.size() > kMaxDigits)
        return PasswordInput::Invalid;
    uint16_t value = 0;
    for (const QChar c : text) {
        // The ASCII check refuses any non-ASCII character, even one whose lower case matches a
        // hexadecimal digit.
        const int digit = QStringView(QStringLiteral("0123456789abcdef")).indexOf(c.toLower());
        if (digit < 0 || c.unicode() > 0x7F)
            return PasswordInput::Invalid;
        // Four digits at most, so the value never exceeds 0xffff; for example, "1A2f" gives 1·4096
        // + 10·256 + 2·16 + 15 = 6703.
        value = static_cast<uint16_t>(value * 16 + digit);
    }
    *password = value;
    return PasswordInput::Valid;
}

void CommandPanel::send(rt_cmd_e code) {
    m_link.SendCommand(code);
}

void CommandPanel::clearBlackBox() {
    const auto answer = MessagePresenter::warningQuestion(
        m_window, tr("Warning"), tr("Are you sure you want to clear the black box?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    // The user confirms before the connection is checked; Cancel sends nothing.
    if (answer != QMessageBox::Ok)
        return;
    if (!m_hooks.connected()) {
        MessagePresenter::critical(m_window, tr("Error"), tr("Device not connected"));
        return;
    }
    m_link.SendCommand(CmdClearBlackBox);
}

void CommandPanel::addAllOneWireSensors() {
    m_link.SendCommand(CmdOneWireAddAll);
    SettingsTable::write<uint8_t>(kOneWireAddAllFlagId, 1);
    m_hooks.refreshState();
}

// Single values follow one pattern: store, empty the queue, write, show.
void CommandPanel::writeSingleValue(uint16_t id, bool clearFirst) {
    // Emptying the queue before setParam keeps requests already waiting from going out ahead of
    // this write.
    if (clearFirst)
        m_link.clearQueue();
    m_link.setParam(id);
    m_hooks.refreshState();
}

void CommandPanel::setInputCount(int index, uint16_t id) {
    int count = 0;
    // The dialog allows 0 up to the largest int32_t, so the cast to uint32_t below never wraps.
    if (!MessagePresenter::askInt(m_window, tr("Input %1 pulse count set").arg(index + 1),
                                  tr("Enter pulse count:"), 0, 0,
                                  std::numeric_limits<int32_t>::max(), 1, &count))
        return;
    // Without a device the value would show as set though it never left.
    if (!m_hooks.connected()) {
        MessagePresenter::critical(m_window, tr("Error"), tr("Device not connected"));
        return;
    }
    // The queue is emptied here, and writeSingleValue is told not to empty it again.
    m_link.clearQueue();
    SettingsTable::write<uint32_t>(id, static_cast<uint32_t>(count));
    writeSingleValue(id, false);
}

void CommandPanel::setInputCountButtonsEnabled(bool enabled) {
    for (QPushButton* set :
         {m_form.pulseSet1Button, m_form.pulseSet2Button, m_form.pulseSet3Button,
          m_form.pulseSet4Button, m_form.pulseSet5Button, m_form.pulseSet6Button})
        set->setEnabled(enabled);
}

void CommandPanel::sendPassword() {
    uint16_t password = 0;
    switch (parsePassword(m_form.pswdLineEdit->text(), &password)) {
    case PasswordInput::Empty:
        MessagePresenter::error(tr("Password required"));
        return;
    case PasswordInput::Invalid:
        MessagePresenter::error(tr("Wrong input"));
        return;
    case PasswordInput::Valid:
        m_link.sendPassword(password);
        return;
    }
}

void CommandPanel::togglePasswordEcho() {
    QLineEdit* edit = m_form.pswdLineEdit;
    edit->setEchoMode(edit->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                              : QLineEdit::Password);
}

void CommandPanel::changeWtrSerialNumber() {
    SerialNumberDialog dialog(m_window);
    if (MessagePresenter::runDialog(&dialog) != QDialog::Accepted)
        return;
    // An empty result means the dialog's input could not be taken as a serial number.
    const std::optional<uint32_t> serial = dialog.serialNumber();
    if (!serial) {
        MessagePresenter::error(tr("Wrong input"));
        return;
    }
    SettingsTable::write<uint32_t>(WtrValues::kSerialNumberId, *serial);
    writeSingleValue(WtrValues::kSerialNumberId, true);
}

void CommandPanel::changeWtrVerificationDate() {
    InspectionDateDialog dialog(m_window);
    if (MessagePresenter::runDialog(&dialog) != QDialog::Accepted)
        return;
    const QByteArray bytes = WtrValues::verificationDateBytes(dialog.date());
    // The date's bytes overwrite the start of the stored value in place, size_t(bytes.size())
    // bytes in all.
    if (uint8_t* value = SettingsTable::valueOf(WtrValues::kVerificationDateId))
        std::memcpy(value, bytes.constData(), size_t(bytes.size()));
    // setParam empties the queue itself.
    writeSingleValue(WtrValues::kVerificationDateId, false);
}
