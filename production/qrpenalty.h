#pragma once

#include "qrtables.h"

#include <cstdint>

namespace qr {

// One row or column of a symbol, one bit per module (bit k is module k,
// 1 dark), zero beyond the symbol's edge.
struct BitLine {
    uint64_t w[3];
};

// A symbol held both by rows and by columns, so that every line is scanned
// a machine word at a time.
struct PackedSymbol {
    int size = 0;
    BitLine rows[kMaxSize]; // rows[y] bit x
    BitLine cols[kMaxSize]; // cols[x] bit y
};

inline void setBit(BitLine& line, int k) {
    line.w[k >> 6] |= 1ull << (k & 63);
}

inline void setModule(PackedSymbol& symbol, int x, int y) {
    setBit(symbol.rows[y], x);
    setBit(symbol.cols[x], y);
}

// Penalty score: for each run of five or more modules of one colour in a
// line, its length - 2; 3 for each 2 x 2 block of one colour; 40 for each
// dark-light-dark-dark-dark-light-dark sequence with light on both sides and
// four light modules before or after it (beyond the edge counts as light);
// 10 for each full 5 % the light share departs from half. Lower is better.
int penaltyScore(const PackedSymbol& symbol);

// The same for a plain 0/1 grid (row-major, 1 dark); packs it into scratch.
int penaltyScore(const uint8_t* cells, int size, PackedSymbol& scratch);

} // namespace qr
