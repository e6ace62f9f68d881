#pragma once

// How long the production page waits for the device.
struct ProductionTimings {
    static constexpr int kTestStartMs = 5000;     // the report must begin
    static constexpr int kTestAnswerMs = 60000;   // the whole report
    static constexpr int kSettingsReadMs = 10000; // the water meter's label settings
    int testStartMs = kTestStartMs;
    int testAnswerMs = kTestAnswerMs;
    int settingsReadMs = kSettingsReadMs;
};
