/*
 * Copies each piece of device debug text to the end of every registered pane.
 */
#include "logpanes.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void LogPanes::append(QString text) {
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        text.remove(cr, 1);
    for (QPlainTextEdit* pane : m_panes) {
        pane->moveCursor(QTextCursor::End);
        pane->insertPlainText(text);
        // Moving the cursor to the end again keeps each pane scrolled to the newest text.
        pane->moveCursor(QTextCursor::End);
    }
}
