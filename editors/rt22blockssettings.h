#pragma once

#include "rt22blocklist.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QVBoxLayout;
class SettingsBlock;

// The TM-60 r2's polling list: its blocks in order, an "Add" button, the
// running byte count against the 1200 bytes the device keeps for the list,
// and packing and loading that area.
class RT22BlocksSettings : public QWidget {
    Q_OBJECT
public:
    explicit RT22BlocksSettings(QWidget* parent = nullptr);

    int blockCount() const { return int(m_blocks.size()); }
    SettingsBlock* block(int index) const { return m_blocks.at(index); }
    QPushButton* addButton() const { return m_add; }
    // Bytes of the whole packed list, as last counted.
    int totalSize() const { return m_totalSize; }

    // Packs the blocks and keeps the result; false when a block was left out
    // (invalid, or no room left for it).
    bool pack();
    // The bytes of the last pack or load.
    QByteArray packedData() const { return m_packed; }
    // Replaces every block by those of the kAreaSize bytes at `area`; false
    // on a parse error or a CRC mismatch (the blocks read before it stay).
    bool load(const uint8_t* area);

    // The blocks as values, and a list built from such values.
    QVector<Rt22::Block> blocks() const;
    void setBlocks(const QVector<Rt22::Block>& blocks);

    // What went wrong in the last load, until the blocks shown are accepted
    // in place of the list that was read.
    bool hasLoadError() const { return m_loadError.kind != Rt22::LoadError::None; }
    QString loadErrorText() const;
    void acceptLoadedBlocks() { m_loadError = {}; }
    // Takes over another editor's load error (when it replaces that editor).
    void takeLoadErrorFrom(const RT22BlocksSettings& other) { m_loadError = other.m_loadError; }

public slots:
    SettingsBlock* appendNewBlock();
    void redrawBlockNumbers();
    void calcTotalSize();

private:
    void removeBlock(SettingsBlock* block);
    void clearBlocks();
    // The total count; the block whose change made the list too long says so.
    void countTotal(SettingsBlock* changed);

    QList<SettingsBlock*> m_blocks;
    QByteArray m_packed;
    int m_totalSize = 0;
    Rt22::LoadError m_loadError;
    QGroupBox* m_group = nullptr;
    QVBoxLayout* m_blocksLayout = nullptr;
    QPushButton* m_add = nullptr;
};
