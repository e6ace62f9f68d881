#pragma once

#include "exchangertimings.h"
#include "productiontimings.h"

// Timer intervals of the main window. Tests may pass shorter ones; the program
// always uses the defaults.
struct FrameTimings {
    static constexpr int kStatePollMs = 2000;
    static constexpr int kPortRefreshMs = 1000;

    int statePollMs = kStatePollMs;
    int portRefreshMs = kPortRefreshMs;
    ExchangerTimings link;
    ProductionTimings production;
};

// The project's version, from the build.
constexpr const char* kProgramVersion = ORVO_PROGRAM_VERSION;
