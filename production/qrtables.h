#pragma once

#include <cstdint>

// Symbol capacity and layout tables of QR Code Model 2, versions 1 to 40.
// Levels are numbered 0 L, 1 M, 2 Q, 3 H throughout the encoder.
namespace qr {

constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 40;
constexpr int kLevels = 4;
constexpr int kMaxSize = 177;           // modules per side of version 40
constexpr int kMaxDataCodewords = 2956; // version 40 at level L
constexpr int kMaxCodewords = 3706;     // version 40, data and error correction
constexpr int kMaxEcPerBlock = 30;
constexpr int kMaxBlocks = 81; // version 40 at level H
constexpr int kMaxAlignment = 7;

constexpr int symbolSize(int version) {
    return version * 4 + 17;
}

int totalCodewords(int version);
int ecCodewordsPerBlock(int version, int level);
int blockCount(int version, int level);
int dataCodewords(int version, int level);

// Centre coordinates of the alignment patterns along one axis; every pairing
// of two of them is a centre except the three that meet a finder pattern.
struct AlignmentPositions {
    int count;
    uint8_t pos[kMaxAlignment];
};
const AlignmentPositions& alignmentPositions(int version);

} // namespace qr
