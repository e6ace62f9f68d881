/*
 * Builds frames the way a device sends them: each helper lays out a little-endian payload with
 * LinkFrame's append helpers and wraps it with LinkFrame::build under a frame code, ready to feed
 * to the link's receive path.
 */
#pragma once

#include "linkframe.h"

#include <QByteArray>

// Frames as a device sends them.
namespace DeviceFrames {

inline QByteArray settingValue(uint16_t id, const QByteArray& value, uint32_t counter = 0) {
    QByteArray p;
    LinkFrame::appendLe32(p, counter);
    LinkFrame::appendLe16(p, id);
    p.append(static_cast<char>(value.size()));
    return LinkFrame::build(LinkFrame::SettingValue, p + value);
}

inline QByteArray withResult(uint8_t code, uint8_t result) {
    QByteArray p;
    LinkFrame::appendLe32(p, 0);
    p.append(static_cast<char>(result));
    return LinkFrame::build(code, p);
}

inline QByteArray debugText(const QByteArray& text) {
    return LinkFrame::build(LinkFrame::DebugText, text);
}

} // namespace DeviceFrames
