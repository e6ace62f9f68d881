// Times printing each label kind for real: from the print call to the PDF
// being complete, through Qt's print support and a private print scheduler
// whose queue writes every job into a PDF file. Prints the median of the runs
// and, apart, how much of it the print call itself took (composing the label
// and handing the job over).
#include "benchstats.h"
#include "cupsfixture.h"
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

constexpr int kRuns = 9;
// A bound only, so that a broken queue cannot hang the run.
constexpr int kJobMs = 60000;

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QGuiApplication app(argc, argv);
    OrvoResources::registerLabelFont();

    CupsFixture cups;
    if (!cups.start()) {
        std::fprintf(stderr, "no print scheduler: %s\n", qPrintable(cups.errorString()));
        return 1;
    }

    const QString imei = QStringLiteral("351234567890123");
    const QString devinfo = QStringLiteral("DevEui=3420820342075784\r\nAppEui=EFCAEAEFCBADDCFE\r\n"
                                           "AppKey=5A17C3E90B4D6F2817E4A9C0D3B65F12\r\n");
    const QString water = QStringLiteral("IMEI=%1\nICCID=89701010050602841827\nIP=10.20.30.40\n"
                                         "port=1883\ntopic=orvo/wtr/00412\nlogin=wtr00412\n"
                                         "password=Kx7-pq2")
                              .arg(imei);
    const int dpi = LabelPrinter::kLabelDpi;
    const PrintSettings square{QSizeF(31, 31), QMarginsF(), cups.printerName()};
    const PrintSettings wide{QSizeF(29, 20), QMarginsF(), cups.printerName()};

    struct Kind {
        const char* name;
        PrintSettings settings;
        std::function<bool(LabelPrinter&)> print;
    };
    const Kind kinds[] = {
        {"front, TM-70 export with QR (35)", square,
         [&](LabelPrinter& p) { return p.printFrontLabel(imei, dpi, 35); }},
        {"device information (32)", square,
         [&](LabelPrinter& p) {
             return p.printDevinfoLabel(devinfo, dpi, 32, QStringLiteral("TM-40 1.2.3"));
         }},
        {"water meter device information", wide,
         [&](LabelPrinter& p) {
             return p.printWtrDevinfoLabel(water, dpi, QStringLiteral("WTR 2.0.1"),
                                           QStringLiteral("17.03.2026"));
         }},
    };

    // One job first: loading the print support and its first look at the
    // scheduler's queues happen once per process.
    {
        LabelPrinter printer(square);
        if (!kinds[0].print(printer) || cups.waitForPdfs(1, kJobMs).size() != 1) {
            std::fprintf(stderr, "the first job failed: %s\n%s\n",
                         qPrintable(printer.errorString()), qPrintable(cups.logTail()));
            return 1;
        }
    }

    std::printf("%-34s %14s %14s\n", "label (600 dpi)", "call, ms", "to PDF, ms");
    for (const Kind& kind : kinds) {
        std::vector<double> calls;
        std::vector<double> totals;
        for (int run = 0; run < kRuns; ++run) {
            LabelPrinter printer(kind.settings);
            printer.setEnglish(true);
            const auto start = Clock::now();
            if (!kind.print(printer)) {
                std::fprintf(stderr, "%s: %s\n", kind.name, qPrintable(printer.errorString()));
                return 1;
            }
            calls.push_back(msSince(start));
            if (cups.waitForPdfs(1, kJobMs).size() != 1) {
                std::fprintf(stderr, "%s: no PDF\n%s\n", kind.name, qPrintable(cups.logTail()));
                return 1;
            }
            totals.push_back(msSince(start));
        }
        std::printf("%-34s %14.1f %14.1f\n", kind.name, median(calls), median(totals));
    }
    return 0;
}
