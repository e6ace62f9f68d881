// orvo-devsim: a simulated device on a pseudo-terminal, announced so that the
// configurator finds it like a plugged-in device.
#include "devicesimulator.h"
#include "devicetype.h"
#include "simulatedfirmware.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct ModelName {
    const char* name;
    EDeviceType code;
};
// Model names are matched after normalised(), so the spelling here only has to agree once spaces
// and dashes are dropped and letters upper-cased.
constexpr ModelName kModelNames[] = {
    {"TM-40", EDeviceType::TM40},     {"TM-40r2", EDeviceType::TM40r2},
    {"TM-50", EDeviceType::TM50},     {"TM-50r2", EDeviceType::TM50r2},
    {"TM-60", EDeviceType::TM60},     {"TM-60GSM", EDeviceType::TM60Gsm},
    {"TM-60r2", EDeviceType::TM60r2}, {"TM-70", EDeviceType::TM70},
    {"TM-70r2", EDeviceType::TM70r2}, {"TM-80", EDeviceType::TM80},
    {"TM-80r2", EDeviceType::TM80r2}, {"WTR", EDeviceType::WTR},
};

// The parameter is taken by value and edited in place: "tm-60 gsm" becomes "TM60GSM", which equals
// normalised("TM-60GSM").
QString normalised(QString name) {
    return name.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).toUpper();
}

// Accepts either a numeric code or a name. Each table entry is checked for both, and the first
// entry that matches wins. On failure *model is left as it was.
bool parseModel(const QString& text, uint8_t* model) {
    bool ok = false;
    const uint code = text.toUInt(&ok);
    for (const ModelName& m : kModelNames) {
        if ((ok && code == static_cast<uint>(m.code)) ||
            normalised(QString::fromLatin1(m.name)) == normalised(text)) {
            *model = static_cast<uint8_t>(m.code);
            return true;
        }
    }
    return false;
}

// The comparison ignores case, so "Corrupt" is accepted. On unknown text *fault is not touched and
// false is returned.
bool parseFault(const QString& text, FirmwareFault* fault) {
    const QString t = text.toLower();
    if (t == QLatin1String("none"))
        *fault = FirmwareFault::None;
    else if (t == QLatin1String("failed"))
        *fault = FirmwareFault::Failed;
    else if (t == QLatin1String("corrupt"))
        *fault = FirmwareFault::Corrupt;
    else if (t == QLatin1String("silent"))
        *fault = FirmwareFault::Silent;
    else
        return false;
    return true;
}

// True only if the file opened and every byte was written. A write-only QFile replaces any earlier
// contents, and the file is closed when f goes out of scope.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The upper limit for the --rt22 file. Shorter files pass unchanged.
constexpr int kRt22AreaSize = 1200;

// The two ends of a socket pair: [1] is written by the signal handler, and [0] is watched by a
// QSocketNotifier in the event loop.
int g_signalPipe[2] = {-1, -1};

// Does only a write(), which may be called from a signal handler. The quit itself happens later,
// when the notifier sees the byte. The result is ignored because a handler has no way to report
// it.
void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

} // namespace

// Parses and checks every option first. Bad options exit with 2. --print-code and --make-firmware
// exit early, and a failure to write or to start exits with 1. Otherwise the simulator runs until
// a signal quits the event loop.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvo-devsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated telemetry device on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption model({QStringLiteral("m"), QStringLiteral("model")},
                                   QStringLiteral("Model code or name (TM-40 ... TM-80r2, WTR)."),
                                   QStringLiteral("model"), QStringLiteral("TM-40"));
    // Read as hexadecimal through number(password, 16), so the default "1234" gives 0x1234.
    const QCommandLineOption password(QStringLiteral("password"),
                                      QStringLiteral("Water meter password, hexadecimal."),
                                      QStringLiteral("hex"), QStringLiteral("1234"));
    const QCommandLineOption latency(QStringLiteral("latency"),
                                     QStringLiteral("Delay before each answer, ms."),
                                     QStringLiteral("ms"), QStringLiteral("0"));
    // 0 leaves the line unpaced, because the wire time is then zero. At 115200 a byte counts as
    // ten bit times: 10 * 1000000 / 115200 = 86 us.
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Pace the line like a real one at this speed."),
                                  QStringLiteral("rate"), QStringLiteral("0"));
    // -1 never silences, because the simulator checks silentAfter >= 0. With 5, requests 6 and
    // later get no answer.
    const QCommandLineOption silentAfter(QStringLiteral("silent-after"),
                                         QStringLiteral("Stop answering after N requests."),
                                         QStringLiteral("N"), QStringLiteral("-1"));
    // 0 disables this. With 3, answers 3, 6, 9 and so on have their last byte XORed with 0x5A.
    const QCommandLineOption corruptEvery(QStringLiteral("corrupt-every"),
                                          QStringLiteral("Corrupt the CRC of every Nth answer."),
                                          QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Deliver answers in random pieces."));
    const QCommandLineOption echo(QStringLiteral("echo"),
                                  QStringLiteral("Echo every request before answering."));
    const QCommandLineOption debugEvery(QStringLiteral("debug-every"),
                                        QStringLiteral("Send debug text after every Nth answer."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption strayLine(QStringLiteral("stray-line"),
                                       QStringLiteral("Send this text line once, unframed."),
                                       QStringLiteral("text"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Random seed (split points, identity, drift)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption noAnnounce(QStringLiteral("no-announce"),
                                        QStringLiteral("Do not announce the port."));
    const QCommandLineOption printCode(QStringLiteral("print-code"),
                                       QStringLiteral("Print the model's code and exit."));
    const QCommandLineOption bootloader(
        QStringLiteral("bootloader"),
        QStringLiteral("Start in the boot loader, as after an interrupted update."));
    const QCommandLineOption fault(
        QStringLiteral("firmware-fault"),
        QStringLiteral("How a firmware transfer ends: none, failed (state 2), corrupt (state 3) "
                       "or silent (the boot loader stops answering)."),
        QStringLiteral("kind"), QStringLiteral("none"));
    const QCommandLineOption faultAt(QStringLiteral("firmware-fault-at"),
                                     QStringLiteral("Where in the image the fault strikes, %."),
                                     QStringLiteral("percent"), QStringLiteral("50"));
    const QCommandLineOption faultTimes(
        QStringLiteral("firmware-fault-times"),
        QStringLiteral("Transfers that end in the fault; the ones after succeed."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption saveFirmware(QStringLiteral("save-firmware"),
                                          QStringLiteral("Write each image received to FILE."),
                                          QStringLiteral("file"));
    const QCommandLineOption makeFirmware(
        QStringLiteral("make-firmware"),
        QStringLiteral("Write an image this simulator accepts to FILE and exit."),
        QStringLiteral("file"));
    const QCommandLineOption firmwareSize(
        QStringLiteral("firmware-size"),
        QStringLiteral("Size of the image --make-firmware writes."), QStringLiteral("bytes"),
        QStringLiteral("262144"));
    const QCommandLineOption oneWireOrder(
        QStringLiteral("onewire-order"),
        QStringLiteral("Start with these 1-Wire sensors known, place by place (sensor numbers "
                       "0-9, e.g. 2,0,1; empty for none); the other places are empty."),
        QStringLiteral("list"));
    const QCommandLineOption rt22(
        QStringLiteral("rt22"),
        QStringLiteral("Start with the TM-60 r2's polling list area (1200 bytes, 0x090-0x095) "
                       "holding the raw bytes of FILE; a shorter file is zero-filled."),
        QStringLiteral("file"));
    const QCommandLineOption selfTestFail(
        QStringLiteral("selftest-fail"),
        QStringLiteral("Fail these checks of the self-test (command 3), e.g. sim,radio; the "
                       "checks are supply, rtc, flash, modem, sim, radio, inputs (models with "
                       "inputs) and onewire (models with a 1-Wire line)."),
        QStringLiteral("checks"));
    const QCommandLineOption selfTestSilent(
        QStringLiteral("selftest-silent"),
        QStringLiteral("Take the self-test command but never report."));
    // Every option has to be registered before process(). process() also handles --help and stops
    // on unknown options.
    parser.addOptions(
        {model, password,   latency,    baud,         silentAfter,  corruptEvery, split,
         echo,  debugEvery, strayLine,  seed,         noAnnounce,   printCode,    bootloader,
         fault, faultAt,    faultTimes, saveFirmware, makeFirmware, firmwareSize, oneWireOrder});
    const QCommandLineOption storeDifferently(
        QStringLiteral("store-differently"),
        QStringLiteral("Keep these settings differently from what a write-all sends (the "
                       "lowest bit of the first byte flipped), e.g. 0x031,0x04A."),
        QStringLiteral("ids"));
    parser.addOptions({rt22, selfTestFail, selfTestSilent, storeDifferently});
    parser.process(app);

    QTextStream err(stderr);
    SimulatorOptions options;
    // The model is parsed first: --print-code needs nothing else, and the self-test and setting-id
    // parsers below take the model as input.
    if (!parseModel(parser.value(model), &options.model)) {
        err << "unknown model: " << parser.value(model) << Qt::endl;
        return 2;
    }
    if (parser.isSet(printCode)) {
        QTextStream(stdout) << options.model << Qt::endl;
        return 0;
    }
    bool ok = true;
    // Each failed conversion clears the shared ok but still returns, with 0 as the value. All
    // numbers are read, and one check below reports any bad one. For example, --latency abc leads
    // to exit code 2.
    const auto number = [&](const QCommandLineOption& o, int base = 10) {
        bool good = false;
        const int v = parser.value(o).toInt(&good, base);
        ok = ok && good;
        return v;
    };
    options.password = static_cast<uint16_t>(number(password, 16));
    options.latencyMs = number(latency);
    options.baud = number(baud);
    options.silentAfter = number(silentAfter);
    options.corruptEvery = number(corruptEvery);
    options.debugEvery = number(debugEvery);
    options.seed = static_cast<uint32_t>(number(seed));
    options.splitAnswers = parser.isSet(split);
    options.echoRequests = parser.isSet(echo);
    options.strayLine = parser.value(strayLine);
    options.announce = !parser.isSet(noAnnounce);
    options.startInBootloader = parser.isSet(bootloader);
    options.selfTestSilent = parser.isSet(selfTestSilent);
    options.firmwareFaultAtPercent = number(faultAt);
    options.firmwareFaultTimes = number(faultTimes);
    // Parsed on every run, not only with --make-firmware, so a bad --firmware-size stops any run.
    const int imageSize = number(firmwareSize);
    if (!ok) {
        err << "invalid number in the options" << Qt::endl;
        return 2;
    }
    if (!parseFault(parser.value(fault), &options.firmwareFault)) {
        err << "unknown firmware fault: " << parser.value(fault) << Qt::endl;
        return 2;
    }
    // The model's 1-Wire support is checked before the list is parsed, so an unsupported model
    // gets that error rather than a list error.
    if (parser.isSet(oneWireOrder)) {
        if (!SimulatedDevice::modelHasOneWire(options.model)) {
            err << "model " << parser.value(model) << " has no 1-Wire line" << Qt::endl;
            return 2;
        }
        QList<uint8_t> order;
        QString error;
        if (!parseOneWireOrder(parser.value(oneWireOrder), &order, &error)) {
            err << error << Qt::endl;
            return 2;
        }
        options.oneWireOrder = order;
    }
    if (parser.isSet(selfTestFail)) {
        QString error;
        if (!parseSelfTestFailures(parser.value(selfTestFail), options.model,
                                   &options.selfTestFailures, &error)) {
            err << error << Qt::endl;
            return 2;
        }
    }
    if (parser.isSet(storeDifferently)) {
        QString error;
        if (!parseSettingIds(parser.value(storeDifferently), options.model,
                             &options.storedDifferently, &error)) {
            err << error << Qt::endl;
            return 2;
        }
    }
    // The file is read whole. Anything over kRt22AreaSize bytes is refused, and anything shorter
    // is stored as it is.
    if (parser.isSet(rt22)) {
        if (!SimulatedDevice::modelHasRt22Area(options.model)) {
            err << "model " << parser.value(model) << " keeps no polling list" << Qt::endl;
            return 2;
        }
        QFile file(parser.value(rt22));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "cannot read " << parser.value(rt22) << Qt::endl;
            return 2;
        }
        const QByteArray area = file.readAll();
        if (area.size() > kRt22AreaSize) {
            err << parser.value(rt22) << ": " << area.size() << " bytes, the area holds "
                << kRt22AreaSize << Qt::endl;
            return 2;
        }
        options.rt22Area = area;
    }
    // Comes after all option checks, so a bad option still stops the image from being written. No
    // pseudo-terminal is opened or announced.
    if (parser.isSet(makeFirmware)) {
        if (!writeFile(parser.value(makeFirmware),
                       SimulatedFirmware::makeImage(imageSize, options.seed))) {
            err << "cannot write " << parser.value(makeFirmware) << Qt::endl;
            return 1;
        }
        return 0;
    }

    // Leave through the event loop on SIGINT/SIGTERM so the announcement is removed.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        // Parented to app so that it lives as long as the event loop. If socketpair fails, no
        // handlers are installed and the signals keep their default action.
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }

    // Built after the handlers are in place, so a signal during the run also goes through the
    // event loop.
    DeviceSimulator simulator(options);
    if (!simulator.start()) {
        err << simulator.errorString() << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    // The slave path is the first line on stdout, ahead of any "firmware received" lines.
    out << simulator.portPath() << Qt::endl;
    const QString savePath = parser.value(saveFirmware);
    // The lambda holds out, err and savePath by reference; all of them outlive app.exec(). Each
    // image received overwrites the same savePath.
    QObject::connect(&simulator, &DeviceSimulator::firmwareReceived, &app,
                     [&](const QByteArray& image) {
                         out << "firmware received: " << image.size() << " bytes" << Qt::endl;
                         if (!savePath.isEmpty() && !writeFile(savePath, image))
                             err << "cannot write " << savePath << Qt::endl;
                     });
    const int rc = app.exec();
    // Called once the event loop has returned, including after SIGINT or SIGTERM, so the
    // announcement file is removed and the descriptors are closed.
    simulator.stop();
    return rc;
}
