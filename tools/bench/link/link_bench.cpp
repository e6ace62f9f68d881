// Benchmarks of the device link, each side by side with its reference in the
// same run:
//  1. round trip: a full settings read of a TM-60 r2 (52 reads) through
//     DeviceExchanger against orvo-devsim on a pseudo-terminal, against a bare
//     loop that writes the same request frames and reads the same answers over
//     a pseudo-terminal pair (the floor);
//  2. the cost of the traffic record: the same settings read with recording on
//     against recording off, in alternating rounds;
//  3. receive path throughput on 1, 4 and 16 MB of answer frames in 4 KiB
//     pieces, with recording on and off;
//  4. the same settings read with the simulator paced at 115200 baud, against
//     the wire time of the bytes exchanged (10 bits per byte).
#include "benchstats.h"
#include "deviceexchanger.h"
#include "linkframe.h"
#include "modellists.h"
#include "settingstable.h"
#include "simulateddevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint8_t kModel = 63; // TM-60 r2
constexpr int kRounds = 31;
// The record's cost is far below the rounds' spread: many more rounds.
constexpr int kRecordingRounds = 201;

QString devsimPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../devsim/orvo-devsim");
}

// Starts orvo-devsim and returns once it has announced its port.
bool startSimulator(QProcess& sim, const QStringList& extra) {
    sim.setProgram(devsimPath());
    sim.setArguments(QStringList{QStringLiteral("--model"), QString::number(kModel)} + extra);
    sim.start();
    return sim.waitForStarted() && sim.waitForReadyRead(5000);
}

bool waitFor(QObject* sender, const char* signal, int timeoutMs) {
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, SLOT(quit()));
    QTimer::singleShot(timeoutMs, &loop, [&] { loop.exit(1); });
    return loop.exec() == 0;
}

// One full settings read through the exchanger; seconds.
double timedSettingsRead(DeviceExchanger& link) {
    QElapsedTimer t;
    t.start();
    link.LoadSettings();
    if (!waitFor(&link, SIGNAL(SettingsLoaded()), 60000))
        return -1;
    return t.nsecsElapsed() / 1e9;
}

bool connectLink(DeviceExchanger& link) {
    currentDeviceType = kModel;
    if (!link.SearchDevice(QString()))
        return false;
    if (!waitFor(&link, SIGNAL(DeviceConnected(EDeviceType)), 10000))
        return false;
    // let the handshake's own traffic finish
    QElapsedTimer t;
    t.start();
    while (!link.queue().isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return true;
}

// The same request frames and answers as the exchanger's settings read.
struct Exchange {
    std::vector<QByteArray> requests;
    std::vector<QByteArray> answers;
    qint64 bytes = 0;
};

Exchange settingsExchange() {
    SimulatorOptions options;
    options.model = kModel;
    SimulatedDevice device(options);
    Exchange e;
    uint32_t counter = 0;
    for (uint16_t id : settingsIdsOf(kModel)) {
        const QByteArray request = LinkFrame::readSettingRequest(counter++, id);
        const QByteArray answer =
            device.handleRequest(LinkFrame::ReadSettingRequest, request.mid(4, request.size() - 6))
                .first();
        e.requests.push_back(request);
        e.answers.push_back(answer);
        e.bytes += request.size() + answer.size();
    }
    return e;
}

bool readExactly(int fd, char* buf, qsizetype n) {
    qsizetype got = 0;
    while (got < n) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return false;
        const ssize_t r = ::read(fd, buf + got, static_cast<size_t>(n - got));
        if (r > 0)
            got += r;
        else if (r < 0 && errno != EAGAIN && errno != EINTR)
            return false;
    }
    return true;
}

void makeRaw(int fd) {
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
}

// The floor: write each request, read its answer, over a pty pair with a
// responder thread that knows the answers in advance. Seconds per full read.
double bareLoopRound(const Exchange& e) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    makeRaw(master);
    makeRaw(slave);
    std::thread responder([&] {
        QByteArray buf(4096, '\0');
        for (size_t i = 0; i < e.requests.size(); ++i) {
            if (!readExactly(master, buf.data(), e.requests[i].size()))
                return;
            [[maybe_unused]] ssize_t w =
                ::write(master, e.answers[i].constData(), static_cast<size_t>(e.answers[i].size()));
        }
    });
    QElapsedTimer t;
    t.start();
    QByteArray buf(4096, '\0');
    for (size_t i = 0; i < e.requests.size(); ++i) {
        [[maybe_unused]] ssize_t w =
            ::write(slave, e.requests[i].constData(), static_cast<size_t>(e.requests[i].size()));
        readExactly(slave, buf.data(), e.answers[i].size());
    }
    const double s = t.nsecsElapsed() / 1e9;
    responder.join();
    ::close(slave);
    ::close(master);
    return s;
}

// The traffic record on the round trip: each round reads the settings once
// with recording on and once with it off, the side going first alternating.
void recordingCost(DeviceExchanger& link, double requests) {
    std::vector<double> on_s, off_s, ratios;
    for (int i = 0; i < kRecordingRounds; ++i) {
        double on = 0, off = 0;
        for (bool recording : {i % 2 == 0, i % 2 != 0}) {
            link.setTrafficRecording(recording);
            (recording ? on : off) = timedSettingsRead(link);
        }
        on_s.push_back(on);
        off_s.push_back(off);
        ratios.push_back(on / off);
    }
    link.setTrafficRecording(true);
    std::printf("traffic record on the round trip (median of %d alternating rounds):\n",
                kRecordingRounds);
    std::printf("  recording on            : %8.1f us per request\n",
                median(on_s) / requests * 1e6);
    std::printf("  recording off           : %8.1f us per request\n",
                median(off_s) / requests * 1e6);
    std::printf("  ratio                   : %8.4f (on / off, median of the rounds' ratios)\n",
                median(ratios));
    std::printf("  frames held             : %8d (%lld bytes)\n", link.traffic().size(),
                static_cast<long long>(link.traffic().bytes()));
}

void roundTrip(const Exchange& e) {
    QProcess sim;
    if (!startSimulator(sim, {})) {
        std::printf("round trip: cannot start %s\n", qPrintable(devsimPath()));
        return;
    }
    DeviceExchanger link;
    if (!connectLink(link)) {
        std::printf("round trip: simulator not found\n");
        return;
    }
    // Rounds alternate, and each round's ratio pairs the two sides under the
    // same machine conditions: wake-up latency on a small VM drifts a lot.
    std::vector<double> link_s, floor_s, ratios;
    for (int i = 0; i < kRounds; ++i) {
        link_s.push_back(timedSettingsRead(link));
        floor_s.push_back(bareLoopRound(e));
        ratios.push_back(link_s.back() / floor_s.back());
    }
    const double n = static_cast<double>(e.requests.size());
    std::printf("round trip (TM-60 r2, %d reads, median of %d alternating rounds):\n", int(n),
                kRounds);
    std::printf("  exchanger + orvo-devsim : %8.1f us per request (fastest round %.1f)\n",
                median(link_s) / n * 1e6,
                *std::min_element(link_s.begin(), link_s.end()) / n * 1e6);
    std::printf("  bare loop over pty pair : %8.1f us per request (fastest round %.1f)\n",
                median(floor_s) / n * 1e6,
                *std::min_element(floor_s.begin(), floor_s.end()) / n * 1e6);
    std::printf("  ratio                   : %8.2f x the floor (median of the rounds' ratios)\n",
                median(ratios));
    recordingCost(link, n);
    link.Disconnect();
    sim.terminate();
    sim.waitForFinished();
}

void receiveThroughput() {
    // Back-to-back answers of mixed sizes, as a long settings read produces.
    QByteArray pattern;
    const uint16_t ids[] = {0x026, 0x042, 0x0D2, 0x090, 0x3F0, 0x40F, 0x05D};
    for (uint16_t id : ids) {
        QByteArray p;
        LinkFrame::appendLe32(p, 0);
        LinkFrame::appendLe16(p, id);
        p.append(static_cast<char>(SettingsTable::sizeOf(id)));
        p.append(QByteArray(SettingsTable::sizeOf(id), '\x11'));
        pattern += LinkFrame::build(LinkFrame::SettingValue, p);
    }
    // One link each way for the whole run, as the program keeps one: the
    // record's block is in use from the first pass on.
    std::printf("receive path, answer frames in 4 KiB pieces (median of 7 alternating runs):\n");
    for (int mb : {1, 4, 16}) {
        QByteArray stream;
        while (stream.size() < mb * 1024 * 1024)
            stream += pattern;
        DeviceExchanger recording, bare;
        bare.setTrafficRecording(false);
        const auto pass = [&](DeviceExchanger& link) {
            QElapsedTimer t;
            t.start();
            for (qsizetype pos = 0; pos < stream.size(); pos += 4096)
                link.processIncoming(stream.mid(pos, 4096));
            return t.nsecsElapsed() / 1e9;
        };
        pass(recording);
        pass(bare);
        std::vector<double> on_s, off_s, ratios;
        for (int r = 0; r < 7; ++r) {
            const bool onFirst = r % 2 == 0;
            const double first = pass(onFirst ? recording : bare);
            const double second = pass(onFirst ? bare : recording);
            on_s.push_back(onFirst ? first : second);
            off_s.push_back(onFirst ? second : first);
            ratios.push_back(on_s.back() / off_s.back());
        }
        std::printf("  %2d MB : %8.1f MB/s recording off, %8.1f MB/s on (%.3f x the time)\n", mb,
                    stream.size() / 1e6 / median(off_s), stream.size() / 1e6 / median(on_s),
                    median(ratios));
    }
    // The record alone, full and dropping its oldest frame for each new one.
    TrafficRing ring;
    const qsizetype frames = 200000;
    std::vector<double> perFrame;
    for (int r = 0; r < 7; ++r) {
        QElapsedTimer t;
        t.start();
        for (qsizetype i = 0, pos = 0; i < frames; ++i) {
            const auto* head = reinterpret_cast<const uint8_t*>(pattern.constData()) + pos;
            const qsizetype total = LinkFrame::readLe16(head + 1) + LinkFrame::kOverhead;
            ring.record(TrafficRing::Direction::Received, head, total, i);
            pos = (pos + total) % pattern.size();
        }
        perFrame.push_back(double(t.nsecsElapsed()) / double(frames));
    }
    std::printf("  recording one answer frame alone: %6.1f ns (median of 7 runs of %lld)\n",
                median(perFrame), static_cast<long long>(frames));
}

void throttled(const Exchange& e) {
    QProcess sim;
    if (!startSimulator(sim, {QStringLiteral("--baud"), QStringLiteral("115200")})) {
        std::printf("throttled: cannot start the simulator\n");
        return;
    }
    DeviceExchanger link;
    if (!connectLink(link)) {
        std::printf("throttled: simulator not found\n");
        return;
    }
    std::vector<double> runs;
    for (int i = 0; i < 9; ++i)
        runs.push_back(timedSettingsRead(link));
    const double wire = e.bytes * 10.0 / 115200.0;
    const double got = median(runs);
    std::printf("settings read at 115200 baud (%lld bytes exchanged, median of 9):\n",
                static_cast<long long>(e.bytes));
    std::printf("  measured  : %8.1f ms\n", got * 1e3);
    std::printf("  wire time : %8.1f ms\n", wire * 1e3);
    std::printf("  overhead  : %8.1f %%\n", (got / wire - 1.0) * 100.0);
    link.Disconnect();
    sim.terminate();
    sim.waitForFinished();
}

} // namespace

int main(int argc, char* argv[]) {
    // A private runtime folder: only our own simulator is found.
    QByteArray dir = QDir::tempPath().toLocal8Bit() + "/orvo-bench-XXXXXX";
    if (::mkdtemp(dir.data()))
        ::setenv("XDG_RUNTIME_DIR", dir.constData(), 1);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    SettingsTable::resetSettingsToDefaults();
    const Exchange e = settingsExchange();
    roundTrip(e);
    receiveThroughput();
    throttled(e);
    return 0;
}
