/*
 * Draws the fixed structure of a symbol into a Matrix and flags each such module with kFunction.
 * It then fills the other cells with codeword bits. drawFunctionPatterns must run first, because
 * placeCodewords skips function cells and relies on the others being cleared. The format and
 * version information are computed here as BCH codewords. The format bits go into a separate plain
 * grid through writeFormatInformation, while the matrix only reserves their cells.
 */
#include "qrmatrix.h"

#include <cstring>

namespace qr {
namespace {

void set(Matrix& m, int x, int y, bool dark) {
    m.cell[y * m.size + x] = static_cast<uint8_t>(kFunction | (dark ? kDark : 0));
}

// The 7 x 7 finder with its light separator, clipped at the symbol's edge.
void drawFinder(Matrix& m, int cx, int cy) {
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            if (x < 0 || y < 0 || x >= m.size || y >= m.size)
                continue;
            const int ax = dx < 0 ? -dx : dx;
            const int ay = dy < 0 ? -dy : dy;
            // ring is the distance from the centre along the larger axis. Rings 0 and 1 form the
            // dark 3 x 3 core, ring 2 is light, ring 3 is the dark border and ring 4 is the light
            // separator, which is clipped where it falls outside the symbol.
            const int ring = ax > ay ? ax : ay;
            set(m, x, y, ring != 2 && ring != 4);
        }
    }
}

void drawAlignment(Matrix& m, int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int ax = dx < 0 ? -dx : dx;
            const int ay = dy < 0 ? -dy : dy;
            set(m, cx + dx, cy + dy, (ax > ay ? ax : ay) != 1);
        }
    }
}

} // namespace

uint16_t formatInformation(int level, int mask) {
    // Level indicators: L 01, M 00, Q 11, H 10.
    static constexpr int kLevelBits[kLevels] = {1, 0, 3, 2};
    const int data = (kLevelBits[level] << 3) | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return static_cast<uint16_t>(((data << 10) | (rem & 0x3FF)) ^ 0x5412);
}

uint32_t versionInformation(int version) {
    uint32_t rem = static_cast<uint32_t>(version);
    for (int i = 0; i < 12; ++i)
        rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return (static_cast<uint32_t>(version) << 12) | (rem & 0xFFF);
}

void drawFunctionPatterns(Matrix& m, int version) {
    const int size = symbolSize(version);
    m.size = size;
    std::memset(m.cell, 0, static_cast<size_t>(size * size));

    // The timing patterns are drawn first so that the finders overwrite them where the two
    // overlap.
    for (int i = 0; i < size; ++i) {
        set(m, 6, i, i % 2 == 0);
        set(m, i, 6, i % 2 == 0);
    }
    drawFinder(m, 3, 3);
    drawFinder(m, size - 4, 3);
    drawFinder(m, 3, size - 4);

    const AlignmentPositions& align = alignmentPositions(version);
    for (int i = 0; i < align.count; ++i) {
        for (int j = 0; j < align.count; ++j) {
            const int last = align.count - 1;
            // The three corner combinations of the position list would sit on the finders, so they
            // are skipped.
            const bool onFinder =
                (i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0);
            if (!onFinder)
                drawAlignment(m, align.pos[i], align.pos[j]);
        }
    }

    // Both format areas are reserved as light function modules, so the bit values passed here do
    // not matter.
    forEachFormatModule(size, 0, [&m](int x, int y, bool) { set(m, x, y, false); });
    set(m, 8, size - 8, true);

    if (version >= 7) {
        const uint32_t bits = versionInformation(version);
        for (int i = 0; i < 18; ++i) {
            const bool dark = ((bits >> i) & 1) != 0;
            // The 18 bits fill a 3 x 6 block in each copy; for example, bit 4 lands at (size - 10,
            // 1) and, mirrored, at (1, size - 10).
            const int a = size - 11 + i % 3;
            const int b = i / 3;
            set(m, a, b, dark);
            set(m, b, a, dark);
        }
    }
}

void placeCodewords(Matrix& m, const uint8_t* codewords, int count) {
    const int size = m.size;
    const int totalBits = count * 8;
    int bit = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6) // the vertical timing pattern takes a whole column
            right = 5;
        // The direction alternates for each column pair. In a 21-module symbol the pair at 20 goes
        // up and 18 goes down; after the timing column, 5 goes down and 3 goes up.
        const bool upward = ((right + 1) & 2) == 0;
        for (int v = 0; v < size; ++v) {
            const int y = upward ? size - 1 - v : v;
            for (int x = right; x >= right - 1; --x) {
                uint8_t& c = m.cell[y * size + x];
                if (c & kFunction)
                    continue;
                // Cells after the last codeword bit keep their cleared value, so the remainder
                // modules stay light.
                if (bit < totalBits && ((codewords[bit >> 3] >> (7 - (bit & 7))) & 1))
                    c = kDark;
                ++bit;
            }
        }
    }
}

void writeFormatInformation(uint8_t* cells, int size, int level, int mask) {
    forEachFormatModule(
        size, formatInformation(level, mask),
        [cells, size](int x, int y, bool dark) { cells[y * size + x] = dark ? 1 : 0; });
}

} // namespace qr
