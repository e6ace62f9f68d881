/*
 * Edits the RT22 polling list as a column of SettingsBlock widgets under an Add button, capped at
 * Rt22::kMaxBlocks. Adding or removing a block, and each size change, update the block numbers,
 * the Add button and the running byte total, and the block whose change overflows the area is
 * marked. setBlocks and blocks convert between the widgets and Rt22::Block values, while load and
 * pack go through Rt22 to and from the device's bytes, keeping the packed bytes and any load
 * error.
 */
#include "rt22blockssettings.h"

#include "settingsblock.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxButtonWidth = 200;

} // namespace

RT22BlocksSettings::RT22BlocksSettings(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_group = new QGroupBox(tr("Device polling settings"), this);
    m_group->setStyleSheet(SettingsBlock::sharedStyleSheet());
    grid->addWidget(m_group, 0, 0);
    auto* column = new QVBoxLayout(m_group);
    m_blocksLayout = new QVBoxLayout;
    column->addLayout(m_blocksLayout);
    auto* addRow = new QHBoxLayout;
    m_add = new QPushButton(tr("Add"), m_group);
    m_add->setMaximumWidth(kMaxButtonWidth);
    addRow->addStretch();
    addRow->addWidget(m_add);
    addRow->addStretch();
    column->addLayout(addRow);
    connect(m_add, &QPushButton::clicked, this, &RT22BlocksSettings::appendNewBlock);
    // An empty list still costs its header and checksum, so the total starts from those.
    calcTotalSize();
}

SettingsBlock* RT22BlocksSettings::appendNewBlock() {
    // The list counts its blocks in one byte.
    if (m_blocks.size() >= Rt22::kMaxBlocks)
        return nullptr;
    auto* block = new SettingsBlock(m_group);
    m_blocks.append(block);
    m_blocksLayout->addWidget(block);
    block->setModbusRtu(true);
    block->changeRequestView();
    // The request is what the builder shows from the start (slave 0, the
    // first function), not empty until the builder is touched.
    block->calcRequest();
    redrawBlockNumbers();
    // Each block reports its own removal and size changes with itself bound in, so an overflow
    // error lands on the block that changed.
    connect(block, &SettingsBlock::removeMe, this, [this, block] { removeBlock(block); });
    connect(block, &SettingsBlock::sizeChanged, this, [this, block] { countTotal(block); });
    block->checkMaskPattern();
    // Checked after adding, so the button turns off as soon as the last allowed block appears.
    if (m_blocks.size() >= Rt22::kMaxBlocks)
        m_add->setEnabled(false);
    return block;
}

void RT22BlocksSettings::removeBlock(SettingsBlock* block) {
    m_blocks.removeAll(block);
    m_blocksLayout->removeWidget(block);
    block->hide();
    block->deleteLater(); // it is still in its own "Remove" handler
    redrawBlockNumbers();
    // A full list has room again.
    m_add->setEnabled(m_blocks.size() < Rt22::kMaxBlocks);
    // Any overflow error after the removal is shown on the last remaining block, if there is one.
    countTotal(m_blocks.isEmpty() ? nullptr : m_blocks.last());
}

void RT22BlocksSettings::clearBlocks() {
    // Works on a copy, since m_blocks is emptied before the loop.
    const QList<SettingsBlock*> old = m_blocks;
    m_blocks.clear();
    for (SettingsBlock* block : old) {
        // Cuts the block's removeMe and sizeChanged links, so a block waiting for deletion cannot
        // call back into this widget.
        block->disconnect(this);
        m_blocksLayout->removeWidget(block);
        block->hide();
        block->deleteLater();
    }
    m_add->setEnabled(true);
    // Zero only until the next countTotal, which setBlocks runs.
    m_totalSize = 0;
}

void RT22BlocksSettings::redrawBlockNumbers() {
    for (int i = 0; i < m_blocks.size(); ++i)
        m_blocks.at(i)->setNumber(i + 1);
}

void RT22BlocksSettings::calcTotalSize() {
    int total = Rt22::kListHeader;
    for (SettingsBlock* block : std::as_const(m_blocks)) {
        // An invalid block adds nothing and is not restyled, so its error stays visible.
        if (!block->isValid())
            continue; // keeps its own error
        block->applyNormalStyle();
        total += Rt22::kBlockHeader + block->byteCount();
    }
    // Example: two valid blocks of 8 and 6 bytes give kListHeader + 2 × kBlockHeader + 14 +
    // kCrcSize.
    m_totalSize = total + Rt22::kCrcSize;
}

void RT22BlocksSettings::countTotal(SettingsBlock* changed) {
    calcTotalSize();
    // The excess, m_totalSize minus kAreaSize, is reported on the block that caused it; with no
    // block, nothing is marked.
    if (m_totalSize > Rt22::kAreaSize && changed)
        changed->applyErrorStyle(
            tr("Too many bytes entered! Exceeded by %1").arg(m_totalSize - Rt22::kAreaSize));
}

QVector<Rt22::Block> RT22BlocksSettings::blocks() const {
    QVector<Rt22::Block> values;
    values.reserve(m_blocks.size());
    for (const SettingsBlock* block : m_blocks)
        values.append(block->block());
    return values;
}

void RT22BlocksSettings::setBlocks(const QVector<Rt22::Block>& blocks) {
    clearBlocks();
    for (const Rt22::Block& value : blocks)
        if (SettingsBlock* block = appendNewBlock())
            block->setBlock(value);
    countTotal(m_blocks.isEmpty() ? nullptr : m_blocks.last());
}

bool RT22BlocksSettings::pack() {
    const Rt22::PackResult result = Rt22::pack(blocks());
    // m_packed takes the bytes whether or not packing succeeded; only the return value tells
    // which.
    m_packed = result.bytes;
    return result.ok;
}

bool RT22BlocksSettings::load(const uint8_t* area) {
    const Rt22::LoadResult result = Rt22::load(area);
    // The loaded blocks are shown even when loading failed, and the error is kept for
    // loadErrorText.
    setBlocks(result.blocks);
    m_packed = result.packed;
    m_loadError = result.error;
    return result.ok();
}

QString RT22BlocksSettings::loadErrorText() const {
    // Block indexes count from zero, so the message numbers them from one.
    const int number = m_loadError.block + 1;
    switch (m_loadError.kind) {
    case Rt22::LoadError::None:
        return {};
    case Rt22::LoadError::Magic:
        return tr("block %1 does not start with its marker 55 AA").arg(number);
    case Rt22::LoadError::Request:
        return tr("the list ends inside the request of block %1").arg(number);
    case Rt22::LoadError::Mask:
        return tr("the list ends inside the mask of block %1").arg(number);
    case Rt22::LoadError::Pattern:
        return tr("the list ends inside the pattern of block %1").arg(number);
    case Rt22::LoadError::RequestTooLong:
        return tr("the request of block %1 is %2 bytes long, at most %3 are possible")
            .arg(number)
            .arg(m_loadError.length)
            .arg(Rt22::kMaxRequestBytes);
    case Rt22::LoadError::MaskTooLong:
        return tr("the mask of block %1 is %2 bytes long, at most %3 are possible")
            .arg(number)
            .arg(m_loadError.length)
            .arg(Rt22::kMaxMaskBytes);
    case Rt22::LoadError::Crc:
        return tr("the checksum of the list does not match");
    }
    return {};
}
