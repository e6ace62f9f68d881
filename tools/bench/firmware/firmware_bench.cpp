// Firmware transfer benchmark: a 256 KiB image sent through DeviceExchanger to
// orvo-devsim's boot loader on a pseudo-terminal paced like a real line,
//  1. a water meter at 9600 baud: an 80-byte piece, then 256-byte pieces, each
//     echoed and answered by a progress frame that asks for the next;
//  2. a TM-40 at 115200 baud: the image in one write.
// The time from the first byte written to the "done" frame is set against
// the wire time of the bytes that have to cross the line one after another:
// the image and the progress frames that gate it (10 bits per byte; the echo
// travels alongside the image on the other wire).
//
//   orvo-firmware-bench [--size BYTES] [--only wtr|tm40]
#include "deviceexchanger.h"
#include "settingstable.h"
#include "simulatedbootloader.h"
#include "simulatedfirmware.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 kProgressFrameBytes = 15; // 6 bytes of frame around 9 of payload
constexpr int kTransferTimeoutMs = 15 * 60 * 1000;

QString devsimPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../devsim/orvo-devsim");
}

struct Case {
    const char* name;
    uint8_t model;
    int baud;
    bool inPieces;
};

// Progress frames on the critical path: one per piece for the water meter
// (each asks for the next, the last reports done), only the final one for a
// whole image.
qint64 gatingFrames(qint64 size, bool inPieces) {
    if (!inPieces)
        return 1;
    const qint64 first = SimulatedBootloader::kFirstPiece;
    if (size <= first)
        return 1;
    return 1 + (size - first + SimulatedBootloader::kPiece - 1) / SimulatedBootloader::kPiece;
}

// Seconds from the first image byte to the done frame; negative on failure.
double timedTransfer(const Case& c, const QString& imagePath) {
    QProcess sim;
    sim.setProgram(devsimPath());
    sim.setArguments({QStringLiteral("--model"), QString::number(c.model), QStringLiteral("--baud"),
                      QString::number(c.baud), QStringLiteral("--bootloader")});
    sim.start();
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::printf("%s: cannot start %s\n", c.name, qPrintable(devsimPath()));
        return -1;
    }
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();

    currentDeviceType = c.model;
    DeviceExchanger link;
    link.SetFirmwareFilename(imagePath);
    QElapsedTimer clock;
    double seconds = -1;
    QEventLoop loop;
    QObject::connect(&link, &DeviceExchanger::firmwareTransferStarted, &loop,
                     [&] { clock.start(); });
    QObject::connect(&link, &DeviceExchanger::FWUpdPercent, &loop, [&](int percent) {
        if (percent == 100) {
            seconds = clock.nsecsElapsed() / 1e9;
            loop.quit();
        } else if (percent < -1) {
            loop.quit();
        }
    });
    QObject::connect(&link, &DeviceExchanger::firmwareUpdateInterrupted, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTransferTimeoutMs, &loop, &QEventLoop::quit);
    if (link.SearchDevice(c.model == 36 ? port : QString()))
        loop.exec();
    sim.terminate();
    sim.waitForFinished(5000);
    return seconds;
}

} // namespace

int main(int argc, char* argv[]) {
    // A private runtime folder: the simulator's port is seen by this run only.
    QTemporaryDir runtime;
    ::setenv("XDG_RUNTIME_DIR", qPrintable(runtime.path()), 1);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    QCommandLineParser parser;
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Image size."),
                                        QStringLiteral("bytes"), QStringLiteral("262144"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Run one transfer: wtr or tm40."),
                                        QStringLiteral("which"));
    parser.addHelpOption();
    parser.addOptions({sizeOption, onlyOption});
    parser.process(app);
    const qint64 size = parser.value(sizeOption).toLongLong();
    const QString only = parser.value(onlyOption);

    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("bench.obf"));
    QFile file(imagePath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(SimulatedFirmware::makeImage(size, 1)) != size) {
        std::printf("cannot write the image\n");
        return 1;
    }
    file.close();

    const Case cases[] = {{"wtr", 36, 9600, true}, {"tm40", 32, 115200, false}};
    std::printf("firmware transfer of %lld bytes, against the wire time of the image and the "
                "progress frames that gate it:\n",
                size);
    std::fflush(stdout);
    int failures = 0;
    for (const Case& c : cases) {
        if (!only.isEmpty() && only != QLatin1String(c.name))
            continue;
        const qint64 bytes = size + gatingFrames(size, c.inPieces) * kProgressFrameBytes;
        const double wire = double(bytes) * 10.0 / c.baud;
        const double got = timedTransfer(c, imagePath);
        if (got < 0) {
            std::printf("  %-5s at %6d baud: transfer did not finish\n", c.name, c.baud);
            ++failures;
            continue;
        }
        std::printf("  %-5s at %6d baud: %8.2f s measured, %8.2f s wire time (%lld bytes), "
                    "%+.2f %%\n",
                    c.name, c.baud, got, wire, bytes, (got / wire - 1.0) * 100.0);
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}
