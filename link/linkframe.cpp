/*
 * Builds and reads link frames: build wraps a payload in the sync byte, a little-endian length,
 * the code and a CRC-16 over all of these, and each request function lays out its own payload
 * before calling it. The read and append helpers keep every multi-byte field little-endian, and
 * isOwnRequestCode lets the receive side recognise the codes the program sends itself.
 */
#include "linkframe.h"

#include "crc16.h"
#include "settingstable.h"

namespace LinkFrame {

bool isOwnRequestCode(uint8_t code) {
    switch (code) {
    case 0:
    case CommandRequest:
    case SetParamRequest:
    case ReadSettingRequest:
    case WriteSettingsRequest:
    case PasswordRequest:
        return true;
    default:
        return false;
    }
}

// Low byte first: 0x1234 goes out as 34 12, and readLe16 turns those two bytes back into 0x1234.
void appendLe16(QByteArray& out, uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

void appendLe32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint16_t readLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The length field counts only the payload and is cut to 16 bits; the CRC is computed before it is
// appended, so it covers sync, length, code and payload. An empty payload gives a 6-byte frame.
QByteArray build(uint8_t code, const QByteArray& payload) {
    QByteArray f;
    f.reserve(payload.size() + kOverhead);
    f.append(static_cast<char>(kSync));
    appendLe16(f, static_cast<uint16_t>(payload.size()));
    f.append(static_cast<char>(code));
    f.append(payload);
    appendLe16(
        f, crc16(reinterpret_cast<const uint8_t*>(f.constData()), static_cast<uint16_t>(f.size())));
    return f;
}

QByteArray commandRequest(uint32_t counter, uint8_t command) {
    QByteArray p;
    appendLe32(p, counter);
    p.append(static_cast<char>(command));
    return build(CommandRequest, p);
}

QByteArray setParamRequest(uint32_t counter, uint16_t id, const QByteArray& value) {
    QByteArray p;
    appendLe32(p, counter);
    appendLe16(p, id);
    p.append(static_cast<char>(value.size()));
    p.append(value);
    return build(SetParamRequest, p);
}

QByteArray readSettingRequest(uint32_t counter, uint16_t id) {
    QByteArray p;
    appendLe32(p, counter);
    appendLe16(p, id);
    return build(ReadSettingRequest, p);
}

QByteArray passwordRequest(uint32_t counter, uint16_t password) {
    QByteArray p;
    appendLe32(p, counter);
    appendLe16(p, password);
    return build(PasswordRequest, p);
}

QByteArray writeSettingsRequest(const QByteArray& payload) {
    return build(WriteSettingsRequest, payload);
}

// The CRC is appended to the records before their size is taken, so N counts it too: 10 record
// bytes give N = 12 and an 18-byte payload.
QByteArray writeSettingsPayload(uint8_t model) {
    QByteArray records = SettingsTable::packSettings(model);
    appendLe16(records, crc16(reinterpret_cast<const uint8_t*>(records.constData()),
                              static_cast<uint16_t>(records.size())));
    QByteArray payload;
    appendLe32(payload, 1);
    appendLe16(payload, static_cast<uint16_t>(records.size()));
    payload.append(records);
    return payload;
}

} // namespace LinkFrame
