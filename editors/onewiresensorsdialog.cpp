/*
 * Shows the 1-Wire sensors in a table backed by OneWireSensorsModel and lets the user reorder
 * them. The constructor wires the view, its selection and the model, then fills the rows from the
 * given order and the temperatures from the store. The up and down buttons go through moveSelected
 * to the model's moveRows, drags go through the model's drop handling, and currentOrder reads the
 * result back from the model.
 */
#include "onewiresensorsdialog.h"

#include "onewiresensorsmodel.h"
#include "onewiretemperature.h"
#include "settingstable.h"
#include "ui_onewiresensorsdialog.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

constexpr int kIndexHeaderWidth = 70;

} // namespace

OneWireSensorsDialog::OneWireSensorsDialog(QWidget* parent, int count,
                                           const OneWireOrder::Places& order)
    : QDialog(parent), m_form(std::make_unique<Ui::OneWireSensorsDialog>()),
      m_model(new OneWireSensorsModel(count, this)) {
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QTableView* view = m_form->sensorsView;
    // The view creates its selection model only once a model is set, so the selectionChanged
    // connection below must come after this line.
    view->setModel(m_model);
    view->viewport()->setAcceptDrops(true);
    view->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->minimumSectionSize());
    view->verticalHeader()->setFixedWidth(kIndexHeaderWidth);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OneWireSensorsDialog::updateButtons);
    // reset() below emits modelReset, which runs updateButtons; with nothing selected yet, both
    // buttons start disabled.
    connect(m_model, &QAbstractItemModel::modelReset, this, &OneWireSensorsDialog::updateButtons);
    connect(m_form->upButton, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_form->downButton, &QPushButton::clicked, this, [this] { moveSelected(+1); });
    m_model->reset(order);
    // Runs after reset, since the model fills temperatures only for rows that already exist.
    refreshTemperatures();
}

OneWireSensorsDialog::~OneWireSensorsDialog() = default;

QVector<int> OneWireSensorsDialog::currentOrder() const {
    return m_model->currentOrder();
}

void OneWireSensorsDialog::refreshTemperatures() {
    m_model->refreshTemperatures(SettingsTable::valueBytes(OneWireTemperature::kTemperaturesId));
}

void OneWireSensorsDialog::moveSelected(int offset) {
    const QModelIndexList rows = m_form->sensorsView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    // moveRows puts the row before its destination: one down is two on.
    const int destination = offset < 0 ? row - 1 : row + 2;
    if (!m_model->moveRows(QModelIndex(), row, 1, QModelIndex(), destination))
        return;
    // Reached only after a successful move, so the selection follows the row to its new place.
    m_form->sensorsView->selectRow(row + offset);
}

void OneWireSensorsDialog::updateButtons() {
    const bool selected = m_form->sensorsView->selectionModel()->hasSelection();
    m_form->upButton->setEnabled(selected);
    m_form->downButton->setEnabled(selected);
}
