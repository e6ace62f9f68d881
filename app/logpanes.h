#pragma once

#include <QList>
#include <QString>

class QPlainTextEdit;

// The panes that show the device's own debug text.
class LogPanes {
public:
    void add(QPlainTextEdit* pane) { m_panes.append(pane); }
    // Appends as the device sent it, less the first carriage return; no line
    // feed of our own.
    void append(QString text);

private:
    QList<QPlainTextEdit*> m_panes;
};
