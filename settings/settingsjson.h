#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>

// The current settings of the store as one JSON document: inputs, schedules,
// network flags, the model's sensors and the 1-Wire thresholds. Members are
// kept in ascending key order (as a JSON object keeps them) and the text is
// compact, so the same store always gives the same bytes.
namespace SettingsJson {

constexpr int kVersion = 1;

// The document for a model, built from the settings store.
QJsonObject build(uint8_t model);
// build(model) as compact UTF-8 text.
QByteArray text(uint8_t model);

// Time zone offset in minutes as "+03:00", "-12:00", "-00:30".
QString timeZoneText(int16_t minutes);

// Period codes of the collection and transmission periods: "1h", "5m"...,
// "unknown" for any other code.
QString collectionPeriodToString(uint8_t code);
QString transmissionPeriodToString(uint8_t code);

} // namespace SettingsJson
