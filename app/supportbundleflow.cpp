/*
 * Saves a support bundle through a save-file prompt. save() suggests a name in the last-used
 * folder, built from modelTag() and the current time. It then gathers the program's version and
 * build moment, the model and link state, a snapshot of the link's traffic and the setting names
 * from settingNames(), and writes them as one file. The chosen folder is kept in m_folder for the
 * next prompt. A failed write is shown in a modal critical box, and success in a non-modal note.
 */
#include "supportbundleflow.h"

#include "buildmoment.h"
#include "deviceexchanger.h"
#include "formbinding.h"
#include "frametimings.h"
#include "messagepresenter.h"
#include "modelcatalogue.h"
#include "supportbundle.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The one setting id whose form value is named as signed; settingNames() marks every other
// non-text row as unsigned.
constexpr uint16_t kTimeZoneId = 0x037; // minutes, the one signed row of the form

} // namespace

SupportBundleFlow::SupportBundleFlow(QWidget* window, DeviceExchanger& link, QObject* parent)
    : QObject(parent), m_window(window), m_link(link),
      m_folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {}

// Two models have fixed tags. Any other code is looked up in the model catalogue, and its
// designation is used with the spaces removed. An unknown code, or one with no designation, gives
// "model" plus the number, e.g. 7 gives "model7".
QString SupportBundleFlow::modelTag(uint8_t model) {
    switch (static_cast<EDeviceType>(model)) {
    case EDeviceType::WTR:
        return QStringLiteral("WTR");
    case EDeviceType::TM80r2:
        return QStringLiteral("TM-80r2");
    default:
        break;
    }
    for (const ModelEntry& e : ModelCatalogue::entries())
        if (static_cast<uint8_t>(e.type) == model && e.designation)
            return QString::fromLatin1(e.designation).remove(QLatin1Char(' '));
    return QStringLiteral("model%1").arg(model);
}

ValueNames SupportBundleFlow::settingNames() {
    using Rule = FormBinding::Rule;
    ValueNames names;
    // Rows are taken in the order FormBinding lists them, so the first whole-row binding of an id
    // wins over any later one.
    for (const FormBinding::Row& row : FormBinding::rows()) {
        // A field holding some bits of a row does not name the row.
        if (row.rule == Rule::Bits || names.contains(row.id))
            continue;
        // Text and port-text rows are named as text whatever their id, even the time-zone id.
        const bool text = row.rule == Rule::Text || row.rule == Rule::PortText;
        const ValueFormat format = text                    ? ValueFormat::Text
                                   : row.id == kTimeZoneId ? ValueFormat::Signed
                                                           : ValueFormat::Unsigned;
        names.insert(row.id, {QString::fromLatin1(row.widget), format});
    }
    return names;
}

void SupportBundleFlow::save() {
    const uint8_t model = currentDeviceType;
    const QString suggested = QDir(m_folder).filePath(
        SupportBundle::defaultFileName(modelTag(model), QDateTime::currentDateTime()));
    const QString path = MessagePresenter::saveFileName(m_window, tr("Save support bundle"),
                                                        suggested, tr("Support bundle (*.zip)"));
    // An empty path means the prompt was cancelled: nothing is written and the folder is not
    // remembered.
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();

    // The port name is recorded only while the port is open, and left empty otherwise.
    const SupportBundle bundle({QLatin1String(kProgramVersion), buildMoment()},
                               {model, ModelCatalogue::deviceText(model), m_link.isConnected(),
                                m_link.isPortOpen() ? m_link.portName() : QString()},
                               m_link.traffic().snapshot(), settingNames());
    QString error;
    if (!bundle.write(path, &error)) {
        MessagePresenter::critical(m_window, tr("Error"),
                                   tr("The support bundle was not saved: %1").arg(error));
        return;
    }
    MessagePresenter::information(tr("Support bundle saved to %1").arg(path));
}
