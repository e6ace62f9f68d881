// The window on a laptop screen: every page of every model, in both
// languages and with each schedule type shown, fits a maximised window on a
// 1366 x 768 screen (1366 x 700 once the title bar and a panel are taken):
// nothing is cut and nothing scrolls sideways.
#include "mainwindow.h"
#include "pagefit.h"
#include "scheduleeditor.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

const QSize kLaptop(1366, 700);

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Every page against the left panel; the failures name the page.
QStringList overflowingPages(Ui::MainWindow& form) {
    QStringList failures;
    for (int page = 0; page < form.tabWidget->count(); ++page) {
        form.tabWidget->setCurrentIndex(page);
        settle();
        const QString overflow = PageFit::overflow(form.leftPanel, form.tabWidget->widget(page));
        if (!overflow.isEmpty())
            failures << form.tabWidget->widget(page)->objectName() + QStringLiteral(": ") +
                            overflow;
    }
    return failures;
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void everyPageFitsALaptop_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("english");
        for (int model : {32, 61, 34, 62, 33, 56, 63, 35, 64, 29, 36})
            for (bool english : {false, true})
                QTest::addRow("%d %s", model, english ? "en" : "ru") << model << english;
    }
    void everyPageFitsALaptop() {
        QFETCH(int, model);
        QFETCH(bool, english);
        MainWindow window;
        window.setProductionMode(true);
        window.show();
        Ui::MainWindow& form = *window.form();
        if (english)
            form.AppLanguage->setCurrentIndex(1);
        const int index = form.DeviceModel->findData(model);
        QVERIFY(index >= 0);
        form.DeviceModel->setCurrentIndex(index);
        PageFit::forceSize(window, kLaptop);
        settle();

        const QStringList failures = overflowingPages(form);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

        // Each schedule type has its own panel, the monthly one the widest.
        ServerScheduleUi& tx = window.scheduleEditors().transmission();
        ServerScheduleUi& col = window.scheduleEditors().collection();
        form.tabWidget->setCurrentWidget(form.SettingsTab);
        settle();
        // The settings use the width: their two columns stand side by side.
        QCOMPARE(form.settingsColumnsLayout->direction(), QBoxLayout::LeftToRight);
        const QList<QPair<int, QWidget * ServerScheduleUi::*>> types{
            {1, &ServerScheduleUi::hourlyPanel},
            {2, &ServerScheduleUi::dailyPanel},
            {3, &ServerScheduleUi::monthlyPanel},
            {4, &ServerScheduleUi::weeklyPanel}};
        for (const auto& [type, panel] : types) {
            for (ServerScheduleUi* editor : {&tx, &col})
                editor->type->setCurrentIndex(editor->type->findData(type));
            window.ChangeBackendSettings();
            settle();
            QVERIFY(!(tx.*panel)->isHidden() && !(col.*panel)->isHidden());
            const QString overflow = PageFit::overflow(form.leftPanel, form.SettingsTab);
            QVERIFY2(overflow.isEmpty(),
                     qPrintable(QStringLiteral("schedule type %1: %2").arg(type).arg(overflow)));
            QCOMPARE(form.settingsColumnsLayout->direction(), QBoxLayout::LeftToRight);
        }
    }

    // The settings columns stand side by side where they fit and one under
    // the other where they do not; a short window scrolls up and down, also
    // to the control Tab moves to.
    void narrowAndShortWindows() {
        MainWindow window;
        window.show();
        Ui::MainWindow& form = *window.form();
        form.DeviceModel->setCurrentIndex(form.DeviceModel->findData(33));
        form.tabWidget->setCurrentWidget(form.SettingsTab);
        const auto columnsSideBySide = [&] {
            settle();
            return form.settingsLeftColumn->geometry().top() ==
                   form.settingsRightColumn->geometry().top();
        };

        PageFit::forceSize(window, kLaptop);
        QVERIFY(columnsSideBySide());
        PageFit::forceSize(window, QSize(1100, 700));
        QVERIFY(!columnsSideBySide());
        QVERIFY(form.settingsRightColumn->geometry().top() >
                form.settingsLeftColumn->geometry().bottom());
        PageFit::forceSize(window, kLaptop);
        QVERIFY(columnsSideBySide());

        PageFit::forceSize(window, QSize(1366, 480));
        const QStringList failures = overflowingPages(form);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(form.leftPanelScrollArea->verticalScrollBar()->isVisible());

        // Tab goes round the window's controls and back, never stops on a
        // scroll area, and the panel scrolls to show the control that has the
        // focus (its last one, About, is below the panel's fold).
        const auto aboutShown = [&] {
            const QRect at(form.aboutButton->mapTo(form.leftPanelScrollArea->viewport(), QPoint()),
                           form.aboutButton->size());
            return form.leftPanelScrollArea->viewport()->rect().contains(at);
        };
        QVERIFY(!aboutShown());
        form.DeviceInfoBtn->setFocus();
        QStringList stops;
        bool aboutShownWithFocus = false;
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            stops << focus->objectName();
            QVERIFY2(!qobject_cast<QScrollArea*>(focus), qPrintable(stops.join(' ')));
            if (focus == form.aboutButton)
                aboutShownWithFocus = aboutShown();
        } while (QApplication::focusWidget() != form.DeviceInfoBtn && stops.size() < 300);
        QCOMPARE(QApplication::focusWidget(), form.DeviceInfoBtn);
        QVERIFY2(stops.contains(form.aboutButton->objectName()), qPrintable(stops.join(' ')));
        QVERIFY(aboutShownWithFocus);
    }
};

ORVO_WIDGET_TEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
