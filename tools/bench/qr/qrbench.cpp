// Times QrEncoder against libqrencode on the label printer's kind of inputs,
// in the same run, and prints the median time per encode and the version
// each chose.
#include "benchstats.h"
#include "qrencoder.h"

#include <qrencode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;
constexpr double kRunSeconds = 0.1;

struct Case {
    const char* name;
    std::string text;
    int level; // 0 L, 1 M, 2 Q, 3 H
};

QRecLevel libLevel(int level) {
    static const QRecLevel kLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    return kLevels[level];
}

// The water meter label's QR text, padded to 200 bytes with the password.
std::string labelText() {
    std::string text = "IMEI=351234567890123\nICCID=89701012345678901234\n"
                       "IP=mqtt.telemetry.example.ru\nport=1883\n"
                       "topic=meters/wtr/351234567890123/data\nlogin=wtr_meter_0042\npassword=";
    for (int i = 0; text.size() < 200; ++i)
        text += "Kx7pQ2mZ"[i % 8];
    return text;
}

// 2000 bytes of label-like lines: digits, letters and punctuation mixed.
std::string longText() {
    std::string text;
    for (int i = 0; text.size() < 2000; ++i) {
        text += "device " + std::to_string(351234567890000 + i * 7919) + " rev.2 TM-60 GSM, ";
        text += "verified 12.05.2025; counter=" + std::to_string(i * 104729 % 1000000) + "\n";
    }
    text.resize(2000);
    return text;
}

// Repeats the call for about kRunSeconds and returns microseconds per call.
template <typename Encode> double timeOneRun(Encode encode) {
    int repeats = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point now;
    do {
        for (int i = 0; i < 16; ++i)
            encode();
        repeats += 16;
        now = Clock::now();
    } while (std::chrono::duration<double>(now - start).count() < kRunSeconds);
    return std::chrono::duration<double, std::micro>(now - start).count() / repeats;
}

// Stores results here so that no encode can be left out as unused.
volatile unsigned g_sink;

} // namespace

int main() {
    static QrEncoder encoder; // large; kept off the stack
    const Case cases[] = {
        {"IMEI, 15 digits, M", "351234567890123", 1},
        {"label text, 200 bytes, M", labelText(), 1},
        {"text, 2000 bytes, L", longText(), 0},
    };

    std::printf("%-26s %12s %12s %8s %8s\n", "input", "ours us", "libqrencode", "ours v", "lib v");
    for (const Case& c : cases) {
        const int length = static_cast<int>(c.text.size());
        if (!encoder.encode(c.level, 0, true, -1, c.text.c_str(), length)) {
            std::printf("%-26s our encoder failed\n", c.name);
            return 1;
        }
        const int ourVersion = encoder.version();
        QRcode* code = QRcode_encodeString(c.text.c_str(), 0, libLevel(c.level), QR_MODE_8, 1);
        if (code == nullptr) {
            std::printf("%-26s libqrencode failed\n", c.name);
            return 1;
        }
        const int libVersion = code->version;
        QRcode_free(code);

        // Runs alternate between the two so that both see the same machine state.
        std::vector<double> ours;
        std::vector<double> theirs;
        for (int run = 0; run < kRuns; ++run) {
            ours.push_back(timeOneRun([&] {
                encoder.encode(c.level, 0, true, -1, c.text.c_str(), length);
                g_sink = encoder.modules()[0][0];
            }));
            theirs.push_back(timeOneRun([&] {
                QRcode* q = QRcode_encodeString(c.text.c_str(), 0, libLevel(c.level), QR_MODE_8, 1);
                g_sink = q->data[0];
                QRcode_free(q);
            }));
        }
        std::printf("%-26s %12.2f %12.2f %8d %8d\n", c.name, median(ours), median(theirs),
                    ourVersion, libVersion);
    }
    std::printf("median of %d runs of %.0f ms each\n", kRuns, kRunSeconds * 1000);
    return 0;
}
