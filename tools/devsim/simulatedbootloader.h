#pragma once

#include "simulatoroptions.h"

#include <QByteArray>
#include <QList>

// The device's boot loader: takes a firmware image over the line and reports
// its progress in FirmwareProgress frames. Water meters take the image in
// pieces (80 bytes, then 256 bytes per request; every progress frame in the
// running state asks for the next piece) and echo every byte they receive;
// the other models take the image whole and report every 4 KiB. Knows nothing
// of the transport.
class SimulatedBootloader {
public:
    enum class Outcome { Receiving, Done, Failed, Corrupt, Silent };

    // Bytes to send once `afterByte` bytes of the chunk just received have
    // arrived (1 for the echo of the chunk, which follows it byte by byte).
    struct Reply {
        qsizetype afterByte;
        QByteArray bytes;
    };

    static constexpr qsizetype kFirstPiece = 80;
    static constexpr qsizetype kPiece = 256;
    static constexpr qsizetype kReportEvery = 4096; // whole-image reception

    SimulatedBootloader(bool inPieces, const SimulatorOptions& options);

    // The line the boot loader prints when it is ready for an image.
    static QByteArray readyLine();
    // A fresh reception, as after the device restarted into its boot loader.
    void restart();
    QList<Reply> receive(const QByteArray& chunk);

    Outcome outcome() const { return m_outcome; }
    int attempts() const { return m_attempts; }
    // What arrived in this attempt, and the last image taken whole.
    QByteArray received() const { return m_image; }
    QByteArray lastImage() const { return m_lastImage; }
    // Pieces mode: the bytes that arrived for each request, and the bytes
    // that arrived before the boot loader had asked for them.
    QList<qsizetype> pieces() const;
    qsizetype earlyBytes() const { return m_earlyBytes; }

private:
    qsizetype nextReportAt() const;
    QByteArray report();
    QByteArray progressFrame(uint8_t state) const;

    bool m_inPieces;
    SimulatorOptions m_options;
    Outcome m_outcome = Outcome::Receiving;
    int m_attempts = 0;
    QByteArray m_image;
    QByteArray m_lastImage;
    qint64 m_total = -1; // declared by the image header; -1 until it has arrived
    qsizetype m_nextPieceEnd = kFirstPiece;
    qsizetype m_currentPiece = 0;
    QList<qsizetype> m_pieces;
    qsizetype m_earlyBytes = 0;
};
