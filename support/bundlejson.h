#pragma once

#include "valuenames.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>

// The JSON documents of the support bundle, read from the settings store.
// Rows of SecretSettings never give their value: they are listed as removed.
namespace BundleJson {

struct Program {
    QString version;
    QString buildMoment;
};

struct Device {
    uint8_t model = 0;
    QString modelName;
    bool connected = false;
    QString port;
};

// Program version, build, the Qt it was built with and runs on, the system.
QJsonObject program(const Program& program);
// Model and firmware version, whether and where it is connected.
QJsonObject device(const Device& device);
// Every state row of the model's list as the store holds it.
QJsonObject state(uint8_t model, const ValueNames& names);
// The program's settings document and every setting row of the model's list.
QJsonObject settings(uint8_t model, const ValueNames& names);

// One row: name (if known), value in its format, bytes in hex; for a secret
// row the name and "removed" only.
QJsonObject row(uint16_t id, const ValueName* name);
// "0x07F", the key of a row.
QString idKey(uint16_t id);

} // namespace BundleJson
