#pragma once

#include <cstdint>

// Markers that travel in the request queue as ReadSetting values; never real
// settings.
constexpr uint16_t kStateLoadedMarker = 201;
constexpr uint16_t kSettingsLoadedMarker = 202;
constexpr uint16_t kWriteSettingsMarker = 203;

constexpr uint16_t kDeviceTypeId = 0x3EF; // 1007
constexpr uint16_t kDeviceTimeId = 0x3F0; // 1008
constexpr uint16_t kImeiId = 0x428;       // 1064

// One element of the exchanger's request queue.
struct ExchangeRequest {
    enum Kind : uint32_t {
        ReadSetting = 0,
        Command = 1,
        WriteSettings = 2,
        SetParam = 3,
        Password = 4,
    };
    uint16_t value; // identifier, marker, command code or password
    Kind kind;

    bool operator==(const ExchangeRequest& o) const { return value == o.value && kind == o.kind; }
};

// Device command codes carried by CommandRequest.
enum rt_cmd_e : uint8_t {
    CmdGoToBootloader = 2,
    CmdProductionTest = 3,
    CmdResetCounter1 = 4,
    CmdResetCounter2 = 5,
    CmdResetCounter3 = 6,
    CmdResetCounter4 = 7,
    CmdOneWireAutoAdd = 10,
    CmdOneWireDeleteAll = 11,
    CmdMqttSendNow = 12,
    CmdWtrPrefix = 14,
    CmdWtrStateRequest = 15,
    CmdPollMeters = 16,
    CmdAddBlackBoxRecord = 17,
    CmdNetworkRegister = 19,
    CmdNetworkLeave = 20,
    CmdModbusPoll = 21,
    CmdClearBlackBox = 22,
    CmdLockReset = 23,
    CmdOneWireAddAll = 37,
    CmdResetCounter5 = 38,
    CmdResetCounter6 = 39,
};
