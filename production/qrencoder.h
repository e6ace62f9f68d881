#pragma once

#include "qrmatrix.h"
#include "qrpenalty.h"
#include "qrsegments.h"
#include "qrtables.h"

#include <cstdint>

// Encodes a byte string as a QR Code Model 2 symbol (versions 1 to 40).
// All working storage is part of the object, so a call never allocates; the
// object is large (some 200 KB) and meant to be kept, not put on a small stack.
class QrEncoder {
public:
    static constexpr int kMaxSize = qr::kMaxSize;

    // level: 0 L, 1 M, 2 Q, 3 H. version: 0 for the smallest that fits, or a
    // minimum 1..40; a larger one is taken only with autoExtent. mask: -1 for
    // the pattern with the lowest penalty, or a fixed pattern 0..7. A length
    // below 1 means the source runs to its terminating zero byte.
    // Returns false, leaving the matrix undefined, for an empty source, data
    // beyond version 40 (or beyond the given version without autoExtent) or
    // arguments out of range.
    bool encode(int level, int version, bool autoExtent, int mask, const char* source, int length);

    int level() const { return m_level; }
    int version() const { return m_version; }
    int mask() const { return m_mask; }
    int symbolSize() const { return m_size; }
    // Element [x][y] is column x, row y: 1 dark, 0 light.
    const uint8_t (&modules() const)[kMaxSize][kMaxSize] { return m_modules; }
    bool isDark(int x, int y) const { return m_modules[x][y] != 0; }

    // The segments the data went into, in order.
    int segmentCount() const { return m_segmentCount; }
    qr::Segment segment(int index) const { return m_segments[index]; }

private:
    bool chooseVersion(const uint8_t* source, int length, int requested, bool autoExtent);
    void buildCodewords();
    int chooseMask();
    void packPlacedSymbol();

    int m_level = 0;
    int m_version = 0;
    int m_mask = 0;
    int m_size = 0;
    int m_group = 0;
    int m_segmentCount = 0;

    qr::SegmentBuilder m_segmenter;
    qr::Segment m_segments[qr::kMaxSourceLength];
    uint8_t m_data[qr::kMaxDataCodewords];
    uint8_t m_ec[qr::kMaxBlocks * qr::kMaxEcPerBlock];
    uint8_t m_codewords[qr::kMaxCodewords];
    qr::Matrix m_matrix;
    qr::PackedSymbol m_placed;   // data placed, no mask, no format information
    qr::PackedSymbol m_function; // function modules, and all beyond the edge
    qr::PackedSymbol m_masked;   // the candidate being scored
    uint8_t m_candidate[kMaxSize * kMaxSize];
    uint8_t m_modules[kMaxSize][kMaxSize];
};
