#pragma once

#include "devicetype.h"

#include <QObject>
#include <QString>
#include <functional>

namespace Ui {
class MainWindow;
}
class QMainWindow;

// The model list and what follows from the current model: texts refilled in
// their order, the page rule, and the per-model layout.
class ModelSelector : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> refillValueLists; // the settings form's combo box lists
        std::function<void()> fillForm;         // store to form
        std::function<void()> rebuildSchedules; // the two schedule editors
        std::function<void()> afterLayout;      // states the layout defaults must not override
        std::function<bool()> settingsPresent;  // the form shows settings read or loaded
    };

    ModelSelector(QMainWindow& window, Ui::MainWindow& form, Hooks hooks,
                  QObject* parent = nullptr);

    // Takes the selected entry's model (or keeps a model the list does not
    // offer, as a device may report) and applies everything that follows.
    void changeDeviceType();
    // Selects the entry of a model the device reported; a model without an
    // entry leaves the list without a selection and is applied as it is.
    void selectReported(uint8_t model);
    // What the identity shows as the model.
    QString modelText() const;

    void refillModelLists();
    void setTitleAndLogo();

private:
    void restorePage(int page);

    QMainWindow& m_window;
    Ui::MainWindow& m_form;
    Hooks m_hooks;
    // The logo the window shows, as it was last drawn.
    QString m_logoPath;
    bool m_logoDark = false;
};
