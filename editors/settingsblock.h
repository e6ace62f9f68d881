#pragma once

#include "rt22blocklist.h"

#include <QGroupBox>

class HexLineEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

// One block of the TM-60 r2's polling list: a raw or Modbus RTU request, what
// to do with the answer, a time-out and an optional own interval. In Modbus
// RTU mode the request is built from slave, function and data.
class SettingsBlock : public QGroupBox {
    Q_OBJECT
public:
    explicit SettingsBlock(QWidget* parent = nullptr);

    // The header names the block by its 1-based place in the list.
    void setNumber(int number);
    void setModbusRtu(bool on) { m_modbusRtu = on; }
    bool isModbusRtu() const { return m_modbusRtu; }

    // The block's values as they stand in the packed list.
    Rt22::Block block() const;
    QByteArray serialise() const { return block().serialise(); }
    // Shows a block read from the device or a file.
    void setBlock(const Rt22::Block& block);

    // Mask and pattern must be of one length, whatever the answer action.
    void checkMaskPattern();
    // False while mask and pattern differ in length, as last checked.
    bool isValid() const { return m_valid; }
    // Request, mask and pattern bytes, as last counted.
    int byteCount() const { return m_byteCount; }
    void applyNormalStyle();
    void applyErrorStyle(const QString& message);
    // The look of blocks without an error (gray fields, the header's frame),
    // set once on what holds the blocks.
    static QString sharedStyleSheet();

    QLabel* header() const { return m_header; }
    QCheckBox* modbusBox() const { return m_modbus; }
    QPushButton* removeButton() const { return m_remove; }
    HexLineEdit* requestEdit() const { return m_request; }
    QSpinBox* slaveBox() const { return m_slave; }
    QComboBox* functionBox() const { return m_function; }
    HexLineEdit* dataEdit() const { return m_data; }
    QComboBox* actionBox() const { return m_action; }
    QCheckBox* intervalCheck() const { return m_intervalOn; }
    QSpinBox* intervalBox() const { return m_interval; }
    QSpinBox* timeoutBox() const { return m_timeout; }
    QCheckBox* timestampCheck() const { return m_timestamp; }
    QCheckBox* crcCheck() const { return m_crc; }
    HexLineEdit* maskEdit() const { return m_mask; }
    HexLineEdit* patternEdit() const { return m_pattern; }
    QWidget* builderPanel() const { return m_builder; }
    QWidget* maskPanel() const { return m_maskPanel; }

signals:
    void removeMe();
    void sizeChanged();

public slots:
    void calcBytes();
    void calcRequest();
    void changeRequestView();

private:
    void buildHeader();
    void buildRequestRows();
    void buildMaskRows();
    void roundTimeout();

    QFrame* m_headerFrame = nullptr;
    QLabel* m_header = nullptr;
    QCheckBox* m_modbus = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_requestLabel = nullptr;
    HexLineEdit* m_request = nullptr;
    QWidget* m_builder = nullptr;
    QSpinBox* m_slave = nullptr;
    QComboBox* m_function = nullptr;
    HexLineEdit* m_data = nullptr;
    QComboBox* m_action = nullptr;
    QCheckBox* m_intervalOn = nullptr;
    QSpinBox* m_interval = nullptr;
    QSpinBox* m_timeout = nullptr;
    QCheckBox* m_timestamp = nullptr;
    QCheckBox* m_crc = nullptr;
    QWidget* m_maskPanel = nullptr;
    HexLineEdit* m_mask = nullptr;
    HexLineEdit* m_pattern = nullptr;

    int m_byteCount = 0;
    bool m_valid = true;
    bool m_modbusRtu = true;
};
