#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QErrorMessage;
class QWidget;

// Every message box of the program goes through here, so that tests can see
// what would have been shown without a modal loop blocking them.
class MessagePresenter {
public:
    enum class Kind {
        Information,
        Error,
        Critical,
        Warning,
        Question,
        FileDialog,
        IntInput,
        Dialog
    };

    struct Shown {
        Kind kind;
        QString title;
        QString text;
        QString details = {}; // the list behind "Show Details..."
    };

    // Non-modal box titled "Information", one per message.
    static void information(const QString& text);
    // Non-modal box titled "Information" with the critical icon.
    static void error(const QString& text);
    // Into the caller's collecting error box, which lets the user silence a
    // message that keeps coming back; recorded as an error.
    static void errorMessage(QErrorMessage* box, const QString& text);
    // Modal critical box on the parent.
    static void critical(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    // Modal question; returns the button chosen.
    static QMessageBox::StandardButton
    question(QWidget* parent, const QString& title, const QString& text,
             QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Modal question with a list one click away behind "Show Details...".
    static QMessageBox::StandardButton
    questionWithDetails(QWidget* parent, const QString& title, const QString& text,
                        const QString& details,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::StandardButton defaultButton = QMessageBox::No);
    // Modal warning that asks (for instance OK or Cancel before something
    // that cannot be undone); recorded as a warning and answered like a question.
    static QMessageBox::StandardButton warningQuestion(QWidget* parent, const QString& title,
                                                       const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton);
    // Runs one of the program's own modal dialogs; returns its result code.
    // Recorded under its window title.
    static int runDialog(QDialog* dialog);

    // File dialogs; an empty result means the user cancelled.
    static QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                                const QString& filter);
    static QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                                const QString& filter);
    // Folder choice; an empty result means the user cancelled.
    static QString existingDirectory(QWidget* parent, const QString& title, const QString& dir);
    // Integer input; false when cancelled.
    static bool askInt(QWidget* parent, const QString& title, const QString& label, int value,
                       int minimum, int maximum, int step, int* result);

    // Tests: record instead of showing; questions are answered with `answer`,
    // file dialogs with the next queued file name (empty when none is queued),
    // integer inputs with the next queued number (cancelled when none is queued).
    static void recordOnly(bool on, QMessageBox::StandardButton answer = QMessageBox::Yes);
    static void queueFileName(const QString& path);
    static void queueInt(int value);
    // The next questions take these answers, in order, before `answer`.
    static void queueAnswer(QMessageBox::StandardButton answer);
    // The next dialog run is handed to `fill`, which sets its fields as a user
    // would and returns the result code (rejected when none is queued).
    static void queueDialog(std::function<int(QDialog*)> fill);
    static const QList<Shown>& recorded();
    static void clearRecorded();
};
