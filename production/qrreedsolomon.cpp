#include "qrreedsolomon.h"

#include "qrtables.h"

#include <cstring>

namespace qr {
namespace {

struct Field {
    uint8_t exp[512]; // doubled so that a sum of two logarithms needs no reduction
    uint8_t log[256];
};

constexpr Field makeField() {
    Field f{};
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        f.exp[i] = static_cast<uint8_t>(x);
        f.exp[i + 255] = static_cast<uint8_t>(x);
        f.log[x] = static_cast<uint8_t>(i);
        x <<= 1;
        if (x & 0x100)
            x ^= 0x11D;
    }
    f.exp[510] = f.exp[0];
    f.exp[511] = f.exp[1];
    return f;
}

constexpr Field kField = makeField();

constexpr uint8_t mul(uint8_t a, uint8_t b) {
    return a == 0 || b == 0 ? 0 : kField.exp[kField.log[a] + kField.log[b]];
}

// Generator polynomials (x - a^0)(x - a^1)...(x - a^(n-1)) for every degree n
// a symbol uses, kept as the logarithms of their coefficients below the
// leading one, highest power first.
struct Generators {
    uint8_t logCoefficient[kMaxEcPerBlock + 1][kMaxEcPerBlock];
};

constexpr Generators makeGenerators() {
    Generators g{};
    for (int degree = 1; degree <= kMaxEcPerBlock; ++degree) {
        uint8_t poly[kMaxEcPerBlock + 1] = {1}; // poly[i] is the coefficient of x^(degree-i)
        for (int root = 0; root < degree; ++root) {
            // Multiply by (x + a^root); subtraction is addition in GF(2^8).
            const uint8_t r = kField.exp[root];
            for (int i = root + 1; i >= 1; --i)
                poly[i] = static_cast<uint8_t>(poly[i] ^ mul(poly[i - 1], r));
        }
        // No coefficient of a generator is zero, so every one has a logarithm.
        for (int i = 0; i < degree; ++i)
            g.logCoefficient[degree][i] = kField.log[poly[i + 1]];
    }
    return g;
}

constexpr Generators kGenerators = makeGenerators();

} // namespace

void reedSolomonRemainder(const uint8_t* data, int dataCount, uint8_t* ec, int ecCount) {
    const uint8_t* gen = kGenerators.logCoefficient[ecCount];
    std::memset(ec, 0, static_cast<size_t>(ecCount));
    for (int i = 0; i < dataCount; ++i) {
        const uint8_t factor = data[i] ^ ec[0];
        std::memmove(ec, ec + 1, static_cast<size_t>(ecCount - 1));
        ec[ecCount - 1] = 0;
        if (factor == 0)
            continue;
        const int logFactor = kField.log[factor];
        for (int j = 0; j < ecCount; ++j)
            ec[j] ^= kField.exp[gen[j] + logFactor];
    }
}

} // namespace qr
