// Widgets found by name in one walk of the window: the same widget a search
// by name finds, also for a name given twice, a widget made after the walk
// and one deleted since.
#include "namedwidgets.h"
#include "testenvironment.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

class TestNamedWidgets : public QObject {
    Q_OBJECT
private slots:
    void findsWhatASearchByNameFinds() {
        QWidget root;
        auto* panel = new QWidget(&root);
        auto* deep = new QLabel(panel);
        deep->setObjectName(QStringLiteral("twice"));
        auto* shallow = new QLabel(&root); // a search by name looks at root's own children first
        shallow->setObjectName(QStringLiteral("twice"));
        auto* once = new QLabel(panel);
        once->setObjectName(QStringLiteral("once"));
        auto* gone = new QLabel(panel);
        gone->setObjectName(QStringLiteral("gone"));

        NamedWidgets widgets(&root);
        QCOMPARE(widgets.get("once"), once); // the first lookup walks the tree
        QCOMPARE(widgets.get("twice"), shallow);
        QCOMPARE(widgets.get<QLabel>("once"), once);
        delete gone;
        QCOMPARE(widgets.get("gone"), nullptr);
        auto* later = new QLabel(panel);
        later->setObjectName(QStringLiteral("later"));
        QCOMPARE(widgets.get("later"), later);
        QCOMPARE(widgets.get("none"), nullptr);
    }
};

ORVO_WIDGET_TEST_MAIN(TestNamedWidgets)
#include "tst_namedwidgets.moc"
