/*
 * Works out the bit cost of each encoding mode per version group and splits a byte string into a
 * short list of mode segments. SegmentBuilder::build first classifies every byte, or Kanji byte
 * pair, into the narrowest mode and joins equal neighbours. It then merges numeric runs into
 * adjacent alphanumeric text, and finally folds short segments that lie next to byte segments into
 * bytes. Segments live in fixed arrays linked by m_prev and m_next, with m_head as the first
 * index. Removed entries stay in the arrays but the list skips them, so the passes must run in
 * this order on one builder per call.
 */
#include "qrsegments.h"

namespace qr {
namespace {

// Count-indicator widths by mode (numeric, alphanumeric, byte, Kanji) and group.
constexpr int8_t kCountBits[4][kVersionGroups] = {
    {10, 12, 14},
    {9, 11, 13},
    {8, 16, 16},
    {8, 10, 12},
};

// Every segment starts with this four-bit mode indicator; segmentBits and mergeIntoBytes add it to
// the count-indicator width to get a segment's header.
constexpr int kModeIndicatorBits = 4;

// True for the two modes that the alphanumeric table can carry, since its first ten values are the
// digits.
bool isAlphanumericOrDigit(Mode mode) {
    return mode == Mode::Numeric || mode == Mode::Alphanumeric;
}

} // namespace

// Gives the kCountBits column: versions up to 9 give 0, 10 to 26 give 1, and anything higher gives
// 2.
int versionGroup(int version) {
    return version <= 9 ? 0 : version <= 26 ? 1 : 2;
}

// Both lookups index their table directly, so group must be 0, 1 or 2.
int firstVersionOfGroup(int group) {
    static constexpr int kFirst[kVersionGroups] = {1, 10, 27};
    return kFirst[group];
}

int lastVersionOfGroup(int group) {
    static constexpr int kLast[kVersionGroups] = {9, 26, 40};
    return kLast[group];
}

// The enumerator order of Mode (numeric, alphanumeric, byte, Kanji) is the row order of
// kCountBits, so the cast selects the row.
int countIndicatorBits(Mode mode, int group) {
    return kCountBits[static_cast<int>(mode)][group];
}

// Header plus packed data. Numeric packs three digits into 10 bits and adds 4 or 7 bits for one or
// two leftover digits. Alphanumeric packs pairs into 11 bits and adds 6 for an odd last character.
// Byte takes 8 bits per byte, and Kanji 13 per two-byte character. Example: 7 digits in group 0
// cost 4 + 10 + 20 + 4 = 38 bits.
int segmentBits(Mode mode, int length, int group) {
    int bits = kModeIndicatorBits + countIndicatorBits(mode, group);
    switch (mode) {
    case Mode::Numeric: {
        static constexpr int kTail[3] = {0, 4, 7};
        return bits + 10 * (length / 3) + kTail[length % 3];
    }
    case Mode::Alphanumeric:
        return bits + 11 * (length / 2) + 6 * (length % 2);
    case Mode::Byte:
        return bits + 8 * length;
    case Mode::Kanji:
        // Kanji lengths from classify are always even, because each character adds 2.
        return bits + 13 * (length / 2);
    }
    return bits;
}

// The Kanji count indicator counts byte pairs; every other mode counts source bytes, which equal
// characters for numeric and alphanumeric.
int characterCount(Mode mode, int length) {
    return mode == Mode::Kanji ? length / 2 : length;
}

// Accepts a lead byte in 0x81-0x9F or 0xE0-0xEB with a trail byte of at least 0x40. The trail is
// capped at 0xFC after 0x9F and at 0xBF after 0xEB.
bool isKanjiPair(uint8_t first, uint8_t second) {
    if (second < 0x40)
        return false;
    if (first >= 0x81 && first <= 0x9F)
        return first != 0x9F || second <= 0xFC;
    if (first >= 0xE0 && first <= 0xEB)
        return first != 0xEB || second <= 0xBF;
    return false;
}

// Digits map to 0-9, capital letters to 10-35 and the nine listed punctuation characters to 36-44.
// Lower-case letters and everything else give -1, so classify treats them as bytes.
int alphanumericValue(uint8_t byte) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'Z')
        return byte - 'A' + 10;
    switch (byte) {
    case ' ':
        return 36;
    case '$':
        return 37;
    case '%':
        return 38;
    case '*':
        return 39;
    case '+':
        return 40;
    case '-':
        return 41;
    case '.':
        return 42;
    case '/':
        return 43;
    case ':':
        return 44;
    }
    return -1;
}

// The list is walked from m_head to copy the surviving segments into out in source order.
int SegmentBuilder::build(const uint8_t* source, int length, int group, Segment* out) {
    classify(source, length);
    mergeDigitsAndText(group);
    mergeIntoBytes(group);
    int count = 0;
    for (int i = m_head; i >= 0; i = m_next[i])
        out[count++] = m_seg[i];
    return count;
}

// A Kanji pair is tested before the single-byte classes, so its trail byte goes with it even when
// it is a letter. For example, 0x81 0x41 becomes one Kanji segment of length 2.
void SegmentBuilder::classify(const uint8_t* source, int length) {
    int count = 0;
    for (int pos = 0; pos < length;) {
        Mode mode;
        int width = 1;
        if (pos + 1 < length && isKanjiPair(source[pos], source[pos + 1])) {
            mode = Mode::Kanji;
            width = 2;
        } else if (source[pos] >= '0' && source[pos] <= '9') {
            mode = Mode::Numeric;
        } else if (alphanumericValue(source[pos]) >= 0) {
            mode = Mode::Alphanumeric;
        } else {
            mode = Mode::Byte;
        }
        // A byte of the same mode extends the last segment, so after this pass no two neighbouring
        // entries share a mode. Each new entry is linked after the previous one.
        if (count > 0 && m_seg[count - 1].mode == mode) {
            m_seg[count - 1].length = static_cast<int16_t>(m_seg[count - 1].length + width);
        } else {
            m_seg[count] = {mode, static_cast<int16_t>(width)};
            m_prev[count] = static_cast<int16_t>(count - 1);
            m_next[count] = -1;
            if (count > 0)
                m_next[count - 1] = static_cast<int16_t>(count);
            ++count;
        }
        pos += width;
    }
    // An empty source leaves no segments and m_head at -1, so build returns 0.
    m_head = count > 0 ? 0 : -1;
}

int SegmentBuilder::bits(int index, int group) const {
    return segmentBits(m_seg[index].mode, m_seg[index].length, group);
}

// Only unlinks. The entry's own links are left alone and the entry is never reused; removing the
// head moves m_head on.
void SegmentBuilder::remove(int index) {
    const int prev = m_prev[index];
    const int next = m_next[index];
    if (prev >= 0)
        m_next[prev] = static_cast<int16_t>(next);
    else
        m_head = next;
    if (next >= 0)
        m_prev[next] = static_cast<int16_t>(prev);
}

// A numeric run next to alphanumeric text is often cheaper inside the text,
// unless a neighbouring byte segment can take one of the two more cheaply.
void SegmentBuilder::mergeDigitsAndText(int group) {
    // Walks neighbouring pairs where one is numeric and the other alphanumeric. If one
    // alphanumeric segment over both is strictly cheaper, it checks whether a byte segment just
    // before p or just after c could take in its neighbour for no more bits.
    int cur = m_head;
    while (cur >= 0 && m_next[cur] >= 0) {
        const int p = cur;
        const int c = m_next[cur];
        if (!isAlphanumericOrDigit(m_seg[p].mode) || !isAlphanumericOrDigit(m_seg[c].mode) ||
            m_seg[p].mode == m_seg[c].mode) {
            cur = c;
            continue;
        }
        const int merged =
            segmentBits(Mode::Alphanumeric, m_seg[p].length + m_seg[c].length, group);
        // Example in group 0: "AB" alphanumeric (24 bits) then "12" numeric (21 bits) cost 45
        // bits, while "AB12" as alphanumeric costs 4 + 9 + 22 = 35, so the two are worth merging.
        if (merged >= bits(p, group) + bits(c, group)) {
            cur = c;
            continue;
        }

        const int b = m_prev[p] >= 0 && m_seg[m_prev[p]].mode == Mode::Byte ? m_prev[p] : -1;
        const int a = m_next[c] >= 0 && m_seg[m_next[c]].mode == Mode::Byte ? m_next[c] : -1;
        bool before = false;
        bool after = false;
        int costBefore = 0;
        int costAfter = 0;
        if (b >= 0) {
            costBefore =
                bits(c, group) + segmentBits(Mode::Byte, m_seg[b].length + m_seg[p].length, group);
            // Both sides of the comparison cover the same three segments, so costBefore is a true
            // total; the <= lets a tie go to absorbing into bytes.
            before = costBefore <= merged + bits(b, group);
        }
        if (a >= 0) {
            costAfter =
                bits(p, group) + segmentBits(Mode::Byte, m_seg[c].length + m_seg[a].length, group);
            after = costAfter <= merged + bits(a, group);
        }

        // The new alphanumeric segment may now touch alphanumeric neighbours on either side. These
        // are folded in so that no two neighbours share a mode. cur stays at p so that its new
        // right-hand pair is examined next.
        if (!before && !after) {
            m_seg[p].mode = Mode::Alphanumeric;
            m_seg[p].length = static_cast<int16_t>(m_seg[p].length + m_seg[c].length);
            remove(c);
            const int next = m_next[p];
            if (next >= 0 && m_seg[next].mode == Mode::Alphanumeric) {
                m_seg[p].length = static_cast<int16_t>(m_seg[p].length + m_seg[next].length);
                remove(next);
            }
            const int prev = m_prev[p];
            if (prev >= 0 && m_seg[prev].mode == Mode::Alphanumeric) {
                m_seg[p].length = static_cast<int16_t>(m_seg[p].length + m_seg[prev].length);
                remove(prev);
            }
            cur = p;
        } else if (after && (!before || costAfter <= costBefore)) {
            m_seg[c].mode = Mode::Byte;
            m_seg[c].length = static_cast<int16_t>(m_seg[c].length + m_seg[a].length);
            remove(a);
            cur = c;
        } else {
            m_seg[b].length = static_cast<int16_t>(m_seg[b].length + m_seg[p].length);
            remove(p);
            cur = c;
        }
    }
}

// Short segments between bytes cost more in headers than they save in data.
void SegmentBuilder::mergeIntoBytes(int group) {
    // header is the fixed cost of a byte segment in this group. Merging the pair into a
    // neighbouring byte segment saves one header for each such neighbour. Example in group 0
    // between two byte segments: one digit (18 bits) and one letter (19 bits) cost 37, against 12
    // + 16 - 24 = 4 bits once merged.
    const int header = kModeIndicatorBits + countIndicatorBits(Mode::Byte, group);
    int cur = m_head;
    while (cur >= 0 && m_next[cur] >= 0) {
        int s = cur;
        const int t = m_next[cur];
        const int b = m_prev[s] >= 0 && m_seg[m_prev[s]].mode == Mode::Byte ? m_prev[s] : -1;
        const int a = m_next[t] >= 0 && m_seg[m_next[t]].mode == Mode::Byte ? m_next[t] : -1;
        int merged = header + 8 * (m_seg[s].length + m_seg[t].length);
        if (b >= 0)
            merged -= header;
        if (a >= 0)
            merged -= header;
        if (merged >= bits(s, group) + bits(t, group)) {
            cur = t;
            continue;
        }
        m_seg[s].mode = Mode::Byte;
        m_seg[s].length = static_cast<int16_t>(m_seg[s].length + m_seg[t].length);
        remove(t);
        if (a >= 0) {
            m_seg[s].length = static_cast<int16_t>(m_seg[s].length + m_seg[a].length);
            remove(a);
        }
        if (b >= 0) {
            m_seg[b].length = static_cast<int16_t>(m_seg[b].length + m_seg[s].length);
            remove(s);
            s = b;
        }
        // Steps back one entry after a merge, because the grown byte segment may make folding in
        // its left neighbour worthwhile.
        cur = m_prev[s] >= 0 ? m_prev[s] : s;
    }
}

} // namespace qr
