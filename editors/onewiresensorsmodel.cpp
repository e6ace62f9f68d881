/*
 * Holds the ordered sensor rows for the reordering dialog: reset builds them from a place order,
 * refreshTemperatures fills the second column, and currentOrder reads the sensor numbers back.
 * Rows move in two ways: moveRows for the dialog's buttons, and Qt's default drag and drop, where
 * itemData packs each cell with its sensor number, dropMimeData inserts empty rows through
 * insertRows and fills them through setData, and a move then removes the source rows through
 * removeRows.
 */
#include "onewiresensorsmodel.h"

#include "onewiretemperature.h"

#include <QLoggingCategory>

// Defined here and also used by the settings table, which declares it.
Q_LOGGING_CATEGORY(lcOneWire, "orvo.onewire")

namespace {

QString sensorName(int sensor) {
    // Shown one-based: sensor 0 is "Sensor 1".
    return OneWireSensorsModel::tr("Sensor %1").arg(sensor + 1);
}

} // namespace

OneWireSensorsModel::OneWireSensorsModel(int count, QObject* parent)
    : QAbstractTableModel(parent), m_count(count) {}

int OneWireSensorsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OneWireSensorsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant OneWireSensorsModel::data(const QModelIndex& index, int role) const {
    // An index past the last row yields an empty value rather than reading outside the list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? row.name : row.temperature;
    if (role == SensorNumberRole && index.column() == 0)
        return row.sensor;
    return {};
}

bool OneWireSensorsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= m_rows.size())
        return false;
    Row& row = m_rows[index.row()];
    if (role == SensorNumberRole && index.column() == 0) {
        bool ok = false;
        const int sensor = value.toInt(&ok);
        // A dropped value that is not a number, or lies outside 0 to count-1, marks the row
        // kNoSensor; currentOrder then reports it as such.
        row.sensor = ok && sensor >= 0 && sensor < m_count ? sensor : kNoSensor;
    } else if (role == Qt::DisplayRole || role == Qt::EditRole) {
        (index.column() == 0 ? row.name : row.temperature) = value.toString();
    } else {
        return false;
    }
    // Only the changed role of this one cell is reported.
    emit dataChanged(index, index, {role});
    return true;
}

QVariant OneWireSensorsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return tr("Index %1").arg(section + 1);
    // Any section past 0 is the temperature column.
    return section == 0 ? tr("Sensor") : tr("Temperature, °С");
}

bool OneWireSensorsModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                       int column, const QModelIndex& parent) {
    // Rows go between rows, never onto one: a drop onto a row would overwrite it.
    if (parent.isValid())
        return false;
    // A drop below the last row arrives as row -1 and appends at the end.
    if (row < 0)
        row = rowCount();
    Q_UNUSED(column);
    // Column 0 is forced so a dropped row fills both cells from the left, whatever column it was
    // dropped on.
    return QAbstractTableModel::dropMimeData(data, action, row, 0, parent);
}

Qt::DropActions OneWireSensorsModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

bool OneWireSensorsModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
        return false;
    qCDebug(lcOneWire) << "insert" << row << count;
    // Views must be told before the list grows; the new rows stay empty (kNoSensor) until setData
    // fills them.
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rows.insert(row, Row{});
    endInsertRows();
    return true;
}

bool OneWireSensorsModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    qCDebug(lcOneWire) << "remove" << row << count;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

bool OneWireSensorsModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                   const QModelIndex& destinationParent, int destinationChild) {
    if (destinationChild < 0 || destinationChild > m_rows.size() || sourceRow < 0 || count < 1 ||
        sourceRow + count > m_rows.size())
        return false;
    // Moving rows onto themselves is no move.
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent,
                       destinationChild))
        return false;
    qCDebug(lcOneWire) << "move" << sourceRow << count << "to" << destinationChild;
    const QList<Row> moved = m_rows.mid(sourceRow, count);
    m_rows.remove(sourceRow, count);
    // Once the moved rows are out, a later destination shifts down by count. Example: with rows a
    // b c d e, moving b (1) to 3 leaves a c d e, then inserts at 2 to give a c b d e, so b lands
    // before d as asked.
    const int to = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        m_rows.insert(to + i, moved.at(i));
    endMoveRows();
    return true;
}

Qt::ItemFlags OneWireSensorsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
}

QMap<int, QVariant> OneWireSensorsModel::itemData(const QModelIndex& index) const {
    QMap<int, QVariant> roles = QAbstractTableModel::itemData(index);
    if (index.isValid() && index.column() == 0)
        roles.insert(SensorNumberRole, data(index, SensorNumberRole));
    return roles;
}

void OneWireSensorsModel::reset(const OneWireOrder::Places& order) {
    beginResetModel();
    m_rows.clear();
    // Empty places and sensor numbers from count upward get no row, so the table can have fewer
    // rows than the order has places.
    for (int sensor : order)
        if (sensor != OneWireOrder::kEmpty && sensor < m_count)
            m_rows.append(Row{sensorName(sensor), QString(), sensor});
    endResetModel();
}

void OneWireSensorsModel::refreshTemperatures(const QByteArray& temperatures) {
    for (int r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        // Rows whose sensor is count or above keep their old text.
        if (row.sensor >= m_count)
            continue;
        row.temperature =
            OneWireTemperature::text(OneWireTemperature::tenthsOf(temperatures, row.sensor));
        // Both columns of the row are reported changed, though only the temperature was set.
        emit dataChanged(index(r, 0), index(r, 1), {Qt::DisplayRole});
    }
}

QVector<int> OneWireSensorsModel::currentOrder() const {
    QVector<int> order;
    for (const Row& row : m_rows)
        order.append(row.sensor);
    return order;
}
