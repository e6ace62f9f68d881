/*
 * Builds a symbol's data codewords bit by bit. Each segment adds a 4-bit mode indicator, then its
 * character count in a width set by the version group, then its characters packed by mode.
 * Whatever capacity is left is filled with alternating pad bytes. The segments use up the source
 * in order, each taking the next length bytes.
 */
#include "qrbitstream.h"

#include <cstring>

namespace qr {
namespace {

// Appends bits by OR-ing them into the output, so the buffer must start zeroed; writeDataCodewords
// clears it first.
class BitWriter {
public:
    explicit BitWriter(uint8_t* out) : m_out(out) {}

    // Most significant bit first, as the symbol reads its codewords.
    void put(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if ((value >> i) & 1u)
                m_out[m_bits >> 3] |= static_cast<uint8_t>(0x80u >> (m_bits & 7));
            ++m_bits;
        }
    }
    int bits() const { return m_bits; }

private:
    uint8_t* m_out;
    int m_bits = 0;
};

void writeNumeric(BitWriter& w, const uint8_t* p, int n) {
    for (; n >= 3; n -= 3, p += 3)
        w.put((p[0] - '0') * 100u + (p[1] - '0') * 10u + (p[2] - '0'), 10);
    if (n == 2)
        w.put((p[0] - '0') * 10u + (p[1] - '0'), 7);
    else if (n == 1)
        w.put(p[0] - '0', 4);
}

void writeAlphanumeric(BitWriter& w, const uint8_t* p, int n) {
    // Pairs are combined as first * 45 + second in 11 bits; values 10 and 20 give 470. An odd last
    // character takes 6 bits.
    for (; n >= 2; n -= 2, p += 2)
        w.put(static_cast<uint32_t>(alphanumericValue(p[0]) * 45 + alphanumericValue(p[1])), 11);
    if (n == 1)
        w.put(static_cast<uint32_t>(alphanumericValue(p[0])), 6);
}

void writeBytes(BitWriter& w, const uint8_t* p, int n) {
    for (int i = 0; i < n; ++i)
        w.put(p[i], 8);
}

// Shift-JIS codes 0x8140..0x9FFC and 0xE040..0xEBBF compressed to 13 bits.
void writeKanji(BitWriter& w, const uint8_t* p, int n) {
    for (int i = 0; i + 1 < n; i += 2) {
        const uint32_t code = (static_cast<uint32_t>(p[i]) << 8) | p[i + 1];
        // Codes from 0xE040 up are moved next to the lower range before packing. For example,
        // 0x935F gives offset 0x121F, then 0x12 * 0xC0 + 0x1F = 3487.
        const uint32_t offset = code - (code <= 0x9FFC ? 0x8140u : 0xC140u);
        w.put((offset >> 8) * 0xC0 + (offset & 0xFF), 13);
    }
}

constexpr uint32_t kModeIndicator[4] = {0x1, 0x2, 0x4, 0x8};

} // namespace

void writeDataCodewords(const uint8_t* source, const Segment* segments, int segmentCount, int group,
                        uint8_t* out, int capacity) {
    std::memset(out, 0, static_cast<size_t>(capacity));
    BitWriter w(out);
    for (int i = 0; i < segmentCount; ++i) {
        const Segment& s = segments[i];
        w.put(kModeIndicator[static_cast<int>(s.mode)], 4);
        w.put(static_cast<uint32_t>(characterCount(s.mode, s.length)),
              countIndicatorBits(s.mode, group));
        switch (s.mode) {
        case Mode::Numeric:
            writeNumeric(w, source, s.length);
            break;
        case Mode::Alphanumeric:
            writeAlphanumeric(w, source, s.length);
            break;
        case Mode::Byte:
            writeBytes(w, source, s.length);
            break;
        case Mode::Kanji:
            writeKanji(w, source, s.length);
            break;
        }
        source += s.length;
    }

    // The buffer is zeroed, so the terminator and the padding to a byte
    // boundary are already in place: skipping them is enough.
    const int capacityBits = capacity * 8;
    // At most four terminator bits fit in what is left. For example, 150 bits written into 20
    // bytes leaves 10 free bits, so 4 are taken and used becomes (154 + 7) / 8 = 20, which leaves
    // no room for pad bytes.
    const int terminator = capacityBits - w.bits() < 4 ? capacityBits - w.bits() : 4;
    int used = (w.bits() + terminator + 7) / 8;
    // The XOR with both values switches pad between 0xEC and 0x11 on each step.
    for (uint8_t pad = 0xEC; used < capacity; ++used, pad ^= 0xEC ^ 0x11)
        out[used] = pad;
}

} // namespace qr
