/*
 * Wraps one plain text edit in a dialog: setText fills it, text reads it back, and the copy button
 * puts the edit's whole current text on the system clipboard.
 */
#include "dialogwithtextedit.h"

#include "ui_dialogwithtextedit.h"

#include <QClipboard>
#include <QGuiApplication>

DialogWithTextEdit::DialogWithTextEdit(QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::DialogWithTextEdit>()) {
    m_form->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

DialogWithTextEdit::~DialogWithTextEdit() = default;

void DialogWithTextEdit::setText(const QString& text) {
    m_form->plainTextEdit->setPlainText(text);
}

QString DialogWithTextEdit::text() const {
    return m_form->plainTextEdit->toPlainText();
}

void DialogWithTextEdit::on_copyButton_clicked() {
    // Copies what the edit holds now, including any edits, rather than the text last given to
    // setText.
    QGuiApplication::clipboard()->setText(m_form->plainTextEdit->toPlainText());
}
