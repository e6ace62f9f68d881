#pragma once

#include "formpart.h"

#include <QObject>
#include <functional>

class QGridLayout;
class QWidget;
class RT22BlocksSettings;

// The TM-60 r2's polling blocks between the form and the settings store: the
// editor loads the store's 1200-byte area when the form is filled, and the
// blocks are packed into that area before the settings are written to the
// device or saved to a file.
class PollBlocksFlow : public QObject, public FormPart {
    Q_OBJECT
public:
    // Builds the editor into `layout`.
    PollBlocksFlow(QWidget* window, QGridLayout* layout, QObject* parent = nullptr);

    RT22BlocksSettings& editor() const { return *m_editor; }

    // Loads the stored list (TM-60 r2 only) and tells the user when it could
    // be read only in part.
    void loadFromStore() override;
    // The blocks reach the store only when they are packed.
    void storeToStore() override {}

    // Packs the blocks into the store (TM-60 r2 only). False, after telling
    // the user, when a block does not pack; false as well when the list was
    // read only in part and the user keeps it from replacing the whole list.
    bool packIntoStore();

    // Runs `change` (the switch to another language, which refills the form)
    // and then rebuilds the editor in the new language with the blocks it
    // held, whether or not they pack.
    void changeLanguage(const std::function<void()>& change);

private:
    void rebuildEditor();

    QWidget* m_window;
    QGridLayout* m_layout;
    RT22BlocksSettings* m_editor = nullptr;
    // The editor keeps its blocks while the form is refilled.
    bool m_keepBlocks = false;
};
