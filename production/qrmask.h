#pragma once

#include "qrmatrix.h"
#include "qrpenalty.h"

#include <cstdint>

namespace qr {

constexpr int kMaskCount = 8;

// Whether the mask pattern inverts the module in row i, column j.
bool maskInverts(int mask, int i, int j);

// Writes the grid with the mask applied to every module outside the function
// patterns as a plain 0/1 grid (row-major, 1 dark).
void applyMask(const Matrix& m, int mask, uint8_t* out);

// The modules a mask pattern inverts over the largest symbol, by rows and by
// columns; a smaller symbol uses the top-left part. Function patterns are
// not taken out here.
struct MaskLines {
    BitLine rows[kMaxSize];
    BitLine cols[kMaxSize];
};
const MaskLines& maskLines(int mask);

} // namespace qr
