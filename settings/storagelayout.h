#pragma once

#include "settingrows.h"

#include <array>

// Where each row's value lives inside the settings store.
//
// Values are laid out in row order with two exceptions the rest of the program
// relies on: 0x42F/0x430 share the bytes of 0x400/0x401, and the 1-Wire
// threshold block 0x0FA sits directly before 0x0FF, 0x100 and 0x101 so that the
// form can address those as bytes 40 to 49 of one 50-byte run.
namespace StorageLayout {

struct SharedPair {
    uint16_t id;
    uint16_t sharesWith;
};
inline constexpr SharedPair kShared[] = {{0x42F, 0x400}, {0x430, 0x401}};

// Row moved in storage to just before another row.
inline constexpr uint16_t kMovedId = 0x0FA;
inline constexpr uint16_t kMovedBeforeId = 0x0FF;

constexpr int rowOf(uint16_t id) {
    for (int i = 0; i < kSettingRowCount; ++i)
        if (kSettingRows[i].id == id)
            return i;
    return -1;
}

struct Layout {
    std::array<int, kSettingRowCount> offset{};
    int size = 0;
};

constexpr Layout compute() {
    Layout l;
    int next = 0;
    for (int i = 0; i < kSettingRowCount; ++i) {
        const SettingRow& r = kSettingRows[i];
        if (r.id == kMovedId)
            continue;
        if (r.id == kMovedBeforeId) {
            l.offset[rowOf(kMovedId)] = next;
            next += kSettingRows[rowOf(kMovedId)].size;
        }
        bool shared = false;
        for (const SharedPair& p : kShared) {
            if (p.id == r.id) {
                l.offset[i] = l.offset[rowOf(p.sharesWith)];
                shared = true;
            }
        }
        if (shared)
            continue;
        l.offset[i] = next;
        next += r.size;
    }
    l.size = next;
    return l;
}

inline constexpr Layout kLayout = compute();

constexpr int offsetOf(uint16_t id) {
    return kLayout.offset[rowOf(id)];
}

// A run of identifiers some users address as one array.
constexpr bool contiguous(std::initializer_list<uint16_t> ids) {
    int expected = -1;
    for (uint16_t id : ids) {
        if (rowOf(id) < 0)
            return false;
        if (expected >= 0 && offsetOf(id) != expected)
            return false;
        expected = offsetOf(id) + kSettingRows[rowOf(id)].size;
    }
    return true;
}

static_assert(contiguous({0x00C, 0x00D, 0x00E, 0x00F, 0x064, 0x065}), "input modes");
static_assert(contiguous({0x026, 0x027, 0x028, 0x029, 0x066, 0x067}), "guard triggers");
static_assert(contiguous({0x09A, 0x09B, 0x09C, 0x09D, 0x0F8, 0x0F9}), "pulse filters");
static_assert(contiguous({0x0F2, 0x0F3, 0x0F4, 0x0F5, 0x0F6, 0x0F7}), "pulse thresholds");
static_assert(contiguous({0x0FA, 0x0FF, 0x100, 0x101}), "1-Wire block");
static_assert(contiguous({0x090, 0x091, 0x092, 0x093, 0x094, 0x095}), "RT-22 blocks");
static_assert(offsetOf(0x42F) == offsetOf(0x400) && offsetOf(0x430) == offsetOf(0x401),
              "shared input state bytes");

} // namespace StorageLayout
