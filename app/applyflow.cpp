/*
 * Runs Apply with its safeguards and tracks where the device's settings stand. deviceSettingsRead
 * keeps the packed store as m_device, the device's settings for this connection. apply and
 * showChanges compare the form, packed from the same store, against m_device; compareFile does the
 * same with a file. Apply asks the user, keeps a snapshot through a hook, records m_written and
 * calls the write hook. When settingsWritten follows, the read-back hook is called and the next
 * deviceSettingsRead goes to verify instead. Each step sets a status whose text is shown in a
 * permanent label on the status bar.
 */
#include "applyflow.h"

#include "comparedialog.h"
#include "devicetype.h"
#include "messagepresenter.h"
#include "settingsdiff.h"
#include "settingsfile.h"
#include "settingstable.h"

#include <QLabel>
#include <QStatusBar>

namespace {

// Setting whose bytes, up to the first zero byte, give the text passed with a snapshot.
constexpr uint16_t kImei = 0x428;

// One line per field for a message's list.
QString listed(const QList<FieldChange>& changes, const QString& line) {
    // Fills %1, %2 and %3 of `line` with each change's field, before and after; an empty list
    // gives an empty string.
    QStringList lines;
    for (const FieldChange& c : changes)
        lines.append(line.arg(c.field, c.before, c.after));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The label is added as a permanent status-bar widget, so the bar's temporary messages do not hide
// the settings status.
ApplyFlow::ApplyFlow(QWidget* form, QStatusBar* statusBar, Hooks hooks, QObject* parent)
    : QObject(parent), m_form(form), m_statusLabel(new QLabel(statusBar)),
      m_hooks(std::move(hooks)), m_fields(form) {
    m_statusLabel->setObjectName(QStringLiteral("settingsStatusLabel"));
    statusBar->addPermanentWidget(m_statusLabel);
}

bool ApplyFlow::readInThisConnection() const {
    // m_device is emptied on every connection change; the model check also rejects a read taken
    // while another device type was current, since the packed layout would differ.
    return !m_device.isEmpty() && m_model == currentDeviceType;
}

void ApplyFlow::deviceSettingsRead() {
    // The model is taken before packing so that m_device and m_model describe the same layout.
    m_model = currentDeviceType;
    m_device = SettingsTable::packSettings(m_model);
    // A read requested by settingsWritten arrives here with m_verifying set and is checked instead
    // of just being shown as read.
    if (m_verifying)
        verify();
    else
        setStatus(Status::Read);
}

void ApplyFlow::connectionChanged() {
    // A write cut short by a lost connection stays unconfirmed or unverified
    // on screen: the user must not take it for done.
    const Status was = m_status;
    m_device.clear();
    m_written.clear();
    m_verifying = false;
    // Sent becomes Unconfirmed; Written, Unconfirmed and Mismatch stay as they are; Read,
    // Verified, Refused and None become None.
    if (was == Status::Sent)
        setStatus(Status::Unconfirmed);
    else if (was != Status::Written && was != Status::Unconfirmed && was != Status::Mismatch)
        setStatus(Status::None);
}

void ApplyFlow::settingsWritten() {
    // Written is shown first, so a write with nothing recorded in m_written, or one whose record
    // was cleared by a connection change, stays "written, not verified".
    setStatus(Status::Written);
    if (m_written.isEmpty())
        return;
    // The device said it took them; only reading them back shows it kept them.
    m_verifying = true;
    // The answer reaches deviceSettingsRead, which calls verify because m_verifying is set.
    m_hooks.readBack();
}

void ApplyFlow::settingsRefused() {
    m_written.clear();
    m_verifying = false;
    setStatus(Status::Refused);
}

QList<FieldChange> ApplyFlow::pendingChanges() const {
    if (!readInThisConnection())
        return {};
    // Before is the device's packed settings and after is the store packed now, so each entry
    // reads device → form.
    return m_fields.describe(
        SettingsDiff::changes(m_device, SettingsTable::packSettings(currentDeviceType)));
}

void ApplyFlow::apply() {
    QMessageBox::StandardButton answer;
    // Without a read there is nothing to compare, so No is the default answer; with a read, Yes is
    // the default.
    if (!readInThisConnection()) {
        answer = MessagePresenter::question(
            m_form, tr("Apply settings"),
            tr("The device's settings have not been read in this connection: there is nothing "
               "to compare the form with, and no snapshot of the device's settings can be "
               "kept.\n\nApply the form's settings anyway?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    } else {
        const QList<FieldChange> changes = pendingChanges();
        const QString text =
            changes.isEmpty()
                ? tr("The form holds the same settings as the device.\n\nApply them anyway?")
                : tr("Apply will change %n field(s) on the device.", "", int(changes.size())) +
                      QStringLiteral("\n\n") + tr("Apply the settings?");
        answer = MessagePresenter::questionWithDetails(
            m_form, tr("Apply settings"), text,
            listed(changes, tr("%1: %2 → %3", "field: on the device → in the form")),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    }
    if (answer != QMessageBox::Yes)
        return;

    QString error;
    // The snapshot comes before anything is sent: on failure nothing is written and m_written
    // keeps its old value.
    if (!keepSnapshot(&error)) {
        MessagePresenter::critical(
            m_form, tr("Error"),
            tr("The settings were not applied: the device's present settings could not be "
               "kept as a snapshot first.\n\n%1")
                .arg(error));
        return;
    }
    // Packed after the dialogs, from the same store the write hook sends from.
    m_written = SettingsTable::packSettings(currentDeviceType);
    // Cleared so that a read arriving before the device confirms is treated as a plain read, not
    // checked against m_written.
    m_verifying = false;
    setStatus(Status::Sent);
    m_hooks.write();
}

bool ApplyFlow::snapshotBeforeFirmwareUpdate() {
    QString error;
    if (keepSnapshot(&error))
        return true;
    MessagePresenter::critical(
        m_form, tr("Error"),
        tr("The firmware update was not started: the device's settings could not be kept as "
           "a snapshot first.\n\n%1")
            .arg(error));
    return false;
}

bool ApplyFlow::keepSnapshot(QString* error) {
    // Returns true with nothing kept, so callers go on when nothing was read or no snapshot hook
    // is set.
    if (!readInThisConnection() || !m_hooks.saveSnapshot)
        return true; // nothing read from this device to keep
    const QByteArray imei = SettingsTable::valueBytes(kImei);
    // A value of 15 characters followed by zero bytes is cut to those 15; a value with no zero
    // byte is taken whole.
    const qsizetype end = imei.indexOf('\0');
    return m_hooks.saveSnapshot(m_model, QString::fromLatin1(end < 0 ? imei : imei.left(end)),
                                m_device, error);
}

void ApplyFlow::verify() {
    // Cleared first so that only this one read is checked; later reads are plain reads.
    m_verifying = false;
    QList<FieldChange> differing = m_fields.describe(SettingsDiff::changes(m_written, m_device));
    // A setting whose answer did not arrive whole still shows what was
    // written: it is not verified.
    if (m_hooks.unread) {
        // Unread rows keep the written bytes in the store, so m_device would match m_written for
        // them and the diff alone would pass them as verified.
        const QMap<uint16_t, QByteArray> written = SettingsDiff::records(m_written);
        for (uint16_t id : m_hooks.unread()) {
            if (!written.contains(id))
                continue;
            // Each written id that was not read back is listed with its written value as before
            // and "(not read back)" as after.
            for (FieldChange c : m_fields.describe({{id, written.value(id), QByteArray()}})) {
                c.after = tr("(not read back)");
                differing.append(c);
            }
        }
    }
    // Cleared so a later read is not checked against this write again.
    m_written.clear();
    if (differing.isEmpty()) {
        setStatus(Status::Verified);
        return;
    }
    // For example, two differing bytes and one unread setting give Mismatch with 3 and a message
    // listing all three.
    setStatus(Status::Mismatch, int(differing.size()));
    MessagePresenter::critical(
        m_form, tr("Verification failed"),
        tr("The device keeps %n field(s) differently from what was written:", "",
           int(differing.size())) +
            QStringLiteral("\n\n") + listed(differing, tr("%1: written %2, the device keeps %3")));
}

void ApplyFlow::showChanges() {
    if (!readInThisConnection()) {
        MessagePresenter::information(tr("The device's settings have not been read in this "
                                         "connection: there is nothing to compare with."));
        return;
    }
    const QList<FieldChange> changes = pendingChanges();
    CompareDialog dialog(m_form);
    dialog.setComparison(changes.isEmpty() ? tr("The form holds the same settings as the device.")
                                           : tr("Apply would change %n field(s) on the device.", "",
                                                int(changes.size())),
                         tr("On the device"), tr("In the form"), changes);
    MessagePresenter::runDialog(&dialog);
}

void ApplyFlow::compareFile(const QString& path) {
    if (!readInThisConnection()) {
        MessagePresenter::information(tr("The device's settings have not been read in this "
                                         "connection: there is nothing to compare with."));
        return;
    }
    SettingsFile::Contents contents;
    if (SettingsFile::read(path, &contents) != SettingsFile::ReadResult::Ok) {
        MessagePresenter::critical(m_form, tr("Error"),
                                   tr("The settings file cannot be read: %1").arg(path));
        return;
    }
    // The block's layout depends on the model, so a file for another model cannot be compared
    // field by field.
    if (contents.model != m_model) {
        MessagePresenter::critical(m_form, tr("Error"),
                                   tr("The file holds the settings of another device model: "
                                      "there is nothing to compare."));
        return;
    }
    const QList<FieldChange> changes =
        m_fields.describe(SettingsDiff::changes(m_device, contents.block));
    CompareDialog dialog(m_form);
    dialog.setComparison(changes.isEmpty()
                             ? tr("The file holds the same settings as the device.")
                             : tr("Loading the file would change %n field(s) of the form "
                                  "against the device.",
                                  "", int(changes.size())),
                         tr("On the device"), tr("In the file"), changes);
    MessagePresenter::runDialog(&dialog);
}

// None leaves the text empty and so clears the label; `differing` is used only by Mismatch.
void ApplyFlow::setStatus(Status status, int differing) {
    m_status = status;
    QString text;
    switch (status) {
    case Status::None:
        break;
    case Status::Read:
        text = tr("Settings: read from the device");
        break;
    case Status::Sent:
        text = tr("Settings: sent to the device...");
        break;
    case Status::Unconfirmed:
        text = tr("Settings: sent, the device did not confirm them");
        break;
    case Status::Written:
        text = tr("Settings: written, not verified");
        break;
    case Status::Verified:
        text = tr("Settings: written and verified");
        break;
    case Status::Mismatch:
        text = tr("Settings: written, not verified: %n field(s) differ", "", differing);
        break;
    case Status::Refused:
        text = tr("Settings: not written");
        break;
    }
    m_statusLabel->setText(text);
}
