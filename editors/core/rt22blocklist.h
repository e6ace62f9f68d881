#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QVector>
#include <cstdint>

// The TM-60 r2's own polling list for the slave on its serial bus: blocks of
// one request each, packed into the 1200 bytes of settings 0x090-0x095.
//
// Packed list, little-endian: 16-bit total length (header, blocks and CRC),
// 8-bit block count, the blocks back to back, CRC-16 of everything before it.
// One block: 16-bit marker 0xAA55 (bytes 55 AA), action, flags, time-out in
// 50 ms units, 16-bit own interval in seconds, 16-bit request length R,
// 16-bit mask length M, then R request bytes, M mask bytes and M pattern bytes.
Q_DECLARE_LOGGING_CATEGORY(lcRt22)

namespace Rt22 {

constexpr int kAreaSize = 1200;
constexpr uint16_t kFirstAreaId = 0x090; // 0x090 to 0x095, 200 bytes each
constexpr int kMaxBlocks = 255;
constexpr int kListHeader = 3;
constexpr int kCrcSize = 2;
constexpr int kBlockHeader = 11;
constexpr uint16_t kMagic = 0xAA55;
// What the editor's fields hold: a longer request or mask could not be shown
// whole, and the next write would cut it.
constexpr int kMaxRequestBytes = 256;
constexpr int kMaxMaskBytes = 256;
constexpr int kTimeoutStepMs = 50;

enum Action : uint8_t { DoNotSend = 0, SendAlways = 1, SendIfPatternMatches = 2 };
constexpr int kActionCount = 3;

enum Flag : uint8_t {
    ModbusRtu = 0x01,   // the device adds and checks the Modbus CRC itself
    OwnInterval = 0x02, // the block's interval instead of the collection period
    Timestamp = 0x04,
    SendCrc = 0x08, // the answer goes to the server with its CRC bytes
};

struct Block {
    uint8_t action = DoNotSend;
    uint8_t flags = ModbusRtu;
    uint8_t timeoutUnits = 1; // of kTimeoutStepMs
    uint16_t interval = 1;    // seconds; stored whether or not OwnInterval is set
    QByteArray request;
    QByteArray mask;
    QByteArray pattern;

    // A pattern as long as its mask, and fields that fit the editor.
    bool isValid() const;
    // Request, mask and pattern bytes.
    int dataBytes() const { return int(request.size() + mask.size() + pattern.size()); }
    // The block as it stands in the packed list (the pattern length is not
    // written: it is the mask's).
    QByteArray serialise() const;
    bool operator==(const Block& other) const;
    bool operator!=(const Block& other) const { return !(*this == other); }
};

struct PackResult {
    QByteArray bytes; // the packed list, CRC included
    int packedBlocks = 0;
    // False when a block was left out: invalid, or no room left for it.
    // Later blocks are still tried, so the list holds every one that fitted.
    bool ok = true;
};

// Packs the blocks in order.
PackResult pack(const QVector<Block>& blocks);

struct LoadError {
    enum Kind : uint8_t {
        None,
        Magic,          // the block does not start with 55 AA
        Request,        // the list ends inside the block's header or request
        Mask,           // ... inside its mask
        Pattern,        // ... inside its pattern
        RequestTooLong, // longer than kMaxRequestBytes
        MaskTooLong,    // longer than kMaxMaskBytes
        Crc,            // the list's CRC does not match (or is cut off)
    };
    Kind kind = None;
    int block = -1; // 0-based block where parsing stopped
    int length = 0; // the length field of a too long request or mask
    uint16_t storedCrc = 0;
    uint16_t computedCrc = 0;
};

struct LoadResult {
    int count = 0;         // blocks the list says it holds
    QVector<Block> blocks; // the blocks read before any error
    QByteArray packed;     // the area, cut after the CRC once that is read
    LoadError error;
    bool ok() const { return error.kind == LoadError::None; }
};

// Reads a packed list from an area of exactly kAreaSize bytes and nothing
// beyond it. An area that says it holds no block is an empty list (its CRC is
// not looked at). An unknown action reads as DoNotSend.
LoadResult load(const uint8_t* area);
LoadResult load(const QByteArray& area); // shorter areas are zero-filled

// The debug line for an error.
QByteArray logText(const LoadError& error);

// The area in the settings store, and writing a packed list there with zero
// bytes after it.
QByteArray storedArea();
void storeArea(const QByteArray& packed);

} // namespace Rt22
