#include "namedwidgets.h"

QWidget* NamedWidgets::get(const char* name) {
    const auto it = m_found.constFind(name);
    if (it != m_found.constEnd())
        return *it;
    QWidget* w = find(QLatin1String(name));
    m_found.insert(name, w);
    return w;
}

QWidget* NamedWidgets::find(const QString& name) {
    if (!m_indexed) {
        m_indexed = true;
        for (QWidget* w : m_root->findChildren<QWidget*>()) {
            const QString n = w->objectName();
            if (n.isEmpty())
                continue;
            if (m_index.contains(n))
                m_repeated.insert(n);
            else
                m_index.insert(n, w);
        }
    }
    // A name given twice, a widget made or deleted since the walk: the
    // search by name decides, as it always did.
    QWidget* indexed = m_index.value(name);
    if (indexed && !m_repeated.contains(name))
        return indexed;
    return m_root->findChild<QWidget*>(name);
}
