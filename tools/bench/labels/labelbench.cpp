// Times composing each label kind at 600 dpi, as the production run does
// before every print job, and prints the median time per label.
#include "labelprinter.h"
#include "orvoresources.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Nine timed batches per label kind; medianMs returns the middle one of their per-label averages.
constexpr int kRuns = 9;
// Each batch composes this many labels, so one clock reading covers ten composes and the result is
// divided back to a single label.
constexpr int kLabelsPerRun = 10;

// Runs kRuns batches, each timed from before its first compose to after its tenth, and stores
// batch time divided by kLabelsPerRun. For example, a 52 ms batch becomes 5.2 ms per label. The
// nine averages are sorted and index 4 is returned. An empty image is reported on stderr but still
// counted in the time.
double medianMs(const std::function<QImage()>& compose) {
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        for (int i = 0; i < kLabelsPerRun; ++i)
            if (compose().isNull())
                std::fprintf(stderr, "a label came out empty\n");
        const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
        runs.push_back(spent.count() / kLabelsPerRun);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QGuiApplication app(argc, argv);
    OrvoResources::registerLabelFont();

    // 31 by 31 mm with no margins. The third field, which the print benchmark fills with the
    // queue's printer name, is left empty because labels are only composed here.
    const PrintSettings page{QSizeF(31, 31), QMarginsF(), QString()};
    LabelPrinter russian(page);
    LabelPrinter english(page);
    // The two printers differ only in this switch, so the Russian and English front labels are
    // timed on the same page.
    english.setEnglish(true);
    const QString imei = QStringLiteral("351234567890123");
    const QString devinfo = QStringLiteral("DevEui=3420820342075784\r\nAppEui=EFCAEAEFCBADDCFE\r\n"
                                           "AptWpe=4W46G8H61V3H0K1967D0H3B2Y8F55H14\r\n");
    const int dpi = LabelPrinter::kLabelDpi;

    struct Kind {
        const char* name;
        std::function<QImage()> compose;
    };
    // The lambdas hold references to the printers and strings above, which all live until main
    // returns.
    const Kind kinds[] = {
        {"front, TM-40 rev.3 (61)", [&] { return russian.composeFrontLabel(imei, dpi, 61); }},
        {"front, TM-70 export with QR (35)",
         [&] { return english.composeFrontLabel(imei, dpi, 35); }},
        {"device information (32)",
         [&] {
             return russian.composeDevinfoLabel(devinfo, dpi, 32, QStringLiteral("TM-40 1.2.3"));
         }},
        {"water meter device information",
         [&] {
             return russian.composeWtrDevinfoLabel(QStringLiteral("SN=12345678\nIMEI=") + imei, dpi,
                                                   QStringLiteral("WTR 2.0.1"),
                                                   QStringLiteral("17.03.2026"));
         }},
    };
    std::printf("%-34s %12s\n", "label (600 dpi)", "ms / label");
    for (const Kind& kind : kinds)
        std::printf("%-34s %12.2f\n", kind.name, medianMs(kind.compose));
    return 0;
}
