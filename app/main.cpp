// orvo-configurator: the configurator's entry point.
#include "mainwindow.h"
#include "orvoresources.h"

#include <QApplication>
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

    auto* window = new MainWindow;
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
}
