/*
 * Routes every message box, file prompt, number prompt and modal dialog either to Qt or, once
 * recordOnly(true) is set, to a list of Shown entries with scripted results. In record mode each
 * call appends its kind, title and text and takes its answer from a queue. File names, integers,
 * button answers and dialog fillers each have their own first-in-first-out queue, with a fallback
 * when that queue is empty. All of this state is process-wide.
 */
#include "messagepresenter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QErrorMessage>
#include <QFileDialog>
#include <QInputDialog>
#include <QQueue>

namespace {

// When true, nothing is shown and every call only records.
bool g_recordOnly = false;
// The answer questions get once g_answers is empty.
QMessageBox::StandardButton g_answer = QMessageBox::Yes;
QList<MessagePresenter::Shown> g_recorded;
QQueue<QString> g_fileNames;
QQueue<int> g_ints;
QQueue<QMessageBox::StandardButton> g_answers;
QQueue<std::function<int(QDialog*)>> g_dialogs;

// Queued answers come first, in order. For example, with No queued and the default Yes, the first
// question gets No and every later one gets Yes.
QMessageBox::StandardButton nextAnswer() {
    return g_answers.isEmpty() ? g_answer : g_answers.dequeue();
}

QString translated(const char* text) {
    return QCoreApplication::translate("MessagePresenter", text);
}

// Returns true when the message was only recorded.
bool record(MessagePresenter::Kind kind, const QString& title, const QString& text) {
    // The entry is appended only in record mode; the return value tells the caller whether to skip
    // showing anything.
    if (g_recordOnly)
        g_recorded.append({kind, title, text});
    return g_recordOnly;
}

void showNonModal(QMessageBox::Icon icon, const QString& text) {
    auto* box =
        new QMessageBox(icon, translated(QT_TRANSLATE_NOOP("MessagePresenter", "Information")),
                        text, QMessageBox::Ok);
    // The box has no parent and deletes itself when closed, so each call leaves one independent
    // window and the caller does not wait for it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

} // namespace

void MessagePresenter::information(const QString& text) {
    if (!record(Kind::Information, translated(QT_TRANSLATE_NOOP("MessagePresenter", "Information")),
                text))
        showNonModal(QMessageBox::Information, text);
}

void MessagePresenter::error(const QString& text) {
    // Titled "Information" like information(); only the icon and the recorded kind differ.
    if (!record(Kind::Error, translated(QT_TRANSLATE_NOOP("MessagePresenter", "Information")),
                text))
        showNonModal(QMessageBox::Critical, text);
}

void MessagePresenter::errorMessage(QErrorMessage* box, const QString& text) {
    // The box's own window title is recorded, so tests see the title the caller set on it.
    if (!record(Kind::Error, box->windowTitle(), text))
        box->showMessage(text);
}

void MessagePresenter::critical(QWidget* parent, const QString& title, const QString& text) {
    if (!record(Kind::Critical, title, text))
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void MessagePresenter::warning(QWidget* parent, const QString& title, const QString& text) {
    if (!record(Kind::Warning, title, text))
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

QMessageBox::StandardButton MessagePresenter::question(QWidget* parent, const QString& title,
                                                       const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton) {
    if (record(Kind::Question, title, text))
        return nextAnswer();
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton
MessagePresenter::questionWithDetails(QWidget* parent, const QString& title, const QString& text,
                                      const QString& details, QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) {
    // Does not go through record() because this entry also carries the details text.
    if (g_recordOnly) {
        g_recorded.append({Kind::Question, title, text, details});
        return nextAnswer();
    }
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    // An empty details text adds no "Show Details..." button.
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.setDefaultButton(defaultButton);
    // exec() returns the clicked standard button as an int, which is cast back here.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton
MessagePresenter::warningQuestion(QWidget* parent, const QString& title, const QString& text,
                                  QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton defaultButton) {
    // Recorded as a warning, but answered from the same answer queue as questions.
    if (record(Kind::Warning, title, text))
        return nextAnswer();
    return QMessageBox::warning(parent, title, text, buttons, defaultButton);
}

int MessagePresenter::runDialog(QDialog* dialog) {
    if (record(Kind::Dialog, dialog->windowTitle(), QString()))
        return g_dialogs.isEmpty() ? int(QDialog::Rejected) : g_dialogs.dequeue()(dialog);
    return dialog->exec();
}

QString MessagePresenter::openFileName(QWidget* parent, const QString& title, const QString& dir,
                                       const QString& filter) {
    // The directory passed in is recorded as the entry's text, and all three file prompts share
    // one file-name queue.
    if (record(Kind::FileDialog, title, dir))
        return g_fileNames.isEmpty() ? QString() : g_fileNames.dequeue();
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString MessagePresenter::saveFileName(QWidget* parent, const QString& title, const QString& dir,
                                       const QString& filter) {
    if (record(Kind::FileDialog, title, dir))
        return g_fileNames.isEmpty() ? QString() : g_fileNames.dequeue();
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

QString MessagePresenter::existingDirectory(QWidget* parent, const QString& title,
                                            const QString& dir) {
    if (record(Kind::FileDialog, title, dir))
        return g_fileNames.isEmpty() ? QString() : g_fileNames.dequeue();
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

bool MessagePresenter::askInt(QWidget* parent, const QString& title, const QString& label,
                              int value, int minimum, int maximum, int step, int* result) {
    if (record(Kind::IntInput, title, label)) {
        // With no queued number, the input counts as cancelled and *result is left unchanged.
        if (g_ints.isEmpty())
            return false;
        *result = g_ints.dequeue();
        return true;
    }
    bool ok = false;
    const int v = QInputDialog::getInt(parent, title, label, value, minimum, maximum, step, &ok);
    // On cancel, *result keeps whatever value it had.
    if (ok)
        *result = v;
    return ok;
}

// Setting the mode also resets the default answer, so turning recording off without an argument
// restores Yes.
void MessagePresenter::recordOnly(bool on, QMessageBox::StandardButton answer) {
    g_recordOnly = on;
    g_answer = answer;
}

void MessagePresenter::queueFileName(const QString& path) {
    g_fileNames.enqueue(path);
}

void MessagePresenter::queueInt(int value) {
    g_ints.enqueue(value);
}

void MessagePresenter::queueAnswer(QMessageBox::StandardButton answer) {
    g_answers.enqueue(answer);
}

void MessagePresenter::queueDialog(std::function<int(QDialog*)> fill) {
    g_dialogs.enqueue(std::move(fill));
}

const QList<MessagePresenter::Shown>& MessagePresenter::recorded() {
    return g_recorded;
}

// A test starts clean: nothing a failed test left queued answers its dialogs.
void MessagePresenter::clearRecorded() {
    // Only the record and the queues are cleared; the record-only mode and the default answer stay
    // as they were set.
    g_recorded.clear();
    g_fileNames.clear();
    g_ints.clear();
    g_answers.clear();
    g_dialogs.clear();
}
