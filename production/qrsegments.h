#pragma once

#include <cstdint>

// Splitting a byte string into encoding-mode segments so that the bit stream
// stays short: classification of every byte, then merging of neighbours where
// one segment costs fewer bits than two.
namespace qr {

enum class Mode : uint8_t { Numeric, Alphanumeric, Byte, Kanji };

struct Segment {
    Mode mode;
    int16_t length; // in source bytes; a Kanji character counts 2
};

// Digits are the densest input (10 bits per 3 bytes): a longer source cannot
// fit version 40 at any level, so no segment list is ever longer than this.
constexpr int kMaxSourceLength = 7089;

// Character-count widths change at versions 10 and 27; the groups are
// numbered 0 (1-9), 1 (10-26) and 2 (27-40).
constexpr int kVersionGroups = 3;
int versionGroup(int version);
int firstVersionOfGroup(int group);
int lastVersionOfGroup(int group);

int countIndicatorBits(Mode mode, int group);
// Bits one segment takes in the stream: mode indicator, count and data.
int segmentBits(Mode mode, int length, int group);
// Characters the count indicator carries for a segment of that length.
int characterCount(Mode mode, int length);

bool isKanjiPair(uint8_t first, uint8_t second);
// Value in the 45-character table, or -1 for a byte outside it.
int alphanumericValue(uint8_t byte);

// Splits the source into segments for the version group; the segments are
// written to out, which must hold length entries. Returns their number.
class SegmentBuilder {
public:
    int build(const uint8_t* source, int length, int group, Segment* out);

private:
    void classify(const uint8_t* source, int length);
    void mergeDigitsAndText(int group);
    void mergeIntoBytes(int group);
    int bits(int index, int group) const;
    void remove(int index);

    // Doubly linked over fixed arrays: merging removes neighbours in place.
    Segment m_seg[kMaxSourceLength];
    int16_t m_next[kMaxSourceLength];
    int16_t m_prev[kMaxSourceLength];
    int m_head = -1;
};

} // namespace qr
