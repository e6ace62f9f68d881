// Times one device on the production line for real: the window connected to a
// simulated TM-40 through its Connect button, then "Print label" pressed, until
// the fourth PDF (three front labels and the information label) is complete on
// a private print scheduler's queue. Prints the median of the runs and, apart,
// how long the button's handler itself ran (composing the four labels, handing
// the jobs over and writing the registry line).
#include "benchstats.h"
#include "cupsfixture.h"
#include "devicesimulator.h"
#include "exchangerequest.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "orvoresources.h"
#include "privatefolders.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t kTm40 = 32;
constexpr int kRuns = 9;
constexpr int kLabelsPerDevice = 4;
// Bounds only, so that a broken queue or link cannot hang the run.
constexpr int kJobsMs = 120000;
constexpr int kConnectMs = 20000;
constexpr int kSettleMs = 500;

// Runs the event loop until `done` holds or the time is up.
template <typename F> bool waitFor(F done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Simulated ports and the program's own files stay in a private folder.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    usePrivateFolders(home);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.debug=false\norvo.*.debug=false");
    QApplication app(argc, argv);
    OrvoResources::registerLabelFont();
    MessagePresenter::recordOnly(true, QMessageBox::Ok);

    CupsFixture cups;
    if (!cups.start()) {
        std::fprintf(stderr, "no print scheduler: %s\n", qPrintable(cups.errorString()));
        return 1;
    }

    SimulatorOptions options;
    options.model = kTm40;
    DeviceSimulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    MainWindow window;
    window.setProductionMode(true);
    window.productionSettings().printerName = cups.printerName();
    window.productionSettings().registryDir = home.path() + QStringLiteral("/registry");
    Ui::MainWindow& form = *window.form();
    form.ConnectToDeviceBtn->click();
    if (!waitFor([&] { return form.printLabelButton->isEnabled(); }, kConnectMs)) {
        std::fprintf(stderr, "the window did not read the simulated device's state\n");
        return 1;
    }

    std::vector<double> handlers;
    std::vector<double> totals;
    // The first device warms up the print support and its first look at the
    // scheduler's queues; it is not counted.
    for (int run = -1; run < kRuns; ++run) {
        // The PDF wait blocks the event loop: let the link catch up on the
        // state polls first, so the device is still connected and read.
        waitFor([] { return false; }, kSettleMs);
        if (!form.printLabelButton->isEnabled()) {
            std::fprintf(stderr, "the device was lost between two prints\n");
            return 1;
        }
        MessagePresenter::clearRecorded();
        const auto start = Clock::now();
        form.printLabelButton->click();
        const double handler = msSince(start);
        for (const auto& shown : MessagePresenter::recorded())
            if (shown.kind == MessagePresenter::Kind::Critical) {
                std::fprintf(stderr, "print refused: %s\n", qPrintable(shown.text));
                return 1;
            }
        if (cups.waitForPdfs(kLabelsPerDevice, kJobsMs).size() != kLabelsPerDevice) {
            std::fprintf(stderr, "fewer than %d PDFs\n%s\n", kLabelsPerDevice,
                         qPrintable(cups.logTail()));
            return 1;
        }
        if (run >= 0) {
            totals.push_back(msSince(start));
            handlers.push_back(handler);
        }
    }
    std::printf("one TM-40, %d labels at 600 dpi, median of %d:\n", kLabelsPerDevice, kRuns);
    std::printf("  \"Print label\" handler             %10.1f ms\n", median(handlers));
    std::printf("  \"Print label\" to the last PDF     %10.1f ms\n", median(totals));
    return 0;
}
