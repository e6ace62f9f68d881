#pragma once

#include <QString>
#include <cstdint>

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
};
