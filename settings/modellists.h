#pragma once

#include <QVector>
#include <cstdint>

struct ModelIdPair {
    uint8_t model;
    uint16_t id;
};

constexpr int kModelSettingsPairs = 475;
constexpr int kModelStatePairs = 445;
extern const ModelIdPair ModelSettingsList[kModelSettingsPairs];
extern const ModelIdPair ModelStateList[kModelStatePairs];

// Identifiers of one model in list order; empty for a model without a list.
QVector<uint16_t> settingsIdsOf(uint8_t model);
QVector<uint16_t> stateIdsOf(uint8_t model);
bool modelHasSetting(uint8_t model, uint16_t id);
