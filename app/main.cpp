// orvo-configurator: the configurator's entry point.
#include "connectionpanel.h"
#include "frametimings.h"
#include "mainwindow.h"
#include "orvoresources.h"
#include "terminationsignals.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLoggingCategory>
#include <QPalette>
#include <QStyleFactory>

#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcFrame)

namespace {

// --help and --version answer on a terminal without a display too: they are
// handled before the window system is set up.
bool asksOnlyForText(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationVersion(QLatin1String(kProgramVersion));

    // The production line's page stays out of a service engineer's way: the
    // assembly line's shortcut starts the program with --production.
    QCommandLineParser options;
    const QCommandLineOption production(
        QStringLiteral("production"),
        QStringLiteral("Show the production page: self-test, labels and the device registry."));
    options.addOption(production);
    // A desktop shortcut or a script may name the device's port: the window
    // waits for it and connects.
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Choose this serial port and connect to it as soon as it is there."),
        QStringLiteral("path"));
    options.addOption(port);
    options.setApplicationDescription(
        QStringLiteral("Sets up NB-IoT telemetry devices over a USB serial port."));
    options.addHelpOption();
    options.addVersionOption();
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication text(argc, argv);
        options.process(text);
    }

    QApplication app(argc, argv);
    options.process(app);
    if (!TerminationSignals::install(&app))
        qCWarning(lcFrame)
            << "stop signals are not caught: a killed program leaves its port locked";
    // The installed desktop entry and icon carry the program's id.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVO_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(ORVO_APP_ID)));
    OrvoResources::initialise();
    qCDebug(lcFrame) << "styles:" << QStyleFactory::keys();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QPalette());

    // The label font is only registered; labels select it by family.
    qCDebug(lcFrame) << "readed font:" << OrvoResources::registerLabelFont();

    auto* window = new MainWindow;
    window->setProductionMode(options.isSet(production));
    if (options.isSet(port))
        ConnectionPanel::of(*window)->connectOnPort(options.value(port));
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
}
