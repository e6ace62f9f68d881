#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class DialogWithTextEdit;
}

// Shows a read-only text (the current settings as JSON) that the user can copy
// to the clipboard with one button.
class DialogWithTextEdit : public QDialog {
    Q_OBJECT
public:
    explicit DialogWithTextEdit(QWidget* parent = nullptr);
    ~DialogWithTextEdit() override;

    void setText(const QString& text);
    QString text() const;

private slots:
    void on_copyButton_clicked();

private:
    std::unique_ptr<Ui::DialogWithTextEdit> m_form;
};
