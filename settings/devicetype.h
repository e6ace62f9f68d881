#pragma once

#include <cstdint>
#include <initializer_list>

// Device model codes exactly as the device reports them in setting 0x3EF.
enum class EDeviceType : uint8_t {
    TM40 = 32,
    TM40r2 = 61,
    TM50 = 34,
    TM50r2 = 62,
    TM60 = 33,
    TM60Gsm = 56,
    TM60r2 = 63,
    TM70 = 35,
    TM70r2 = 64,
    TM80 = 29,
    TM80r2 = 65,
    WTR = 36,
};

// The one process-wide current model: set by the model list and overwritten
// by the device's answer for 0x3EF. Every per-model decision reads it.
extern uint8_t currentDeviceType;

inline bool currentIsWtr() {
    return currentDeviceType == static_cast<uint8_t>(EDeviceType::WTR);
}

// Whether a model code is one of the given models.
inline bool isModel(uint8_t model, std::initializer_list<EDeviceType> models) {
    for (EDeviceType m : models)
        if (model == static_cast<uint8_t>(m))
            return true;
    return false;
}

inline bool currentModelIs(std::initializer_list<EDeviceType> models) {
    return isModel(currentDeviceType, models);
}
