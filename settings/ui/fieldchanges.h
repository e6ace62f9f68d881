#pragma once

#include "settingsdiff.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class QWidget;

// One field of the settings form whose value differs, in the form's own
// words: the group and label the user sees, and the value as the control
// shows it.
struct FieldChange {
    QString field;  // e.g. "MQTT › Server address"
    QString before; // e.g. "mqtt.example.net"
    QString after;
};

// Turns changed setting records into the settings form's fields: a record
// bound to several controls (bits of one byte, two DNS servers) gives one
// entry per control whose part changed; records edited by a form part (inputs,
// schedules, polling lists) are named by the part's group.
class FieldChanges {
    Q_DECLARE_TR_FUNCTIONS(FieldChanges)
public:
    explicit FieldChanges(QWidget* form) : m_form(form) {}

    QList<FieldChange> describe(const QList<SettingsDiff::Change>& changes) const;

    // "Group › Label" for a control of the form.
    QString fieldName(QWidget* control) const;

private:
    void describeBoundRows(const SettingsDiff::Change& change, QList<FieldChange>* out) const;
    bool describeSpecial(const SettingsDiff::Change& change, QList<FieldChange>* out) const;
    void describePart(const SettingsDiff::Change& change, QList<FieldChange>* out) const;
    QWidget* control(const char* name) const;

    QWidget* m_form;
};
