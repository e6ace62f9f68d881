/*
 * Packs and unpacks the RT22 block list kept in one fixed-size settings area. The area holds a
 * list header (a little-endian 16-bit total length, then a block-count byte), the serialised
 * blocks one after another, and a CRC-16 of everything before it. pack() builds that image from
 * Block values, and load() parses an area back into blocks and reports the first problem in a
 * LoadError. logText() turns that error into a log line, and storedArea() and storeArea() copy the
 * area out of and into the settings table.
 */
#include "rt22blocklist.h"

#include "crc16.h"
#include "settingstable.h"

#include <cstring>

Q_LOGGING_CATEGORY(lcRt22, "orvo.rt22")

namespace Rt22 {

namespace {

// Every 16-bit field in the area is little-endian, low byte first.
void appendLe16(QByteArray& out, uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// Overwrites two bytes that already exist; used to fill in the header once the list's length is
// known.
void putLe16(QByteArray& out, int at, uint16_t v) {
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8);
}

uint16_t crcOf(const QByteArray& bytes, int length) {
    return crc16(reinterpret_cast<const uint8_t*>(bytes.constData()), uint16_t(length));
}

// Reads forward through the area and never past its end.
class Reader {
public:
    explicit Reader(const uint8_t* area) : m_area(area) {}
    int position() const { return m_pos; }
    // Bytes left before the end of the area. readBlock compares against this before each read; the
    // reader itself makes no check.
    int remaining() const { return kAreaSize - m_pos; }
    uint8_t u8() { return m_area[m_pos++]; }
    uint16_t u16() {
        const uint16_t v = uint16_t(m_area[m_pos] | (m_area[m_pos + 1] << 8));
        m_pos += 2;
        return v;
    }
    QByteArray bytes(int n) {
        const QByteArray b(reinterpret_cast<const char*>(m_area + m_pos), n);
        m_pos += n;
        return b;
    }

private:
    const uint8_t* m_area;
    int m_pos = 0;
};

// Reads one block; false with the error's kind and length set.
bool readBlock(Reader& in, Block* block, LoadError* error) {
    // The marker is a 16-bit pattern, compared as such.
    if (in.remaining() < 2 || in.u16() != kMagic) {
        error->kind = LoadError::Magic;
        return false;
    }
    // After the marker, the rest of the fixed header must fit before any of its fields is read.
    if (in.remaining() < kBlockHeader - 2) {
        error->kind = LoadError::Request;
        return false;
    }
    block->action = in.u8();
    block->flags = in.u8();
    block->timeoutUnits = in.u8();
    block->interval = in.u16();
    // Both lengths come from the area and are bounded before use, so a damaged length stops the
    // load instead of reading an oversized slice.
    const int requestLength = in.u16();
    const int maskLength = in.u16();
    if (requestLength > kMaxRequestBytes) {
        error->kind = LoadError::RequestTooLong;
        error->length = requestLength;
        return false;
    }
    if (maskLength > kMaxMaskBytes) {
        error->kind = LoadError::MaskTooLong;
        error->length = maskLength;
        return false;
    }
    if (in.remaining() < requestLength) {
        error->kind = LoadError::Request;
        return false;
    }
    block->request = in.bytes(requestLength);
    if (in.remaining() < maskLength) {
        error->kind = LoadError::Mask;
        return false;
    }
    // The pattern has the mask's length; its own length is not stored.
    block->mask = in.bytes(maskLength);
    if (in.remaining() < maskLength) {
        error->kind = LoadError::Pattern;
        return false;
    }
    block->pattern = in.bytes(maskLength);
    // An unknown action does not fail the load: the block is kept, with its action replaced by
    // DoNotSend.
    if (block->action >= kActionCount) {
        qCDebug(lcRt22).noquote() << QStringLiteral(
                                         "Error in parse RT22 setting block (unknown action %1)!")
                                         .arg(block->action);
        block->action = DoNotSend;
    }
    return true;
}

} // namespace

// A block can be packed only when mask and pattern have the same length and both lengths stay
// within their limits; blocks returned by load() always meet this.
bool Block::isValid() const {
    return mask.size() == pattern.size() && request.size() <= kMaxRequestBytes &&
           mask.size() <= kMaxMaskBytes;
}

// The layout is marker, action, flags, timeout units, interval, request length and mask length,
// then request, mask and pattern. The pattern's length is not written because it equals the
// mask's.
QByteArray Block::serialise() const {
    QByteArray out;
    out.reserve(kBlockHeader + dataBytes());
    appendLe16(out, kMagic);
    out.append(char(action));
    out.append(char(flags));
    out.append(char(timeoutUnits));
    appendLe16(out, interval);
    appendLe16(out, uint16_t(request.size()));
    appendLe16(out, uint16_t(mask.size()));
    out += request;
    out += mask;
    out += pattern;
    return out;
}

// Compares every stored field, so equal blocks serialise to equal bytes.
bool Block::operator==(const Block& other) const {
    return action == other.action && flags == other.flags && timeoutUnits == other.timeoutUnits &&
           interval == other.interval && request == other.request && mask == other.mask &&
           pattern == other.pattern;
}

// Blocks are packed in order. A block is skipped, and ok becomes false, if it is invalid, would
// leave no room for the CRC within the area, or would exceed the block limit; later, smaller
// blocks may still be packed.
PackResult pack(const QVector<Block>& blocks) {
    PackResult result;
    QByteArray& out = result.bytes;
    out = QByteArray(kListHeader, '\0');
    for (const Block& block : blocks) {
        const QByteArray bytes = block.serialise();
        if (block.isValid() && out.size() + kCrcSize + bytes.size() <= kAreaSize &&
            result.packedBlocks < kMaxBlocks) {
            out += bytes;
            ++result.packedBlocks;
        } else {
            result.ok = false;
        }
    }
    // The length counts the header, the packed blocks and the CRC that is about to be appended;
    // the count byte holds only the blocks actually packed.
    putLe16(out, 0, uint16_t(out.size() + kCrcSize));
    out[2] = char(result.packedBlocks);
    // The CRC covers everything before it, header included.
    appendLe16(out, crcOf(out, int(out.size())));
    return result;
}

LoadResult load(const uint8_t* area) {
    LoadResult result;
    // packed starts as the whole area and is later cut down to the bytes the list actually uses.
    result.packed = QByteArray(reinterpret_cast<const char*>(area), kAreaSize);
    Reader in(area);
    // The stored length is skipped; the end of the list is found by walking the blocks.
    in.u16(); // the total length says nothing the blocks do not
    result.count = in.u8();
    if (result.count == 0) {
        // Nothing to check: an area never written is all zero.
        result.packed.truncate(kListHeader + kCrcSize);
        return result;
    }
    // Stops at the first bad block. Blocks read before it stay in result.blocks, and error.block
    // holds the failing index.
    for (int i = 0; i < result.count; ++i) {
        Block block;
        if (!readBlock(in, &block, &result.error)) {
            result.error.block = i;
            qCDebug(lcRt22).noquote() << logText(result.error);
            return result;
        }
        result.blocks.append(block);
    }
    const int end = in.position();
    // With no room for the CRC, only the computed value is set, and storedCrc keeps its default.
    if (in.remaining() < kCrcSize) {
        result.error.kind = LoadError::Crc;
        result.error.computedCrc = crc16(area, uint16_t(end));
        qCDebug(lcRt22).noquote() << logText(result.error);
        return result;
    }
    result.error.storedCrc = in.u16();
    result.error.computedCrc = crc16(area, uint16_t(end));
    // packed keeps exactly the header, the blocks and the stored CRC.
    result.packed.truncate(in.position());
    // A CRC mismatch is logged and reported, but the parsed blocks are still returned.
    if (result.error.storedCrc != result.error.computedCrc) {
        result.error.kind = LoadError::Crc;
        qCDebug(lcRt22).noquote() << logText(result.error);
    }
    return result;
}

LoadResult load(const QByteArray& area) {
    // Short input is zero-padded and long input is cut, so the pointer overload always reads
    // exactly kAreaSize bytes.
    QByteArray whole = area.left(kAreaSize);
    whole.append(QByteArray(kAreaSize - whole.size(), '\0'));
    return load(reinterpret_cast<const uint8_t*>(whole.constData()));
}

QByteArray logText(const LoadError& error) {
    switch (error.kind) {
    case LoadError::None:
        return {};
    case LoadError::Magic:
        return "Error in parse RT22 setting block (magic number)!";
    case LoadError::Request:
        return "Error in parse RT22 setting block (request)!";
    case LoadError::Mask:
        return "Error in parse RT22 setting block (mask)!";
    case LoadError::Pattern:
        return "Error in parse RT22 setting block (pattern)!";
    case LoadError::RequestTooLong:
        return "Error in parse RT22 setting block (request of " + QByteArray::number(error.length) +
               " bytes)!";
    case LoadError::MaskTooLong:
        return "Error in parse RT22 setting block (mask of " + QByteArray::number(error.length) +
               " bytes)!";
    case LoadError::Crc:
        // The computed CRC is printed before the stored one, both in decimal.
        return "Warning! CRC of RT22 setting is bad " + QByteArray::number(error.computedCrc) +
               " " + QByteArray::number(error.storedCrc);
    }
    return {};
}

QByteArray storedArea() {
    // The area is the setting value at kFirstAreaId; an empty array comes back when the table has
    // no such value.
    const uint8_t* area = SettingsTable::valueOf(kFirstAreaId);
    return area ? QByteArray(reinterpret_cast<const char*>(area), kAreaSize) : QByteArray();
}

void storeArea(const QByteArray& packed) {
    uint8_t* area = SettingsTable::valueOf(kFirstAreaId);
    if (!area)
        return;
    // The whole area is zeroed first, so bytes past a shorter list read as zero; anything in
    // packed beyond kAreaSize is dropped.
    std::memset(area, 0, kAreaSize);
    std::memcpy(area, packed.constData(), size_t(qMin<qsizetype>(packed.size(), kAreaSize)));
}

} // namespace Rt22
