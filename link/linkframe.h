#pragma once

#include <QByteArray>
#include <cstdint>

// Link frame: 0xAA, payload length (LE16), code, payload, CRC-16 (LE) over
// header and payload.
namespace LinkFrame {

constexpr uint8_t kSync = 0xAA;
constexpr int kHeaderSize = 4;
constexpr int kOverhead = 6; // header + CRC

enum Code : uint8_t {
    CommandRequest = 2,
    CommandAnswer = 3,
    SetParamRequest = 4,
    SetParamAnswer = 5,
    ReadSettingRequest = 6,
    SettingValue = 7,
    DebugText = 8,
    FirmwareProgress = 9,
    WriteSettingsRequest = 10,
    WriteSettingsAnswer = 11,
    PasswordRequest = 12,
    PasswordAnswer = 13,
};

// Codes the program itself sends (and 0); seen on the receive side they are
// the device echoing our requests and are skipped.
bool isOwnRequestCode(uint8_t code);

// Whole frame with header and CRC around the given payload.
QByteArray build(uint8_t code, const QByteArray& payload);

QByteArray commandRequest(uint32_t counter, uint8_t command);
QByteArray setParamRequest(uint32_t counter, uint16_t id, const QByteArray& value);
QByteArray readSettingRequest(uint32_t counter, uint16_t id);
QByteArray passwordRequest(uint32_t counter, uint16_t password);
// payload = the write-all payload (constant 1, block size, records, CRC).
QByteArray writeSettingsRequest(const QByteArray& payload);

// Write-all payload for a model: LE32 1, LE16 N, setting records, CRC-16.
QByteArray writeSettingsPayload(uint8_t model);

void appendLe16(QByteArray& out, uint16_t v);
void appendLe32(QByteArray& out, uint32_t v);
uint16_t readLe16(const uint8_t* p);
uint32_t readLe32(const uint8_t* p);

} // namespace LinkFrame
