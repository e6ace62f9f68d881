#pragma once

#include "onewireorder.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVector>

// The sensors of the 1-Wire line in the order the device shows them, for the
// ordering dialog: one row per place that holds a sensor, with its name and
// temperature. The rows are moved with the buttons or by dragging; the
// sensor number travels with its row in its own role, never read back out
// of the (translated) name.
class OneWireSensorsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SensorNumberRole = Qt::UserRole + 1;
    static constexpr int kNoSensor = 255; // a row created empty

    explicit OneWireSensorsModel(int count, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // What a drag carries: the shown texts and, for the name, the sensor number.
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;

    // One row per place of `order` that holds a sensor, top to bottom.
    void reset(const OneWireOrder::Places& order);
    // Temperatures from the device's list (0x40F) for every row's sensor.
    void refreshTemperatures(const QByteArray& temperatures);
    // The rows' sensor numbers, top to bottom (kNoSensor for an empty row).
    QVector<int> currentOrder() const;

private:
    struct Row {
        QString name;
        QString temperature;
        int sensor = kNoSensor;
    };

    int m_count;
    QList<Row> m_rows;
};
