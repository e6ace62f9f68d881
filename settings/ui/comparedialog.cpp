/*
 * Shows a list of field changes in a three-column table: the field name, then the two sides under
 * headings the caller supplies. The constructor builds the generated form and makes the columns
 * resizable by hand. Each call to setComparison replaces the summary, the headings and every row.
 */
#include "comparedialog.h"

#include "ui_comparedialog.h"

#include <QHeaderView>

CompareDialog::CompareDialog(QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::CompareDialog>()) {
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_form->changesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

CompareDialog::~CompareDialog() = default;

void CompareDialog::setComparison(const QString& summary, const QString& beforeHeading,
                                  const QString& afterHeading, const QList<FieldChange>& changes) {
    m_form->summaryLabel->setText(summary);
    QTableWidget* table = m_form->changesTable;
    table->setHorizontalHeaderLabels({tr("Field"), beforeHeading, afterHeading});
    // setRowCount trims or extends the table to the new list before the items go in, so a shorter
    // second list leaves no stale rows behind.
    table->setRowCount(int(changes.size()));
    for (int i = 0; i < changes.size(); ++i) {
        const FieldChange& c = changes.at(i);
        table->setItem(i, 0, new QTableWidgetItem(c.field));
        table->setItem(i, 1, new QTableWidgetItem(c.before));
        table->setItem(i, 2, new QTableWidgetItem(c.after));
    }
    table->resizeColumnsToContents();
}
