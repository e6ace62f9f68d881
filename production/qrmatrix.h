#pragma once

#include "qrtables.h"

#include <cstdint>

namespace qr {

// Module grid of one symbol, row-major (index y * size + x). Bit 0 of a cell
// is the module's colour (1 dark), bit 1 marks a function-pattern module,
// which keeps its colour under every mask.
constexpr uint8_t kDark = 0x01;
constexpr uint8_t kFunction = 0x02;

struct Matrix {
    int size = 0;
    uint8_t cell[kMaxSize * kMaxSize];
};

// Clears the grid for the version and draws finder, separator, timing and
// alignment patterns, the dark module and the version information, and
// reserves the format-information areas.
void drawFunctionPatterns(Matrix& m, int version);

// Places the codewords' bits, most significant first, in the zig-zag order
// of two-module columns from the bottom-right corner. Left-over modules stay
// light.
void placeCodewords(Matrix& m, const uint8_t* codewords, int count);

// 15-bit format information: level, mask and BCH(15,5) check bits, masked.
uint16_t formatInformation(int level, int mask);
// 18-bit version information: version and BCH(18,6) check bits.
uint32_t versionInformation(int version);

// Calls put(x, y, bit) for the 15 positions of each format-information copy:
// around the top-left finder, and split between the top-right and the
// bottom-left finder. Bit 0 is the least significant.
template <typename Put> void forEachFormatModule(int size, uint16_t bits, Put put) {
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i)
        put(8, i, bit(i));
    put(8, 7, bit(6));
    put(8, 8, bit(7));
    put(7, 8, bit(8));
    for (int i = 9; i < 15; ++i)
        put(14 - i, 8, bit(i));
    for (int i = 0; i < 8; ++i)
        put(size - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i)
        put(8, size - 15 + i, bit(i));
}

// Writes both copies of the format information into a plain 0/1 grid.
void writeFormatInformation(uint8_t* cells, int size, int level, int mask);

} // namespace qr
