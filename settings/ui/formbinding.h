#pragma once

#include "namedwidgets.h"

#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>

class FormPart;
class QWidget;

// Moves values between the settings form and the settings store: one table of
// (widget, row, rule) plus the few rules that do not fit a table row.
class FormBinding : public QObject {
    Q_OBJECT
public:
    enum class Rule : uint8_t {
        Data,       // combo item data <-> the whole row (little-endian, signed for 0x037)
        Bits,       // check box, spin box, checkable group or combo data <-> bits of byte 0
        Text,       // line edit <-> NUL-terminated UTF-8 text that must fit the row
        PortText,   // spin box <-> decimal text
        Flag,       // check box <-> 1 or 0 (shown checked only for 1)
        Value,      // spin box <-> the whole row
        Hundredths, // double spin box <-> value x 100
        Fifths,     // spin box <-> value / 5
    };
    // Which models a row belongs to. SimpleModbus rows are shown for every
    // model but written back only for models without the extended Modbus.
    enum class Models : uint8_t { All, ExtendedModbus, PollingBlocks, SimpleModbus };

    struct Row {
        const char* widget;
        uint16_t id;
        Rule rule;
        uint8_t shift;
        uint8_t width;
        Models models;
    };
    static const QList<Row>& rows();

    explicit FormBinding(QWidget* root, QObject* parent = nullptr);

    // Parts with their own layout, called after the table rows, for the
    // models given as for a table row.
    void addPart(FormPart* part, Models models = Models::All) { m_parts.append({part, models}); }
    // Whether rows of these models are filled (writing false) or stored
    // (writing true) for the current model.
    static bool appliesTo(Models models, bool writing);

    // Store -> form. Nothing is written back while the form is being filled.
    void toForm();
    // Form -> store; does nothing while the form is being filled.
    void toStore();
    bool isShown() const { return m_shown; }
    // Refills the combo boxes' value lists for the model, then shows the store again.
    void refillValueLists(uint8_t model);
    // Runs toStore() on every change of a widget of the pages.
    void connectEditors(QWidget* pages);
    // The same for one widget (an editor built into a page later).
    void connectEditor(QWidget* widget);
    // Runs before the form is filled or stored: parts built on first use are
    // built there, so that they take part as if they had always been there.
    void setBeforeUse(std::function<void()> hook) { m_beforeUse = std::move(hook); }

    // The slave address as the device takes it: "007" is 0, above 255 is 255.
    static QString normalisedSlaveId(const QString& text);
    static void storeText(uint16_t id, const QString& text);
    static void storeDns(uint16_t id, int offset, const QString& text);

private:
    QWidget* widget(const char* name);
    void storeRow(const Row& row);
    void loadRow(const Row& row);
    void storeSpecial();
    void loadSpecial();
    void applyEnabling();

    QWidget* m_root;
    NamedWidgets m_widgets;
    struct Part {
        FormPart* part;
        Models models;
    };
    QList<Part> m_parts;
    std::function<void()> m_beforeUse;
    // False until the form first shows the store: nothing is written back
    // from widgets that have not been filled yet.
    bool m_shown = false;
};
