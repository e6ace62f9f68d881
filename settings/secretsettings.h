#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

// The rows of the settings table that hold passwords or keys. Their values go
// to the device and into settings files, and nowhere else: whatever the
// program hands out for others to read (the support bundle) leaves them out.
// The device's access password is no row; it travels only in the password
// frame (see TrafficRedaction).
namespace SecretSettings {

inline constexpr uint16_t kIds[] = {
    0x04C, // APN password
    0x07F, // MQTT password
    0x0F1, // settings-topic MQTT password
};

bool contains(uint16_t id);

// The texts the store holds in those rows (up to the first zero byte), the
// non-empty ones: frames that carry them anywhere else get them masked too.
QList<QByteArray> storedTexts();

} // namespace SecretSettings
