// orvo-configurator: the configurator's entry point.
#include "mainwindow.h"
#include "orvoresources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLoggingCategory>
#include <QPalette>
#include <QStyleFactory>

Q_DECLARE_LOGGING_CATEGORY(lcFrame)

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    OrvoResources::initialise();
    qCDebug(lcFrame) << "styles:" << QStyleFactory::keys();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QPalette());

    // The label font is only registered; labels select it by family.
    qCDebug(lcFrame) << "readed font:" << OrvoResources::registerLabelFont();

    // The production line's page stays out of a service engineer's way: the
    // assembly line's shortcut starts the program with --production.
    QCommandLineParser options;
    const QCommandLineOption production(
        QStringLiteral("production"),
        QStringLiteral("Show the production page: self-test, labels and the device registry."));
    options.addOption(production);
    options.addHelpOption();
    options.process(app);

    auto* window = new MainWindow;
    window->setProductionMode(options.isSet(production));
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
}
