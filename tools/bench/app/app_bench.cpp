// Benchmarks of the main window, each beside its reference in the same run:
//  1. start-up: process start to the first paint of the main window
//     (offscreen), against a bare QMainWindow program built the same way, and
//     the peak resident memory of both; for scale, in the same run, a
//     QMainWindow showing one label (what the first text costs: the font
//     database) and one showing the main window's form alone (the form built
//     by setupUi, without any of the program's own code);
//  2. UpdateStateWidgets(): cost per call over 1000 calls with a full state.
//  3. the settings form: ChangeFrontendSettings() (store to form, what follows
//     the last answer of a settings read) on the model with the most settings,
//     and ChangeBackendSettings() (form to store, what follows every edit).
//  4. the settings JSON: getCurrentSettingsJson() on a full TM-80 store
//     against QJsonDocument::toJson of the same document built beforehand,
//     so the ratio is what reading the store and building the object adds.
//  5. the 1-Wire thresholds table: loading its ten rows from the store and
//     storing them back, ten sensors with their thresholds.
//  6. the Modbus poll table's decoding: all thirteen data formats over a full
//     0x44F answer (ten rows of four registers), per decode, against a plain
//     memcpy and byte swap of the same bytes into a number of the same kind;
//     and the text the table shows, for scale.
//  7. the TM-60 r2's polling list: packing and loading a full 1200-byte list
//     of 60 blocks, as bytes alone and through the editor (shown in a scroll
//     area as on its page; a load includes laying out and painting the new
//     blocks and deleting the old ones), against copying the area and
//     computing its CRC.
// A section name ("startup", "state", "form", "json", "onewire", "modbus",
// "rt22") runs that section only.
// The program runs itself as the child for each start-up measurement.
#include "benchstats.h"
#include "crc16.h"
#include "linkframe.h"
#include "mainwindow.h"
#include "modbusdataformat.h"
#include "modbuspolllist.h"
#include "modellists.h"
#include "onewiresettingstable.h"
#include "rt22blocklist.h"
#include "rt22blockssettings.h"
#include "settingsjson.h"
#include "settingstable.h"
#include "simulateddevice.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QProcess>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

long peakRssKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Reports the first paint of a window and quits.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::printf("painted %ld\n", peakRssKiB());
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool m_done = false;
};

// What a start-up child shows.
enum class Shown { Window, Bare, Label, Form };

const struct {
    Shown shown;
    const char* argument;
} kChildren[] = {
    {Shown::Window, "--child-window"},
    {Shown::Bare, "--child-bare"},
    {Shown::Label, "--child-label"},
    {Shown::Form, "--child-form"},
};

int child(int argc, char* argv[], Shown shown) {
    QApplication app(argc, argv);
    FirstPaint filter;
    QMainWindow* window = shown == Shown::Window ? new MainWindow : new QMainWindow;
    Ui::MainWindow form;
    if (shown == Shown::Label)
        window->setCentralWidget(new QLabel(QStringLiteral("Orvo"), window));
    if (shown == Shown::Form)
        form.setupUi(window);
    if (shown != Shown::Window)
        window->resize(1280, 800);
    window->installEventFilter(&filter);
    window->show();
    const int rc = app.exec();
    delete window;
    return rc;
}

struct Start {
    double ms;
    long rssKiB;
};

Start startOnce(const QString& self, const char* mode) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(self, {QLatin1String(mode)});
    Start s{-1, -1};
    while (p.waitForReadyRead(10000)) {
        const QByteArray line = p.readLine();
        if (line.startsWith("painted")) {
            s.ms = t.nsecsElapsed() / 1e6;
            s.rssKiB = line.mid(8).trimmed().toLong();
            break;
        }
    }
    p.waitForFinished();
    return s;
}

void startup(const QString& self) {
    constexpr int kChildCount = int(std::size(kChildren));
    std::vector<double> ms[kChildCount];
    std::vector<long> rss[kChildCount];
    // The children take turns, so that a load on the machine falls on all.
    for (int i = 0; i < 11; ++i)
        for (int c = 0; c < kChildCount; ++c) {
            const Start s = startOnce(self, kChildren[c].argument);
            ms[c].push_back(s.ms);
            rss[c].push_back(s.rssKiB);
        }
    const auto at = [](Shown shown) {
        int c = 0;
        while (kChildren[c].shown != shown)
            ++c;
        return c;
    };
    const double bare = median(ms[at(Shown::Bare)]);
    const double bareRss = double(median(rss[at(Shown::Bare)]));
    const double full = median(ms[at(Shown::Window)]);
    const double fullRss = double(median(rss[at(Shown::Window)]));
    std::printf("start-up to first paint (offscreen, median of 11):\n");
    std::printf("  configurator window : %7.1f ms, peak RSS %6.1f MiB\n", full, fullRss / 1024.0);
    std::printf("  bare QMainWindow    : %7.1f ms, peak RSS %6.1f MiB\n", bare, bareRss / 1024.0);
    std::printf("  ratio               : %7.2f x time, %.2f x memory\n", full / bare,
                fullRss / bareRss);
    std::printf("  for scale, against the bare window:\n");
    for (const auto& [shown, text] : {std::pair{Shown::Label, "one label          "},
                                      std::pair{Shown::Form, "the form alone     "}})
        std::printf("  %s : %7.1f ms, %.2f x time, %.2f x memory\n", text, median(ms[at(shown)]),
                    median(ms[at(shown)]) / bare, double(median(rss[at(shown)])) / bareRss);
}

// The values a simulated TM-60 r2 reports, put into the settings store.
void fillStoreFromSimulator(const QVector<uint16_t>& ids) {
    SimulatorOptions options;
    options.model = 63;
    SimulatedDevice device(options);
    for (uint16_t id : ids) {
        const QByteArray v = device.value(id);
        SettingsTable::storeValue(id, uint8_t(v.size()),
                                  reinterpret_cast<const uint8_t*>(v.constData()));
    }
}

void stateUpdates() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    MainWindow window;
    window.show();
    // A full state of a TM-60 r2 as the simulated device reports it.
    fillStoreFromSimulator(stateIdsOf(63));
    QApplication::processEvents();
    window.UpdateStateWidgets(); // icons are loaded on first use
    constexpr int kCalls = 1000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kCalls; ++i)
        window.UpdateStateWidgets();
    const double perCall = t.nsecsElapsed() / 1e3 / kCalls;
    std::printf("UpdateStateWidgets(): %.1f us per call (average of %d, full TM-60 r2 state)\n",
                perCall, kCalls);
}

void settingsForm() {
    MainWindow window;
    window.show();
    QComboBox* list = window.findChild<QComboBox*>(QStringLiteral("DeviceModel"));
    list->setCurrentIndex(list->findData(63)); // 52 settings, the most of any model
    fillStoreFromSimulator(settingsIdsOf(63));
    QApplication::processEvents();
    constexpr int kRuns = 1000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRuns; ++i)
        window.ChangeFrontendSettings();
    const double frontUs = t.nsecsElapsed() / 1e3 / kRuns;
    t.restart();
    for (int i = 0; i < kRuns; ++i)
        window.ChangeBackendSettings();
    const double backUs = t.nsecsElapsed() / 1e3 / kRuns;
    std::printf("settings form (TM-60 r2, average of %d):\n", kRuns);
    std::printf("  ChangeFrontendSettings(): %7.1f us (store to form)\n", frontUs);
    std::printf("  ChangeBackendSettings() : %7.1f us (form to store)\n", backUs);
}

// A TM-80 store whose document is as large as the model's can be: the
// simulated device's settings, both inputs counting with both alarms on, a
// monthly transmission on every day, a weekly collection and 1-Wire on with
// all ten sensors watched.
void fillFullTm80() {
    fillStoreFromSimulator(settingsIdsOf(29));
    using SettingsTable::valueOf;
    for (uint16_t id : {0x0F2, 0x0F3})
        valueOf(uint16_t(id))[0] = 0x03;
    std::memcpy(valueOf(0x0D2), "\x03\x8c\x00\xff\xff\xff\xff\x00\x00\x00\x00\x00\x00", 13);
    std::memcpy(valueOf(0x0D3), "\x04\x06\xfe\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 13);
    valueOf(0x0FB)[0] |= 0x01;
    uint8_t* records = valueOf(0x0FA);
    for (int i = 0; i < 10; ++i) {
        records[4 * i] = uint8_t(30 + i);
        records[4 * i + 1] = uint8_t(-10 - i);
        records[4 * i + 2] = uint8_t(i);
        records[4 * i + 3] = uint8_t(1 + i % 4);
    }
}

void settingsJson() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    MainWindow window;
    QComboBox* list = window.findChild<QComboBox*>(QStringLiteral("DeviceModel"));
    list->setCurrentIndex(list->findData(29));
    fillFullTm80();
    const QJsonObject prebuilt = SettingsJson::build(29);
    const QString text = window.getCurrentSettingsJson();
    if (text.toUtf8() != QJsonDocument(prebuilt).toJson(QJsonDocument::Compact)) {
        std::printf("settings JSON: the two sides differ\n");
        return;
    }
    // Rounds alternate the two sides; the median round of each is reported.
    constexpr int kRounds = 9;
    constexpr int kCalls = 2000;
    std::vector<double> built, written;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCalls; ++i)
            window.getCurrentSettingsJson();
        built.push_back(t.nsecsElapsed() / 1e3 / kCalls);
        t.restart();
        for (int i = 0; i < kCalls; ++i)
            QJsonDocument(prebuilt).toJson(QJsonDocument::Compact);
        written.push_back(t.nsecsElapsed() / 1e3 / kCalls);
    }
    std::printf("settings JSON (full TM-80 store, %lld characters; median of %d rounds of %d "
                "calls):\n",
                static_cast<long long>(text.size()), kRounds, kCalls);
    std::printf("  getCurrentSettingsJson()          : %7.2f us\n", median(built));
    std::printf("  toJson of the prebuilt object     : %7.2f us\n", median(written));
    std::printf("  ratio                             : %7.2f x\n", median(built) / median(written));
}

void oneWireTable() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    SettingsTable::resetSettingsToDefaults();
    fillFullTm80();
    std::memcpy(SettingsTable::valueOf(0x482), "\x09\x08\x07\x06\x05\x04\x03\x02\x01\x00", 10);
    OneWireSettingsTable table;
    table.show();
    QApplication::processEvents();
    constexpr int kRounds = 9;
    constexpr int kRuns = 1000;
    std::vector<double> loads, stores;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kRuns; ++i)
            table.loadFromStore();
        loads.push_back(t.nsecsElapsed() / 1e3 / kRuns);
        t.restart();
        for (int i = 0; i < kRuns; ++i)
            table.storeToStore();
        stores.push_back(t.nsecsElapsed() / 1e3 / kRuns);
    }
    std::printf("1-Wire thresholds table (ten sensors; median of %d rounds of %d runs):\n", kRounds,
                kRuns);
    std::printf("  load from the store               : %7.2f us\n", median(loads));
    std::printf("  store into the store              : %7.2f us\n", median(stores));
    std::printf("  load + store                      : %7.2f us\n", median(loads) + median(stores));
}

// What a plain copy costs: the format's bytes of the row, byte-swapped into a
// number of the format's kind, without reading the letters' order.
double copySwapped(const uint8_t* row, int code) {
    using namespace ModbusDataFormat;
    if (code >= DoubleABCDEFGH) {
        uint64_t bits;
        std::memcpy(&bits, row, sizeof bits);
        bits = __builtin_bswap64(bits);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    uint32_t word;
    std::memcpy(&word, row + (code == FloatEFGH ? 4 : 0), sizeof word);
    word = __builtin_bswap32(word);
    if (code <= LongDCBA)
        return double(int32_t(word));
    float f;
    std::memcpy(&f, &word, sizeof f);
    return f;
}

template <typename T> void mix(uint64_t& sink, T value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    sink = sink * 31 + bits;
}

void modbusDecoding() {
    using namespace ModbusDataFormat;
    SettingsTable::resetSettingsToDefaults();
    // the simulated slave's answer to a poll: every row holds registers
    SimulatorOptions options;
    options.model = 33;
    SimulatedDevice device(options);
    device.handleRequest(LinkFrame::CommandRequest, QByteArray("\0\0\0\0\x15", 5));
    const QByteArray answer = device.value(ModbusPollList::kResultsId);
    SettingsTable::storeValue(ModbusPollList::kResultsId, uint8_t(answer.size()),
                              reinterpret_cast<const uint8_t*>(answer.constData()));
    constexpr int kRows = ModbusPollList::kRecords;
    Registers rows[kRows];
    for (int r = 0; r < kRows; ++r)
        rows[r] = ModbusPollList::results(r);
    // the copy side reads the same registers in the order they came from
    // the slave, high byte first
    uint8_t wire[8 * kRows];
    for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < 4; ++i) {
            wire[8 * r + 2 * i] = uint8_t(rows[r][size_t(i)] >> 8);
            wire[8 * r + 2 * i + 1] = uint8_t(rows[r][size_t(i)] & 0xFF);
        }
    constexpr int kDecodes = kRows * kLast;
    constexpr int kRounds = 9;
    constexpr int kPasses = 20000;
    constexpr int kTextPasses = kPasses / 20;
    std::vector<double> decoded, copied, fromStore, texts;
    uint64_t sink = 0;
    const auto perDecode = [](const QElapsedTimer& t, int passes) {
        return double(t.nsecsElapsed()) / passes / kDecodes;
    };
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        for (int pass = 0; pass < kPasses; ++pass)
            for (const Registers& regs : rows)
                for (int code = kFirst; code <= kLast; ++code) {
                    const Value v = decode(code, regs);
                    mix(sink, v.kind == Value::Integer ? double(v.integer) : v.floating);
                }
        decoded.push_back(perDecode(t, kPasses));
        t.restart();
        for (int pass = 0; pass < kPasses; ++pass)
            for (int r = 0; r < kRows; ++r)
                for (int code = kFirst; code <= kLast; ++code)
                    mix(sink, copySwapped(wire + 8 * r, code));
        copied.push_back(perDecode(t, kPasses));
        t.restart();
        for (int pass = 0; pass < kPasses; ++pass)
            for (int r = 0; r < kRows; ++r) {
                const Registers regs = ModbusPollList::results(r);
                for (int code = kFirst; code <= kLast; ++code) {
                    const Value v = decode(code, regs);
                    mix(sink, v.kind == Value::Integer ? double(v.integer) : v.floating);
                }
            }
        fromStore.push_back(perDecode(t, kPasses));
        t.restart();
        for (int pass = 0; pass < kTextPasses; ++pass)
            for (const Registers& regs : rows)
                for (int code = kFirst; code <= kLast; ++code)
                    mix(sink, decodedText(code, regs).size());
        texts.push_back(perDecode(t, kTextPasses));
    }
    std::printf("Modbus decoding (13 formats x 10 rows of a full 0x44F answer; median of %d rounds "
                "of %d passes, per decode):\n",
                kRounds, kPasses);
    std::printf("  decode()                          : %7.2f ns\n", median(decoded));
    std::printf("  memcpy + byte swap, same bytes    : %7.2f ns\n", median(copied));
    std::printf("  ratio                             : %7.2f x\n",
                median(decoded) / median(copied));
    std::printf("  decode() + reading the row        : %7.2f ns\n", median(fromStore));
    std::printf("  decode to the shown text          : %7.2f ns\n", median(texts));
    std::printf("  (checksum %016llx)\n", static_cast<unsigned long long>(sink));
}

// 55 blocks of 20 bytes (half of them with a mask and pattern) and 5 of 19:
// with the header and the CRC exactly the 1200 bytes of the area.
QVector<Rt22::Block> fullPollList() {
    QVector<Rt22::Block> blocks;
    for (int i = 0; i < 60; ++i) {
        Rt22::Block b;
        b.action = uint8_t(i % 3);
        b.timeoutUnits = uint8_t(1 + i);
        b.interval = uint16_t(60 * (i + 1));
        if (i >= 55) {
            b.request = QByteArray::fromHex("0103000a00020000");
        } else if (i % 2) {
            b.action = Rt22::SendIfPatternMatches;
            b.request = QByteArray::fromHex("0104000a");
            b.request.append(char(i));
            b.mask = QByteArray::fromHex("ff0f");
            b.pattern = QByteArray::fromHex("1203");
        } else {
            b.request = QByteArray::fromHex("0103000000020000");
            b.request.append(char(i));
        }
        blocks.append(b);
    }
    return blocks;
}

template <typename F> double microseconds(int runs, F&& f) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        f();
    return t.nsecsElapsed() / 1e3 / runs;
}

void pollList() {
    QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=false"));
    const QVector<Rt22::Block> blocks = fullPollList();
    const Rt22::PackResult packed = Rt22::pack(blocks);
    if (!packed.ok || packed.bytes.size() != Rt22::kAreaSize) {
        std::printf("polling list: the full list does not pack to 1200 bytes\n");
        return;
    }
    const QByteArray area = packed.bytes;
    const auto* bytes = reinterpret_cast<const uint8_t*>(area.constData());
    // As on the window's page: inside a scroll area of the window's size.
    QScrollArea page;
    page.setWidgetResizable(true);
    auto* editor = new RT22BlocksSettings;
    page.setWidget(editor);
    page.resize(1280, 800);
    page.show();
    QApplication::processEvents();
    if (!editor->load(bytes) || editor->blockCount() != 60 || !editor->pack() ||
        editor->packedData() != area) {
        std::printf("polling list: the editor does not keep the full list\n");
        return;
    }
    // Rounds alternate the sides; the median round of each is reported.
    constexpr int kRounds = 9;
    constexpr int kRuns = 2000;
    constexpr int kEditorLoads = 20;
    std::vector<double> copies, packs, loads, editorPacks, editorLoads;
    uint8_t copy[Rt22::kAreaSize];
    volatile uint16_t sink = 0;
    for (int r = 0; r < kRounds; ++r) {
        copies.push_back(microseconds(kRuns, [&] {
            std::memcpy(copy, bytes, sizeof copy);
            sink = crc16(copy, uint16_t(sizeof copy));
        }));
        packs.push_back(
            microseconds(kRuns, [&] { sink = uint16_t(Rt22::pack(blocks).bytes.size()); }));
        loads.push_back(
            microseconds(kRuns, [&] { sink = uint16_t(Rt22::load(bytes).blocks.size()); }));
        editorPacks.push_back(microseconds(kRuns / 10, [&] { sink = editor->pack(); }));
        editorLoads.push_back(microseconds(kEditorLoads, [&] {
            sink = editor->load(bytes);
            // what the event loop does next: lay out the new blocks, delete the old
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
    }
    const double reference = median(copies);
    std::printf("polling list (60 blocks in 1200 bytes; median of %d rounds):\n", kRounds);
    std::printf("  memcpy of the area + its CRC      : %9.2f us\n", reference);
    std::printf("  pack, bytes only                  : %9.2f us (%.1f x)\n", median(packs),
                median(packs) / reference);
    std::printf("  load, bytes only                  : %9.2f us (%.1f x)\n", median(loads),
                median(loads) / reference);
    std::printf("  pack through the editor           : %9.2f us (%.1f x)\n", median(editorPacks),
                median(editorPacks) / reference);
    std::printf("  load into the editor (60 blocks)  : %9.2f us (%.0f x)\n", median(editorLoads),
                median(editorLoads) / reference);
}

} // namespace

int main(int argc, char* argv[]) {
    for (const auto& c : kChildren)
        if (argc > 1 && std::strcmp(argv[1], c.argument) == 0)
            return child(argc, argv, c.shown);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto run = [&only](const char* name) { return only.isEmpty() || only == name; };
    if (run("startup"))
        startup(QCoreApplication::applicationFilePath());
    if (run("state"))
        stateUpdates();
    if (run("form"))
        settingsForm();
    if (run("json"))
        settingsJson();
    if (run("onewire"))
        oneWireTable();
    if (run("modbus"))
        modbusDecoding();
    if (run("rt22"))
        pollList();
    return 0;
}
