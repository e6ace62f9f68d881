/*
 * Moves the TM-60 r2 RT-22 poll blocks between the editor and the store area through
 * Rt22::storedArea and storeArea. For other models the calls do nothing, and packIntoStore reports
 * success. While changeLanguage runs, m_keepBlocks makes loadFromStore skip, so refilling the form
 * does not overwrite the blocks being edited. changeLanguage then rebuilds the editor from the old
 * one's blocks and load error. When a load error is recorded, packIntoStore asks before replacing
 * the list.
 */
#include "pollblocksflow.h"

#include "devicetype.h"
#include "messagepresenter.h"
#include "rt22blocklist.h"
#include "rt22blockssettings.h"

#include <QGridLayout>

namespace {

// True only for the TM-60 r2.
bool hasPollBlocks() {
    return currentModelIs({EDeviceType::TM60r2});
}

} // namespace

PollBlocksFlow::PollBlocksFlow(QWidget* window, QGridLayout* layout, QObject* parent)
    : QObject(parent), m_window(window), m_layout(layout),
      m_editor(new RT22BlocksSettings(layout->parentWidget())) {
    // The editor takes the grid's top-left cell, aligned to the top.
    m_layout->addWidget(m_editor, 0, 0, Qt::AlignTop);
}

void PollBlocksFlow::loadFromStore() {
    // Skipped while changeLanguage refills the form.
    if (m_keepBlocks || !hasPollBlocks())
        return;
    const QByteArray area = Rt22::storedArea();
    // A complete read returns here; otherwise the message reports the error and how many blocks
    // were read.
    if (m_editor->load(reinterpret_cast<const uint8_t*>(area.constData())))
        return;
    MessagePresenter::error(tr("The RT-22 poll settings could not be read completely: %1. "
                               "Blocks shown: %2.")
                                .arg(m_editor->loadErrorText())
                                .arg(m_editor->blockCount()));
}

bool PollBlocksFlow::packIntoStore() {
    if (!hasPollBlocks())
        return true;
    // On a pack failure the store keeps its previous area.
    if (!m_editor->pack()) {
        MessagePresenter::error(tr("Error in RT-22 poll settings!"));
        return false;
    }
    // A list read only in part would replace the whole list unasked.
    if (m_editor->hasLoadError() &&
        MessagePresenter::question(
            m_window, tr("Warning"),
            tr("The RT-22 poll settings were read with an error: %1. Replace the whole list "
               "with the %2 blocks shown?")
                .arg(m_editor->loadErrorText())
                .arg(m_editor->blockCount()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The editor accepts its loaded blocks only once the store holds the packed list, so a refusal
    // above leaves its load state as it was.
    Rt22::storeArea(m_editor->packedData());
    m_editor->acceptLoadedBlocks();
    return true;
}

void PollBlocksFlow::changeLanguage(const std::function<void()>& change) {
    // Blocks that pack go into the store as they would be written; a list
    // read in part stays out of it until the user agrees to it.
    if (hasPollBlocks() && !m_editor->hasLoadError() && m_editor->pack())
        Rt22::storeArea(m_editor->packedData());
    // Set only around the language change so the form refill inside it leaves the editor's blocks
    // alone.
    m_keepBlocks = true;
    change();
    rebuildEditor();
    m_keepBlocks = false;
}

void PollBlocksFlow::rebuildEditor() {
    // The new editor is built before the old one goes, taking over its blocks and load error; the
    // old one is hidden at once and deleted later from the event loop.
    auto* fresh = new RT22BlocksSettings(m_layout->parentWidget());
    fresh->setBlocks(m_editor->blocks());
    fresh->takeLoadErrorFrom(*m_editor);
    m_layout->removeWidget(m_editor);
    m_editor->hide();
    m_editor->deleteLater();
    m_editor = fresh;
    m_layout->addWidget(m_editor, 0, 0, Qt::AlignTop);
}
