/*
 * Turns changed settings records into rows a user can read, named and formatted as the settings
 * form shows them. For each record, describe first tries the hand-written cases (band bits, the
 * two DNS servers, session timeout, warm-up, slave address). Otherwise it tries every FormBinding
 * row bound to the record. If neither adds an entry, it falls back to one whole-part entry from
 * kPartFields, or to a bare hexadecimal identifier. Values are decoded as little-endian numbers,
 * NUL-terminated UTF-8 texts or hex bytes, then shown as the bound control would show them. Names
 * come from a buddy label or the control's own text, prefixed by the nearest titled group box.
 */
#include "fieldchanges.h"

#include "formbinding.h"
#include "secretsettings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The identifiers below are the records FormBinding stores outside its row table, so
// describeSpecial must name them by hand.
constexpr uint16_t kTimeZone = 0x037; // the only signed row
constexpr uint16_t kBandMask = 0x05E;
constexpr uint16_t kWarmUp = 0x030;
constexpr uint16_t kSessionTimeout = 0x088;
constexpr uint16_t kDns = 0x101;
constexpr uint16_t kSlaveId = 0x05B;
// One bit per band in the first byte of kBandMask: bit i is the check box bandCheckBox<i>.
constexpr int kBandCount = 6;
// Longer values of a form part are shown as their first bytes.
constexpr int kShownBytes = 16;

// Records a form part edits as a whole, named by the part's group and a label
// of their own; `number` fills the label's %1 (0: none).
struct PartField {
    uint16_t id;
    // Object name of the form widget whose title, or whose enclosing group's title, prefixes the
    // label.
    const char* container;
    const char* label;
    int number;
};

// All input records share this container, so they differ only by label text and input number.
constexpr const char* kInputs = "inputsSettingsGroup";
// QT_TRANSLATE_NOOP only marks the text; describePart translates it with tr at use, under the same
// "FieldChanges" context that Q_DECLARE_TR_FUNCTIONS gives the class.
constexpr const char* kMode = QT_TRANSLATE_NOOP("FieldChanges", "Input %1: mode");
constexpr const char* kGuard = QT_TRANSLATE_NOOP("FieldChanges", "Input %1: guard trigger");
constexpr const char* kFilter = QT_TRANSLATE_NOOP("FieldChanges", "Input %1: pulse filter");
constexpr const char* kAlarms =
    QT_TRANSLATE_NOOP("FieldChanges", "Input %1: pulse alarm thresholds");
constexpr const char* kRt22 = QT_TRANSLATE_NOOP("FieldChanges", "RT-22 polling list, part %1");

// Searched linearly by describePart, and the first match wins. Inputs 5 and 6 live outside the
// first four identifiers but keep counting, so 0x064 reads "Input 5: mode".
constexpr PartField kPartFields[] = {
    {0x00C, kInputs, kMode, 1},
    {0x00D, kInputs, kMode, 2},
    {0x00E, kInputs, kMode, 3},
    {0x00F, kInputs, kMode, 4},
    {0x064, kInputs, kMode, 5},
    {0x065, kInputs, kMode, 6},
    {0x026, kInputs, kGuard, 1},
    {0x027, kInputs, kGuard, 2},
    {0x028, kInputs, kGuard, 3},
    {0x029, kInputs, kGuard, 4},
    {0x066, kInputs, kGuard, 5},
    {0x067, kInputs, kGuard, 6},
    {0x09A, kInputs, kFilter, 1},
    {0x09B, kInputs, kFilter, 2},
    {0x09C, kInputs, kFilter, 3},
    {0x09D, kInputs, kFilter, 4},
    {0x0F8, kInputs, kFilter, 5},
    {0x0F9, kInputs, kFilter, 6},
    {0x0F2, kInputs, kAlarms, 1},
    {0x0F3, kInputs, kAlarms, 2},
    {0x0F4, kInputs, kAlarms, 3},
    {0x0F5, kInputs, kAlarms, 4},
    {0x0F6, kInputs, kAlarms, 5},
    {0x0F7, kInputs, kAlarms, 6},
    {0x05D, "modbusPollGroup", QT_TRANSLATE_NOOP("FieldChanges", "Poll list"), 0},
    {0x096, "modbusExtSettings", QT_TRANSLATE_NOOP("FieldChanges", "Poll table"), 0},
    {0x0D2, "serverTxScheduleGroup", QT_TRANSLATE_NOOP("FieldChanges", "Schedule"), 0},
    {0x0D3, "serverCollectScheduleGroup", QT_TRANSLATE_NOOP("FieldChanges", "Schedule"), 0},
    {0x0D4, "periodsGroup", QT_TRANSLATE_NOOP("FieldChanges", "Transmission attempts and pause"),
     0},
    {0x0FA, "oneWireGB", QT_TRANSLATE_NOOP("FieldChanges", "Thresholds of the sensors"), 0},
    {0x090, "rt22ScrollArea", kRt22, 1},
    {0x091, "rt22ScrollArea", kRt22, 2},
    {0x092, "rt22ScrollArea", kRt22, 3},
    {0x093, "rt22ScrollArea", kRt22, 4},
    {0x094, "rt22ScrollArea", kRt22, 5},
    {0x095, "rt22ScrollArea", kRt22, 6},
};

// Reads up to the first four bytes as an unsigned little-endian value; an empty array gives 0.
// Only the time zone is sign-extended from two bytes, e.g. bytes C4 FF give -60 rather than 65476.
int64_t number(uint16_t id, const QByteArray& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(v.constData());
    if (id == kTimeZone && v.size() >= 2)
        return int16_t(p[0] | (p[1] << 8));
    uint32_t x = 0;
    for (int i = 0; i < 4 && i < v.size(); ++i)
        x |= uint32_t(p[i]) << (8 * i);
    return x;
}

// The bytes up to the first NUL, or the whole array when there is none, decoded as UTF-8.
QString text(const QByteArray& v) {
    const qsizetype end = v.indexOf('\0');
    return QString::fromUtf8(end < 0 ? v : v.left(end));
}

QString onOff(bool on) {
    return on ? FieldChanges::tr("on") : FieldChanges::tr("off");
}

// A number as the control shows it: a list's item, a switch's state, a spin
// box's value with its unit.
QString shown(QWidget* w, int64_t value) {
    // Looks the number up among the items' data; with no matching item the raw number shows, e.g.
    // 7 reads "7".
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int index = combo->findData(int(value));
        return index >= 0 ? combo->itemText(index) : QString::number(value);
    }
    // For buttons and group boxes any nonzero value reads as on.
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
        return onOff(value != 0);
    // No scaling here: the spin box only adds its prefix and suffix around the stored number.
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->prefix() + QString::number(value) + spin->suffix();
    return QString::number(value);
}

// What a control bound to `row` shows for the row's bytes `v`.
QString rowText(QWidget* w, const FormBinding::Row& row, const QByteArray& v) {
    using Rule = FormBinding::Rule;
    switch (row.rule) {
    case Rule::Text:
    case Rule::PortText: {
        // Both text rules show the text up to its NUL, so a port stored as an empty text reads
        // "(empty)".
        const QString t = text(v);
        return t.isEmpty() ? FieldChanges::tr("(empty)") : t;
    }
    case Rule::Hundredths: {
        // Divides the stored integer by 100 with two decimals, e.g. 1250 gives "12.50", plus the
        // double spin box's suffix when there is one.
        auto* spin = qobject_cast<QDoubleSpinBox*>(w);
        return QString::number(double(number(row.id, v)) / 100.0, 'f', 2) +
               (spin ? spin->suffix() : QString());
    }
    case Rule::Bits:
        // Only the first byte counts. E.g. shift 2, width 2 of 0x0D: (0x0D >> 2) & 3 = 3, and that
        // value is looked up in the control. An empty side reads 0.
        return shown(w, v.isEmpty() ? 0 : (uint8_t(v[0]) >> row.shift) & ((1 << row.width) - 1));
    case Rule::Flag:
        // Only exactly 1 counts as on, as FormBinding loads it, so a stored 2 reads as off.
        return shown(w, number(row.id, v) == 1 ? 1 : 0);
    case Rule::Fifths:
        // Shows the stored value times five, as the form shows it, e.g. stored 12 reads 60.
        return shown(w, number(row.id, v) * 5);
    // Whole values leave the switch and are shown through the control unchanged.
    case Rule::Data:
    case Rule::Value:
        break;
    }
    return shown(w, number(row.id, v));
}

QString bytesText(const QByteArray& v) {
    // An empty byte array stands for a side with no value.
    if (v.isEmpty())
        return FieldChanges::tr("(none)");
    // A single byte is shown as an unsigned decimal.
    if (v.size() == 1)
        return QString::number(uint8_t(v[0]));
    // Up to 16 bytes appear as upper-case hex pairs separated by spaces. A 20-byte value shows 16
    // pairs followed by " …".
    QString hex = QString::fromLatin1(v.left(kShownBytes).toHex(' ').toUpper());
    if (v.size() > kShownBytes)
        hex += QStringLiteral(" …");
    return hex;
}

// Four bytes from offset, as dotted decimal. A value too short for that offset reads "(none)".
QString dnsText(const QByteArray& v, int offset) {
    if (v.size() < offset + 4)
        return FieldChanges::tr("(none)");
    return QStringLiteral("%1.%2.%3.%4")
        .arg(uint8_t(v[offset]))
        .arg(uint8_t(v[offset + 1]))
        .arg(uint8_t(v[offset + 2]))
        .arg(uint8_t(v[offset + 3]));
}

// Only whether the secret is empty or set is revealed, never its length or content.
QString hidden(const QByteArray& v) {
    return text(v).isEmpty() ? FieldChanges::tr("(empty)") : QStringLiteral("••••••");
}

// Strips every '&' mnemonic marker and any trailing colons, e.g. "&Server address: " becomes
// "Server address".
QString cleanLabel(QString t) {
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// The title of the nearest group box around `w` (not `w` itself).
QString groupOf(QWidget* w) {
    // Starts at the parent, so a group box's own title is not repeated; untitled groups are passed
    // over.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* group = qobject_cast<QGroupBox*>(p))
            if (!group->title().isEmpty())
                return cleanLabel(group->title());
    return {};
}

// If either part is empty the other stands alone, and two empty parts give an empty name.
QString joined(const QString& group, const QString& label) {
    if (group.isEmpty())
        return label;
    if (label.isEmpty())
        return group;
    return group + QStringLiteral(" › ") + label;
}

} // namespace

// Searches the whole form recursively by object name and returns null when nothing matches.
QWidget* FieldChanges::control(const char* name) const {
    return m_form->findChild<QWidget*>(QLatin1String(name));
}

// Scans every label of the form for one whose buddy is this control. Failing that, it uses a
// button's text, a group box's title, or the accessible name.
QString FieldChanges::fieldName(QWidget* w) const {
    QString label;
    for (QLabel* l : m_form->findChildren<QLabel*>())
        if (l->buddy() == w) {
            label = l->text();
            break;
        }
    if (label.isEmpty()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            label = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            label = group->title();
        else
            label = w->accessibleName();
    }
    return joined(groupOf(w), cleanLabel(label));
}

QList<FieldChange> FieldChanges::describe(const QList<SettingsDiff::Change>& changes) const {
    QList<FieldChange> out;
    for (const SettingsDiff::Change& change : changes) {
        // Remembers the count, so the fallback test and the masking below touch only this change's
        // entries.
        const qsizetype before = out.size();
        if (!describeSpecial(change, &out))
            describeBoundRows(change, &out);
        // The part fallback also runs when the earlier steps added nothing, e.g. when only bits
        // outside every bound field changed, or when no bound control applies to this model.
        if (out.size() == before)
            describePart(change, &out);
        // A password is not shown in a list someone may be looking at over
        // the user's shoulder: only that it changed.
        if (SecretSettings::contains(change.id))
            for (qsizetype i = before; i < out.size(); ++i) {
                out[i].before = hidden(change.before);
                out[i].after = hidden(change.after);
            }
    }
    return out;
}

void FieldChanges::describeBoundRows(const SettingsDiff::Change& change,
                                     QList<FieldChange>* out) const {
    // A control reached through more than one row of the record is listed once, from its first
    // row.
    QList<QWidget*> seen;
    for (const FormBinding::Row& row : FormBinding::rows()) {
        // Asks with writing set, so only rows the current model actually stores are compared;
        // simple-Modbus widgets are skipped on extended models.
        if (row.id != change.id || !FormBinding::appliesTo(row.models, true))
            continue;
        QWidget* w = control(row.widget);
        if (!w || seen.contains(w))
            continue;
        seen.append(w);
        const QString was = rowText(w, row, change.before);
        const QString now = rowText(w, row, change.after);
        // Only controls whose shown text differs produce an entry.
        if (was != now)
            out->append({fieldName(w), was, now});
    }
}

// Returns true when the record is one of its own, even if it appended nothing; false sends the
// record on to the bound rows.
bool FieldChanges::describeSpecial(const SettingsDiff::Change& change,
                                   QList<FieldChange>* out) const {
    const QByteArray& a = change.before;
    const QByteArray& b = change.after;
    switch (change.id) {
    case kBandMask:
        for (int i = 0; i < kBandCount; ++i) {
            // Bit i of the first byte; an empty side counts as off.
            const bool was = !a.isEmpty() && (uint8_t(a[0]) >> i & 1);
            const bool now = !b.isEmpty() && (uint8_t(b[0]) >> i & 1);
            QWidget* box = m_form->findChild<QWidget*>(QStringLiteral("bandCheckBox%1").arg(i));
            if (box && was != now)
                out->append({fieldName(box), onOff(was), onOff(now)});
        }
        return true;
    case kDns:
        // The main server is bytes 0 to 3 of the record, and the alternate is bytes 4 to 7.
        for (const auto& [name, offset] : {std::pair{"mainDnsEdit", 0}, {"altDnsEdit", 4}}) {
            QWidget* edit = control(name);
            const QString was = dnsText(a, offset);
            const QString now = dnsText(b, offset);
            if (edit && was != now)
                out->append({fieldName(edit), was, now});
        }
        return true;
    case kSessionTimeout:
        if (QWidget* box = control("sesTimeoutCheckBox")) {
            // Zero means the switch is off. Any other value is the spin box's number with its
            // prefix and suffix.
            const auto minutes = [this](const QByteArray& v) {
                const int64_t n = number(kSessionTimeout, v);
                return n == 0 ? onOff(false) : shown(control("sesTimeoutSpinBox"), n);
            };
            out->append({fieldName(box), minutes(a), minutes(b)});
        }
        return true;
    case kWarmUp:
    case kSlaveId: {
        // The warm-up is always named through "startupTime", including on models that edit it on
        // "startupTime_2".
        QWidget* w = control(change.id == kWarmUp ? "startupTime" : "modbusSlaveId");
        if (w)
            out->append(
                {fieldName(w), shown(w, number(change.id, a)), shown(w, number(change.id, b))});
        // A missing control returns false, so the record still goes through the bound rows and, if
        // needed, the part fallback.
        return w != nullptr;
    }
    default:
        return false;
    }
}

// Gives one entry per record with raw bytes on both sides, since a part's value has no single
// control to render it.
void FieldChanges::describePart(const SettingsDiff::Change& change, QList<FieldChange>* out) const {
    for (const PartField& field : kPartFields) {
        if (field.id != change.id)
            continue;
        QString label = tr(field.label);
        if (field.number > 0)
            label = label.arg(field.number);
        QWidget* container = control(field.container);
        QString group;
        // A group box container gives its own title; any other container gives its nearest titled
        // ancestor; a missing container leaves the label alone.
        if (auto* box = qobject_cast<QGroupBox*>(container))
            group = cleanLabel(box->title());
        else if (container)
            group = groupOf(container);
        out->append({joined(group, label), bytesText(change.before), bytesText(change.after)});
        return;
    }
    // An unknown record reads as 0x plus at least three upper-case hex digits, e.g. 0x5E gives
    // "0x05E".
    const QString id =
        QStringLiteral("0x") + QString::number(change.id, 16).toUpper().rightJustified(3, '0');
    out->append({tr("Setting %1").arg(id), bytesText(change.before), bytesText(change.after)});
}
