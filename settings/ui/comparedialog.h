#pragma once

#include "fieldchanges.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CompareDialog;
}

// Lists settings fields that differ between two sides (the device and the
// form, the device and a file, what was written and what was read back),
// field by field in the form's words.
class CompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompareDialog(QWidget* parent = nullptr);
    ~CompareDialog() override;

    void setComparison(const QString& summary, const QString& beforeHeading,
                       const QString& afterHeading, const QList<FieldChange>& changes);

private:
    std::unique_ptr<Ui::CompareDialog> m_form;
};
