/*
 * Classifies the key-list path the operator chose and turns the result into a production log line.
 */
#include "testkeylist.h"

#include <QFileInfo>

namespace TestKeyList {

State stateOf(const QString& path) {
    if (path.isEmpty())
        return State::NotChosen;
    // Only a path QFileInfo reports as a file counts as found, so a directory counts as missing.
    return QFileInfo(path).isFile() ? State::Found : State::Missing;
}

QString logLine(State state) {
    switch (state) {
    case State::NotChosen:
        return QStringLiteral("Warning: empty file with key info!\n");
    case State::Found:
        return QStringLiteral("Info: file with keys is found\n");
    case State::Missing:
        break;
    }
    return QStringLiteral("Warning: invalid path to file with key info!\n");
}

QString accept(const QString& answer, QString* storedPath) {
    const State state = stateOf(answer);
    *storedPath = state == State::Missing ? QString() : answer;
    return logLine(state);
}

} // namespace TestKeyList
