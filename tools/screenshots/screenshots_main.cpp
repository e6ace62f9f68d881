// orvo-screenshots: starts the real window (offscreen unless told otherwise),
// applies a model, optionally connects it to a simulated device and waits for
// its first state, then writes a PNG of each page. With --size the window is
// given that size and each page is checked to fit it.
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "mainwindow.h"
#include "pagefit.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    // This has to happen before QApplication is built. It runs without a display unless the caller
    // picked a platform.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A private runtime folder: the window finds only our simulated device.
    QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/orvo-shots-XXXXXX";
    // mkdtemp fills in the XXXXXX inside the writable buffer. If it fails, XDG_RUNTIME_DIR is left
    // unchanged.
    if (::mkdtemp(runtime.data()))
        ::setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    QApplication app(argc, argv);
    // Fusion looks the same on every platform, so shots from different machines match.
    QApplication::setStyle(QStringLiteral("Fusion"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Model code."),
                                   QStringLiteral("code"), QStringLiteral("32"));
    const QCommandLineOption connectSim(QStringLiteral("connect"),
                                        QStringLiteral("Connect to a simulated device first."));
    const QCommandLineOption english(QStringLiteral("english"), QStringLiteral("English texts."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Output folder."),
                                 QStringLiteral("dir"), QStringLiteral("screenshots"));
    const QCommandLineOption production(QStringLiteral("production"),
                                        QStringLiteral("Show the production page's button."));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size to check each page against."),
                                  QStringLiteral("WxH"));
    parser.addOptions({model, connectSim, english, out, production, size});
    parser.process(app);
    QSize windowSize;
    if (parser.isSet(size)) {
        // "1366x700" splits into two parts. Any other form, or a zero or negative side, leaves the
        // size empty and exits with 2.
        const QStringList parts = parser.value(size).split(QLatin1Char('x'));
        if (parts.size() == 2)
            windowSize = QSize(parts[0].toInt(), parts[1].toInt());
        if (windowSize.isEmpty()) {
            std::fprintf(stderr, "--size wants WxH, e.g. 1366x700\n");
            return 2;
        }
    }

    const auto code = static_cast<uint8_t>(parser.value(model).toUInt());
    MainWindow window;
    window.setProductionMode(parser.isSet(production));
    window.show();
    Ui::MainWindow& form = *window.form();
    // Index 1 of the language list is the English one that --english asks for.
    if (parser.isSet(english))
        form.AppLanguage->setCurrentIndex(1);
    // Looks the model code up in the item data. An unknown code leaves the combo box as it was.
    const int index = form.DeviceModel->findData(int(code));
    if (index >= 0)
        form.DeviceModel->setCurrentIndex(index);

    SimulatorOptions options;
    options.model = code;
    // The simulator is always built but is started only with --connect.
    DeviceSimulator simulator(options);
    if (parser.isSet(connectSim)) {
        if (!simulator.start()) {
            std::fprintf(stderr, "%s\n", qPrintable(simulator.errorString()));
            return 1;
        }
        // Refreshes the port list so that the simulator's path exists as an entry before it is
        // selected.
        window.updateComPorts();
        form.deviceCom->setCurrentText(simulator.portPath());
        bool stateShown = false;
        // The handler is connected before the click so that the first StateLoaded cannot be
        // missed.
        QObject::connect(window.exchanger(), &DeviceExchanger::StateLoaded,
                         [&] { stateShown = true; });
        form.ConnectToDeviceBtn->click();
        QElapsedTimer t;
        t.start();
        // Runs the event loop in 20 ms slices for up to 10 s, because main's own exec loop is
        // never entered.
        while (!stateShown && t.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!stateShown) {
            std::fprintf(stderr, "no state from the simulated device\n");
            return 1;
        }
    }
    // The resize happens after connecting, and the following processEvents lets the new size be
    // laid out before any grab.
    if (windowSize.isValid())
        PageFit::forceSize(window, windowSize);
    QApplication::processEvents();

    int pagesOverflowing = 0;
    const QString dir = parser.value(out);
    QDir().mkpath(dir);
    // Each tab is made current and events are processed so that it is laid out and painted before
    // the grab. Files are named like screenshots/model32-page0-<objectName>.png.
    for (int page = 0; page < form.tabWidget->count(); ++page) {
        form.tabWidget->setCurrentIndex(page);
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/model%2-page%3-%4.png")
                                 .arg(dir)
                                 .arg(code)
                                 .arg(page)
                                 .arg(form.tabWidget->widget(page)->objectName());
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        // The fit check runs only when --size gave a size. Without it every page counts as
        // fitting.
        const QString overflow =
            windowSize.isValid() ? PageFit::overflow(form.leftPanel, form.tabWidget->widget(page))
                                 : QString();
        if (overflow.isEmpty()) {
            std::printf("%s\n", qPrintable(file));
        } else {
            ++pagesOverflowing;
            std::printf("%s: DOES NOT FIT: %s\n", qPrintable(file), qPrintable(overflow));
        }
    }
    // Exit codes: 0 when every page fits, 3 when any page overflows, 1 on a failure, 2 for a bad
    // --size.
    return pagesOverflowing == 0 ? 0 : 3;
}
