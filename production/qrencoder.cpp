/*
 * Turns a byte string into a QR module grid in a fixed order. chooseVersion picks the segmentation
 * and version, and the data codewords are written. buildCodewords adds Reed-Solomon blocks and
 * interleaves them. The function patterns are drawn and the codewords placed, then a mask is
 * chosen and applied and the format information written. Every stage works in member buffers, so
 * each call overwrites the results of the one before it.
 */
#include "qrencoder.h"

#include "qrbitstream.h"
#include "qrmask.h"
#include "qrreedsolomon.h"

#include <climits>

namespace {

constexpr int kMaxStreamBits = qr::kMaxDataCodewords * 8;

} // namespace

bool QrEncoder::encode(int level, int version, bool autoExtent, int mask, const char* source,
                       int length) {
    if (level < 0 || level >= qr::kLevels || version < 0 || version > qr::kMaxVersion ||
        mask < -1 || mask >= qr::kMaskCount || source == nullptr)
        return false;
    // Scanning stops after kMaxSourceLength + 1 bytes, so an over-long text ends with a length
    // that the next check rejects, instead of being counted to its end.
    if (length < 1) {
        // Stop counting once the text is too long for any symbol.
        length = 0;
        while (length <= qr::kMaxSourceLength && source[length] != 0)
            ++length;
    }
    if (length < 1 || length > qr::kMaxSourceLength)
        return false;

    m_level = level;
    const auto* bytes = reinterpret_cast<const uint8_t*>(source);
    if (!chooseVersion(bytes, length, version, autoExtent))
        return false;
    m_size = qr::symbolSize(m_version);

    qr::writeDataCodewords(bytes, m_segments, m_segmentCount, m_group, m_data,
                           qr::dataCodewords(m_version, m_level));
    buildCodewords();

    qr::drawFunctionPatterns(m_matrix, m_version);
    qr::placeCodewords(m_matrix, m_codewords, qr::totalCodewords(m_version));

    // The mask is applied into m_candidate, which leaves m_matrix as it was placed.
    m_mask = mask >= 0 ? mask : chooseMask();
    qr::applyMask(m_matrix, m_mask, m_candidate);
    qr::writeFormatInformation(m_candidate, m_size, m_level, m_mask);
    // m_candidate is row-major, with index y * size + x, while m_modules is indexed [x][y], so
    // this copy transposes the grid.
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x)
            m_modules[x][y] = m_candidate[y * m_size + x];
    }
    return true;
}

// The segmentation depends on the count widths, so each version group is
// tried with its own segments, starting with the group of the requested
// version.
bool QrEncoder::chooseVersion(const uint8_t* source, int length, int requested, bool autoExtent) {
    // A requested version of 0 starts from the first group; later groups are tried only while no
    // version has been found.
    const int firstGroup = requested > 0 ? qr::versionGroup(requested) : 0;
    int found = 0;
    for (int group = firstGroup; group < qr::kVersionGroups && found == 0; ++group) {
        m_group = group;
        m_segmentCount = m_segmenter.build(source, length, group, m_segments);
        int bits = 0;
        bool countsFit = true;
        for (int i = 0; i < m_segmentCount; ++i) {
            const qr::Segment& s = m_segments[i];
            bits += qr::segmentBits(s.mode, s.length, group);
            // A segment whose count does not fit the group's indicator width rules the group out;
            // for example, a count of 1024 with 10 bits fails.
            if (qr::characterCount(s.mode, s.length) >= 1 << qr::countIndicatorBits(s.mode, group))
                countsFit = false;
        }
        if (!countsFit || bits > kMaxStreamBits)
            continue;
        // needed rounds up to whole codewords, and the first version in the group with at least
        // that many data codewords at the level is taken.
        const int needed = (bits + 7) / 8;
        for (int v = qr::firstVersionOfGroup(group); v <= qr::lastVersionOfGroup(group); ++v) {
            if (qr::dataCodewords(v, m_level) >= needed) {
                found = v;
                break;
            }
        }
    }
    if (found == 0)
        return false;
    // When a smaller version would fit, the requested one is used anyway, since it acts as a
    // minimum.
    if (requested > found) {
        m_version = requested;
        return true;
    }
    // Data that needs a larger version than the one requested fails unless autoExtent allows the
    // larger one.
    if (requested != 0 && requested < found && !autoExtent)
        return false;
    m_version = found;
    return true;
}

// Splits the data codewords into the version's blocks (the shorter ones
// first), adds each block's error correction and interleaves them.
void QrEncoder::buildCodewords() {
    const int blocks = qr::blockCount(m_version, m_level);
    const int ecCount = qr::ecCodewordsPerBlock(m_version, m_level);
    const int total = qr::totalCodewords(m_version);
    // For example, 134 codewords in 4 blocks with 24 error-correction codewords each give 134 % 4
    // = 2 long blocks, so shortBlocks = 2 and shortData = 33 - 24 = 9; the long blocks hold 10.
    const int shortBlocks = blocks - total % blocks;
    const int shortData = total / blocks - ecCount;

    int offset = 0;
    for (int b = 0; b < blocks; ++b) {
        const int dataCount = shortData + (b < shortBlocks ? 0 : 1);
        qr::reedSolomonRemainder(m_data + offset, dataCount, m_ec + b * ecCount, ecCount);
        offset += dataCount;
    }

    int out = 0;
    // i runs through shortData inclusive because only the long blocks have a codeword at that
    // index; the short ones are skipped there.
    for (int i = 0; i <= shortData; ++i) {
        int blockStart = 0;
        for (int b = 0; b < blocks; ++b) {
            const int dataCount = shortData + (b < shortBlocks ? 0 : 1);
            if (i < dataCount)
                m_codewords[out++] = m_data[blockStart + i];
            blockStart += dataCount;
        }
    }
    for (int i = 0; i < ecCount; ++i) {
        for (int b = 0; b < blocks; ++b)
            m_codewords[out++] = m_ec[b * ecCount + i];
    }
}

// Scores every mask with its format information in place and keeps the
// lowest score; on a tie the earlier mask stays. Candidates are built and
// scored a machine word of modules at a time.
int QrEncoder::chooseMask() {
    packPlacedSymbol();
    m_masked.size = m_size;
    int best = 0;
    int bestScore = INT_MAX;
    for (int mask = 0; mask < qr::kMaskCount; ++mask) {
        const qr::MaskLines& lines = qr::maskLines(mask);
        for (int k = 0; k < m_size; ++k) {
            for (int w = 0; w < 3; ++w) {
                // A module is flipped only where the mask inverts and the module is not a function
                // module. Because m_function also covers the bits beyond the edge, those bits stay
                // light.
                m_masked.rows[k].w[w] =
                    m_placed.rows[k].w[w] ^ (lines.rows[k].w[w] & ~m_function.rows[k].w[w]);
                m_masked.cols[k].w[w] =
                    m_placed.cols[k].w[w] ^ (lines.cols[k].w[w] & ~m_function.cols[k].w[w]);
            }
        }
        // The format modules are light in the placed symbol.
        qr::forEachFormatModule(m_size, qr::formatInformation(m_level, mask),
                                [this](int x, int y, bool dark) {
                                    if (dark)
                                        qr::setModule(m_masked, x, y);
                                });
        const int score = qr::penaltyScore(m_masked);
        if (score < bestScore) {
            best = mask;
            bestScore = score;
        }
    }
    return best;
}

void QrEncoder::packPlacedSymbol() {
    m_placed.size = m_size;
    m_function.size = m_size;
    // Bits from m_size up to the end of the three words are marked as function modules, so no mask
    // line can darken them.
    const qr::BitLine beyondEdge = [this] {
        qr::BitLine line{};
        for (int k = m_size; k < 3 * 64; ++k)
            qr::setBit(line, k);
        return line;
    }();
    for (int k = 0; k < m_size; ++k) {
        m_placed.rows[k] = m_placed.cols[k] = qr::BitLine{};
        m_function.rows[k] = m_function.cols[k] = beyondEdge;
    }
    for (int y = 0; y < m_size; ++y) {
        const uint8_t* row = m_matrix.cell + y * m_size;
        for (int x = 0; x < m_size; ++x) {
            if (row[x] & qr::kDark)
                qr::setModule(m_placed, x, y);
            if (row[x] & qr::kFunction)
                qr::setModule(m_function, x, y);
        }
    }
}
