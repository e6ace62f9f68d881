#include "trafficredaction.h"

#include "linkframe.h"
#include "secretsettings.h"

#include <algorithm>

namespace TrafficRedaction {

namespace {

// Offsets inside a payload.
constexpr qsizetype kValueIdAt = 4; // counter (4), id (2), size (1), value
constexpr qsizetype kValueAt = 7;
constexpr qsizetype kPasswordAt = 4;  // counter (4), password (2)
constexpr qsizetype kBlockSizeAt = 4; // constant 1 (4), block size (2), records, CRC (2)
constexpr qsizetype kRecordsAt = 6;
constexpr qsizetype kRecordHeader = 3; // id (2), size (1)
constexpr qsizetype kCrcSize = 2;

class Masker {
public:
    explicit Masker(QByteArray& frame) : m_frame(frame) {}

    // Bytes [from, to) of the frame, clipped to it.
    void mask(qsizetype from, qsizetype to) {
        from = std::max<qsizetype>(from, 0);
        to = std::min(to, m_frame.size());
        if (from >= to)
            return;
        std::fill(m_frame.begin() + from, m_frame.begin() + to, kMask);
        m_masked = true;
    }
    bool masked() const { return m_masked; }

private:
    QByteArray& m_frame;
    bool m_masked = false;
};

uint16_t le16At(const QByteArray& frame, qsizetype at) {
    return LinkFrame::readLe16(reinterpret_cast<const uint8_t*>(frame.constData()) + at);
}

// A value frame (single-value write or setting value answer) of a secret row:
// everything after its size byte, whatever the size byte says.
void maskSecretValue(const QByteArray& frame, qsizetype payloadEnd, Masker& m) {
    const qsizetype p = LinkFrame::kHeaderSize;
    if (payloadEnd < p + kValueAt)
        return;
    if (SecretSettings::contains(le16At(frame, p + kValueIdAt)))
        m.mask(p + kValueAt, payloadEnd);
}

// The records of the write-all block; a record that runs past the block
// leaves the rest of it unreadable, so the rest is masked.
void maskSecretRecords(const QByteArray& frame, qsizetype payloadEnd, Masker& m) {
    const qsizetype p = LinkFrame::kHeaderSize;
    if (payloadEnd < p + kRecordsAt)
        return;
    const qsizetype blockEnd =
        std::min<qsizetype>(p + kRecordsAt + le16At(frame, p + kBlockSizeAt), payloadEnd);
    const qsizetype recordsEnd = blockEnd - kCrcSize;
    bool any = false;
    qsizetype at = p + kRecordsAt;
    while (at + kRecordHeader <= recordsEnd) {
        const qsizetype valueEnd = at + kRecordHeader + uint8_t(frame.at(at + 2));
        if (valueEnd > recordsEnd) {
            m.mask(at, payloadEnd);
            return;
        }
        if (SecretSettings::contains(le16At(frame, at))) {
            m.mask(at + kRecordHeader, valueEnd);
            any = true;
        }
        at = valueEnd;
    }
    if (any)
        m.mask(recordsEnd, blockEnd);
}

void maskKnownTexts(const QByteArray& frame, const QList<QByteArray>& secrets, Masker& m) {
    for (const QByteArray& secret : secrets) {
        if (secret.size() < kMinSearchedSecret)
            continue;
        for (qsizetype at = frame.indexOf(secret); at >= 0;
             at = frame.indexOf(secret, at + secret.size()))
            m.mask(at, at + secret.size());
    }
}

} // namespace

QByteArray redacted(const QByteArray& frame, const QList<QByteArray>& knownSecrets, bool* masked) {
    QByteArray out = frame;
    Masker m(out);
    if (frame.size() >= LinkFrame::kHeaderSize) {
        const qsizetype payloadEnd =
            std::min<qsizetype>(LinkFrame::kHeaderSize + le16At(frame, 1), frame.size());
        switch (uint8_t(frame.at(3))) {
        case LinkFrame::SetParamRequest:
        case LinkFrame::SettingValue:
            maskSecretValue(frame, payloadEnd, m);
            break;
        case LinkFrame::WriteSettingsRequest:
            maskSecretRecords(frame, payloadEnd, m);
            break;
        case LinkFrame::PasswordRequest:
            m.mask(LinkFrame::kHeaderSize + kPasswordAt, payloadEnd);
            break;
        default:
            break;
        }
        maskKnownTexts(frame, knownSecrets, m);
        if (m.masked())
            m.mask(payloadEnd, payloadEnd + kCrcSize);
    }
    if (masked)
        *masked = m.masked();
    return out;
}

} // namespace TrafficRedaction
