#pragma once

#include <QString>

// The file of registration keys the operator picks for the production run.
namespace TestKeyList {

enum class State { NotChosen, Found, Missing };

State stateOf(const QString& path);
// The line for the production log pane.
QString logLine(State state);
// Takes the file dialog's answer: `storedPath` keeps it, or is cleared when the
// file is not there. Returns the log line.
QString accept(const QString& answer, QString* storedPath);

} // namespace TestKeyList
