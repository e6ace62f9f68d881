/*
 * Defines the eight mask patterns once, as inverts<Mask> with i the row and j the column. It
 * serves them three ways: a runtime predicate, a routine that writes a masked 0/1 grid, and packed
 * row and column bit lines for scoring. Any mask number other than 0 to 6 falls to pattern 7 in
 * both switches.
 */
#include "qrmask.h"

namespace qr {
namespace {

template <int Mask> bool inverts(int i, int j) {
    switch (Mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        // For example, row 3, column 4 gives 1 + 1 = 2, which is even, so pattern 4 inverts that
        // module.
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
        return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

template <int Mask> void applyMaskT(const Matrix& m, uint8_t* out) {
    const int size = m.size;
    for (int i = 0; i < size; ++i) {
        const uint8_t* row = m.cell + i * size;
        uint8_t* dst = out + i * size;
        for (int j = 0; j < size; ++j) {
            const uint8_t c = row[j];
            // Function modules keep their colour under every pattern, and the kFunction flag is
            // dropped from the output.
            const bool flip = !(c & kFunction) && inverts<Mask>(i, j);
            dst[j] = static_cast<uint8_t>((c & kDark) ^ (flip ? 1 : 0));
        }
    }
}

struct AllMaskLines {
    MaskLines mask[kMaskCount];
};

void buildMaskLines(AllMaskLines& all) {
    for (int mask = 0; mask < kMaskCount; ++mask) {
        for (int i = 0; i < kMaxSize; ++i) {
            for (int j = 0; j < kMaxSize; ++j) {
                if (maskInverts(mask, i, j)) {
                    // Each inverted module is set twice, at bit j of row i and at bit i of column
                    // j, so the two views agree.
                    setBit(all.mask[mask].rows[i], j);
                    setBit(all.mask[mask].cols[j], i);
                }
            }
        }
    }
}

} // namespace

bool maskInverts(int mask, int i, int j) {
    switch (mask) {
    case 0:
        return inverts<0>(i, j);
    case 1:
        return inverts<1>(i, j);
    case 2:
        return inverts<2>(i, j);
    case 3:
        return inverts<3>(i, j);
    case 4:
        return inverts<4>(i, j);
    case 5:
        return inverts<5>(i, j);
    case 6:
        return inverts<6>(i, j);
    default:
        return inverts<7>(i, j);
    }
}

void applyMask(const Matrix& m, int mask, uint8_t* out) {
    switch (mask) {
    case 0:
        return applyMaskT<0>(m, out);
    case 1:
        return applyMaskT<1>(m, out);
    case 2:
        return applyMaskT<2>(m, out);
    case 3:
        return applyMaskT<3>(m, out);
    case 4:
        return applyMaskT<4>(m, out);
    case 5:
        return applyMaskT<5>(m, out);
    case 6:
        return applyMaskT<6>(m, out);
    default:
        return applyMaskT<7>(m, out);
    }
}

const MaskLines& maskLines(int mask) {
    // Built once, on first use, in static storage.
    static AllMaskLines all;
    // The comma expression runs buildMaskLines while initialising built, which the language does
    // only once, even when first calls happen at the same time.
    static const bool built = (buildMaskLines(all), true);
    (void)built;
    // mask indexes the array directly, so it must be 0 to 7.
    return all.mask[mask];
}

} // namespace qr
