#include "qrpenalty.h"

namespace qr {
namespace {

// Lines are handled W words at a time, W as small as the symbol allows
// (versions 1-9 fit one word with the four-module margin, 10-25 two).
constexpr int kMaxWords = 3;

// Without relying on a population-count instruction, which the baseline
// x86-64 target lacks.
inline int popcount64(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

template <int W> struct Bits { uint64_t w[W]; };

template <int W> inline Bits<W> load(const BitLine& line) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = line.w[i];
    return r;
}

template <int W> inline int popcount(const Bits<W>& a) {
    int n = 0;
    for (int i = 0; i < W; ++i)
        n += popcount64(a.w[i]);
    return n;
}

template <int W> inline bool any(const Bits<W>& a) {
    uint64_t v = 0;
    for (int i = 0; i < W; ++i)
        v |= a.w[i];
    return v != 0;
}

// Bit k of the result is bit k + n of a (0 < n < 64).
template <int W> inline Bits<W> down(const Bits<W>& a, int n) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = (a.w[i] >> n) | (i + 1 < W ? a.w[i + 1] << (64 - n) : 0);
    return r;
}

// Bit k of the result is bit k - n of a (0 < n < 64).
template <int W> inline Bits<W> up(const Bits<W>& a, int n) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = (a.w[i] << n) | (i > 0 ? a.w[i - 1] >> (64 - n) : 0);
    return r;
}

template <int W> inline Bits<W> operator&(const Bits<W>& a, const Bits<W>& b) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = a.w[i] & b.w[i];
    return r;
}

template <int W> inline Bits<W> operator^(const Bits<W>& a, const Bits<W>& b) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = a.w[i] ^ b.w[i];
    return r;
}

template <int W> inline Bits<W> operator~(const Bits<W>& a) {
    Bits<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = ~a.w[i];
    return r;
}

// Bits 0 .. count-1 set.
template <int W> Bits<W> lowBits(int count) {
    Bits<W> m;
    for (int i = 0; i < W; ++i) {
        const int n = count - 64 * i;
        m.w[i] = n >= 64 ? ~0ull : n <= 0 ? 0 : (1ull << n) - 1;
    }
    return m;
}

constexpr int kFinderLikePenalty = 40;
constexpr int kBlockPenalty = 3;

// Rules 1 and 3 for one line.
template <int W> int linePenalty(const BitLine& stored, const Bits<W>& fiveStarts) {
    const Bits<W> line = load<W>(stored);

    // Rule 1: a run of n >= 5 holds n - 4 windows of five equal modules and
    // costs n - 2, that is its windows plus 2 for the run.
    const Bits<W> equal = ~(line ^ down(line, 1));
    const Bits<W> five = equal & down(equal, 1) & down(equal, 2) & down(equal, 3) & fiveStarts;
    int score = 0;
    if (any(five))
        score += popcount(five) + 2 * popcount(five & ~up(five, 1));

    // Rule 3: with the line moved four modules in, the light beyond the edge
    // is part of it. Bit p of s[k] is module p + k - 4; a match at p is the
    // sequence dark-light-dark-dark-dark-light-dark with light on both sides
    // and four light modules before it (a) or after it (b).
    Bits<W> s[15];
    s[0] = up(line, 4);
    for (int k = 1; k < 15; ++k)
        s[k] = down(s[0], k);
    const Bits<W> core = s[4] & ~s[5] & s[6] & s[7] & s[8] & ~s[9] & s[10] & ~s[11];
    if (!any(core))
        return score;
    const Bits<W> lightBefore = ~s[0] & ~s[1] & ~s[2] & ~s[3];
    const Bits<W> lightAfter = ~s[12] & ~s[13] & ~s[14];
    const Bits<W> a = core & lightBefore;
    // b needs the light module before the sequence and four after it.
    const Bits<W> b = core & ~s[3] & lightAfter;
    // A sequence with light on both sides matches both and counts once.
    const int sequences = popcount(a) + popcount(b) - popcount(a & b);
    return score + kFinderLikePenalty * sequences;
}

template <int W> int score(const PackedSymbol& symbol) {
    const int size = symbol.size;
    // Windows of five must start at 0 .. size-5; pairs at 0 .. size-2.
    const Bits<W> fiveStarts = lowBits<W>(size - 4);
    const Bits<W> pairStarts = lowBits<W>(size - 1);

    int score = 0;
    int dark = 0;
    for (int k = 0; k < size; ++k) {
        score += linePenalty<W>(symbol.rows[k], fiveStarts);
        score += linePenalty<W>(symbol.cols[k], fiveStarts);
        dark += popcount(load<W>(symbol.rows[k]));
    }

    int blocks = 0;
    for (int y = 0; y + 1 < size; ++y) {
        const Bits<W> a = load<W>(symbol.rows[y]);
        const Bits<W> vertical = ~(a ^ load<W>(symbol.rows[y + 1]));
        blocks += popcount(vertical & down(vertical, 1) & ~(a ^ down(a, 1)) & pairStarts);
    }
    score += kBlockPenalty * blocks;

    const int total = size * size;
    const int lightPercent = (total - dark) * 100 / total;
    const int deviation = lightPercent > 50 ? lightPercent - 50 : 50 - lightPercent;
    return score + 10 * (deviation / 5);
}

} // namespace

int penaltyScore(const PackedSymbol& symbol) {
    // The line plus four light modules before it must fit; the four after
    // may fall off the top, as bits shifted in from there are light too.
    const int bits = symbol.size + 4;
    if (bits <= 64)
        return score<1>(symbol);
    if (bits <= 128)
        return score<2>(symbol);
    return score<kMaxWords>(symbol);
}

int penaltyScore(const uint8_t* cells, int size, PackedSymbol& scratch) {
    scratch.size = size;
    for (int k = 0; k < size; ++k)
        scratch.rows[k] = scratch.cols[k] = BitLine{};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (cells[y * size + x])
                setModule(scratch, x, y);
        }
    }
    return penaltyScore(scratch);
}

} // namespace qr
