#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

// Widgets of a window looked up by their object names and kept once found.
// The first lookup lists every named widget of the window in one walk of its
// tree: a search per name walks the whole window again for each name, which
// made most of the cost of filling the form at start.
class NamedWidgets {
public:
    explicit NamedWidgets(QWidget* root) : m_root(root) {}

    // The widget root->findChild<QWidget*>(name) finds; nullptr if none.
    QWidget* get(const char* name);
    template <typename T> T* get(const char* name) { return qobject_cast<T*>(get(name)); }

private:
    QWidget* find(const QString& name);

    QWidget* m_root;
    QHash<QByteArray, QWidget*> m_found;
    QHash<QString, QPointer<QWidget>> m_index;
    QSet<QString> m_repeated;
    bool m_indexed = false;
};
