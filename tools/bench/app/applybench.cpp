// "Apply settings" with its safeguards against Apply alone, on a simulated
// TM-40 whose answers are paced like a 115200 baud line:
//   - Apply alone: the write-all sent as the window always sent it, until the
//     device says it took it;
//   - Apply with snapshot and verify: the Apply button (its question answered
//     at once), the device's settings kept as a snapshot file, the write-all,
//     and the settings read back and compared, until they are verified.
// The two alternate round by round; medians of the rounds and their ratio.
#include "applyflow.h"
#include "benchstats.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "privatefolders.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr uint8_t kTm40 = 32;
constexpr int kBaud = 115200;
constexpr int kRounds = 9;
// A bound only, so that a broken link cannot hang the run.
constexpr int kWaitMs = 60000;

// Runs the event loop until `signal` of `sender` fires; false on time-out.
template <typename Sender, typename Signal> bool waitFor(const Sender* sender, Signal signal) {
    QEventLoop loop;
    QTimer::singleShot(kWaitMs, &loop, [&loop] { loop.exit(1); });
    QObject::connect(sender, signal, &loop, [&loop] { loop.exit(0); });
    return loop.exec() == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Simulated ports, snapshots and the program's settings stay private.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    usePrivateFolders(home);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "orvo.*.debug=false");
    QApplication app(argc, argv);
    MessagePresenter::recordOnly(true, QMessageBox::Yes);

    SimulatorOptions options;
    options.model = kTm40;
    options.baud = kBaud;
    DeviceSimulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    FrameTimings timings;
    timings.statePollMs = 3600 * 1000; // no state reads in between
    MainWindow window(nullptr, timings);
    Ui::MainWindow& form = *window.form();
    DeviceExchanger* link = window.exchanger();
    form.ConnectToDeviceBtn->click();
    if (!waitFor(link, &DeviceExchanger::DeviceConnected)) {
        std::fprintf(stderr, "no connection to the simulated device\n");
        return 1;
    }
    form.DownloadSettingsBtn->click();
    if (!waitFor(link, &DeviceExchanger::SettingsLoaded)) {
        std::fprintf(stderr, "the settings were not read\n");
        return 1;
    }

    std::vector<double> alone;
    std::vector<double> guarded;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        emit window.saveSettings();
        if (!waitFor(link, &DeviceExchanger::SettingsWritten))
            return 1;
        const double a = t.nsecsElapsed() / 1e6;

        t.restart();
        form.ApplySettingsBtn->click();
        // The read-back ends with this signal; the window compares first.
        if (!waitFor(link, &DeviceExchanger::SettingsLoaded) ||
            window.applyFlow().status() != ApplyFlow::Status::Verified) {
            std::fprintf(stderr, "Apply was not verified\n");
            return 1;
        }
        const double g = t.nsecsElapsed() / 1e6;
        alone.push_back(a);
        guarded.push_back(g);
        ratios.push_back(g / a);
    }
    std::printf("Apply settings on a TM-40 at %d baud (median of %d alternating rounds):\n", kBaud,
                kRounds);
    std::printf("  Apply alone (write-all until taken)       : %8.1f ms\n", median(alone));
    std::printf("  Apply with snapshot and read-back verify  : %8.1f ms\n", median(guarded));
    std::printf("  ratio                                     : %8.2f x (median of the rounds')\n",
                median(ratios));
    return 0;
}
