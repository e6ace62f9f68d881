#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// How a firmware transfer into the simulated boot loader ends.
enum class FirmwareFault {
    None,    // the image is taken and the boot loader reports success
    Failed,  // progress state 2 partway through
    Corrupt, // progress state 3 (flash memory corrupt) partway through
    Silent,  // the boot loader stops answering partway through
};

// A device working through its self-test reports one line about this often.
constexpr int kSelfTestLineMs = 150;

// How a simulated device behaves on its line, including injected faults.
struct SimulatorOptions {
    uint8_t model = 32;         // device model code
    uint16_t password = 0x1234; // water meter access password
    int passwordAttempts = 3;   // wrong passwords before the device locks
    int latencyMs = 0;          // delay before each answer
    int baud = 0;               // pace output like a real line; 0 = as fast as possible
    int silentAfter = -1;       // stop answering after this many requests; -1 = never
    int corruptEvery = 0;       // corrupt the CRC of every Nth answer; 0 = never
    bool splitAnswers = false;  // deliver answers in random pieces
    bool echoRequests = false;  // echo every request before answering it
    int debugEvery = 0;         // send a debug text frame after every Nth answer
    QString strayLine;          // text line sent once, after the first answer
    uint32_t seed = 1;          // random source for split points and state changes
    bool announce = true;       // announce the port for the configurator to find

    // 1-Wire line (models that have one): the sensor numbers the device knows
    // at start, place by place; the other places are empty. Unset: sensors 0
    // and 1 of the three on the line.
    std::optional<QList<uint8_t>> oneWireOrder;

    // The TM-60 r2's 1200-byte polling list area (0x090-0x095) at start, raw
    // bytes; a shorter one is zero-filled. Unset: all zero, an empty list.
    std::optional<QByteArray> rt22Area;

    // Self-test (command 3): the checks that fail, by name; a silent device
    // takes the command and never reports.
    QStringList selfTestFailures;
    bool selfTestSilent = false;
    int selfTestLineMs = kSelfTestLineMs; // between the report's lines

    // Settings the device keeps differently from what a write-all sent: the
    // lowest bit of the value's first byte comes out flipped, as a device
    // with a firmware fault or a worn flash cell would keep it.
    QList<uint16_t> storedDifferently;
    // Settings whose reads the device answers one byte short, as a firmware
    // that changed a setting's size would.
    QList<uint16_t> answeredShort;

    // Boot loader.
    bool startInBootloader = false; // the device sits in its boot loader from the start
    FirmwareFault firmwareFault = FirmwareFault::None;
    int firmwareFaultAtPercent = 50; // where in the image the fault strikes
    int firmwareFaultTimes = 1;      // transfers that end in the fault; later ones succeed
};

// Reads a 1-Wire start order such as "2,0,1": sensor numbers 0-9, each at most
// once, at most ten; an empty text means no sensor. False with a message for
// the user in *error otherwise.
bool parseOneWireOrder(const QString& text, QList<uint8_t>* order, QString* error);

// Reads a list of setting identifiers such as "0x031,0x04A" (hexadecimal with
// 0x, or decimal), each a setting of the model, at most once. False with a
// message for the user in *error otherwise.
bool parseSettingIds(const QString& text, uint8_t model, QList<uint16_t>* ids, QString* error);

// Reads a list of self-test checks that are to fail, such as "sim,radio":
// each a check the model has, at most once. False with a message for the user
// in *error otherwise.
bool parseSelfTestFailures(const QString& text, uint8_t model, QStringList* failures,
                           QString* error);
