#pragma once

// Timer intervals of the device link. Tests may pass shorter ones; the
// program always uses the defaults.
struct ExchangerTimings {
    static constexpr int kCommandTimeoutMs = 10000;
    static constexpr int kDevTypeDelayMs = 100;
    static constexpr int kDevTypeDelayFirmwareMs = 2000;
    static constexpr int kReconnectDelayMs = 4000;
    static constexpr int kFirmwareWatchdogMs = 5000;

    int commandTimeoutMs = kCommandTimeoutMs;
    int devTypeDelayMs = kDevTypeDelayMs;
    int devTypeDelayFirmwareMs = kDevTypeDelayFirmwareMs;
    int reconnectDelayMs = kReconnectDelayMs;
    int firmwareWatchdogMs = kFirmwareWatchdogMs;
};

// USB identifiers of the device's serial interface and the line speeds.
struct DeviceUsbId {
    unsigned short vendorId;
    unsigned short productId;
};
inline constexpr DeviceUsbId kDeviceUsbIds[] = {{0x0483, 0x5740}, {0x28E9, 0x018A}};
constexpr int kDeviceBaudRate = 115200;
constexpr int kWtrBaudRate = 9600;
