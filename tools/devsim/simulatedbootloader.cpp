#include "simulatedbootloader.h"

#include "linkframe.h"
#include "simulatedfirmware.h"

namespace {

enum ProgressState : uint8_t { Running = 0, Done = 1, Failed = 2, Corrupt = 3 };

} // namespace

SimulatedBootloader::SimulatedBootloader(bool inPieces, const SimulatorOptions& options)
    : m_inPieces(inPieces), m_options(options) {}

QByteArray SimulatedBootloader::readyLine() {
    return QByteArrayLiteral("bootloader ready to receive firmware\n");
}

void SimulatedBootloader::restart() {
    ++m_attempts;
    m_outcome = Outcome::Receiving;
    m_image.clear();
    m_total = -1;
    m_nextPieceEnd = kFirstPiece;
    m_currentPiece = 0;
    m_pieces.clear();
    m_earlyBytes = 0;
}

QList<qsizetype> SimulatedBootloader::pieces() const {
    return m_currentPiece > 0 ? m_pieces + QList<qsizetype>{m_currentPiece} : m_pieces;
}

qsizetype SimulatedBootloader::nextReportAt() const {
    if (m_inPieces)
        return m_total > 0 ? std::min<qsizetype>(m_nextPieceEnd, m_total) : m_nextPieceEnd;
    if (m_total < 0)
        return SimulatedFirmware::kHeaderSize;
    const qsizetype next = (m_image.size() / kReportEvery + 1) * kReportEvery;
    return std::min<qsizetype>(next, m_total);
}

QList<SimulatedBootloader::Reply> SimulatedBootloader::receive(const QByteArray& chunk) {
    QList<Reply> replies;
    if (m_outcome != Outcome::Receiving)
        return replies; // a boot loader that has finished, failed or hung takes nothing
    if (m_inPieces)
        replies.append({1, chunk});
    bool asked = true; // whether the bytes at `pos` were asked for
    qsizetype pos = 0;
    while (pos < chunk.size() && m_outcome == Outcome::Receiving) {
        const qsizetype reportAt = nextReportAt();
        const qsizetype take = std::min<qsizetype>(chunk.size() - pos, reportAt - m_image.size());
        m_image.append(chunk.constData() + pos, take);
        m_currentPiece += take;
        if (!asked)
            m_earlyBytes += take;
        pos += take;
        if (m_total < 0) {
            // Once the header is in, the size it declares sets the report points.
            m_total = SimulatedFirmware::declaredSize(m_image);
            if (m_total != 0 && m_image.size() < nextReportAt())
                continue;
        } else if (m_image.size() < reportAt) {
            continue;
        }
        const QByteArray frame = report();
        if (!frame.isEmpty()) {
            replies.append({pos, frame});
            // Whatever else this chunk holds came before the next request.
            asked = !m_inPieces;
        }
    }
    // A boot loader that hangs while taking a piece does not echo it either.
    if (m_outcome == Outcome::Silent)
        return {};
    return replies;
}

// Called at each report point; returns the progress frame to send, if any.
QByteArray SimulatedBootloader::report() {
    if (m_inPieces) {
        m_pieces.append(m_currentPiece);
        m_currentPiece = 0;
        m_nextPieceEnd += kPiece;
    }
    if (m_total == 0) { // not an image this boot loader can take
        m_outcome = Outcome::Failed;
        return progressFrame(Failed);
    }
    if (m_total > 0 && m_image.size() >= m_total) {
        m_outcome = Outcome::Done;
        m_lastImage = m_image;
        return progressFrame(Done);
    }
    const bool faulty = m_options.firmwareFault != FirmwareFault::None &&
                        m_attempts <= m_options.firmwareFaultTimes;
    if (faulty && m_total > 0 &&
        m_image.size() * 100 >= m_total * qint64(m_options.firmwareFaultAtPercent)) {
        switch (m_options.firmwareFault) {
        case FirmwareFault::Failed:
            m_outcome = Outcome::Failed;
            return progressFrame(Failed);
        case FirmwareFault::Corrupt:
            m_outcome = Outcome::Corrupt;
            return progressFrame(Corrupt);
        case FirmwareFault::Silent:
        case FirmwareFault::None:
            m_outcome = Outcome::Silent;
            return {};
        }
    }
    return progressFrame(Running);
}

QByteArray SimulatedBootloader::progressFrame(uint8_t state) const {
    QByteArray payload;
    LinkFrame::appendLe32(payload, static_cast<uint32_t>(m_image.size()));
    LinkFrame::appendLe32(payload, static_cast<uint32_t>(std::max<qint64>(m_total, 0)));
    payload.append(static_cast<char>(state));
    return LinkFrame::build(LinkFrame::FirmwareProgress, payload);
}
