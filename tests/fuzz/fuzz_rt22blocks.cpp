// Fuzzes loading the TM-60 r2's polling list from its 1200-byte area: nothing
// is read outside the area, and a list that loads packs to bytes that load
// back to the same blocks.
#include "rt22blocklist.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        qInstallMessageHandler(quiet);
        return true;
    }();
    Q_UNUSED(installed);

    // Exactly the area on the heap, so that a read past its end is caught.
    const size_t n = std::min(size, size_t(Rt22::kAreaSize));
    std::unique_ptr<uint8_t[]> area(new uint8_t[Rt22::kAreaSize]);
    std::memcpy(area.get(), data, n);
    std::memset(area.get() + n, 0, size_t(Rt22::kAreaSize) - n);

    const Rt22::LoadResult first = Rt22::load(area.get());
    check(first.blocks.size() <= first.count);
    check(first.packed.size() <= Rt22::kAreaSize);
    if (!first.ok())
        return 0;
    for (const Rt22::Block& block : first.blocks)
        check(block.isValid() && block.action < Rt22::kActionCount);
    const Rt22::PackResult packed = Rt22::pack(first.blocks);
    check(packed.ok && packed.bytes.size() <= Rt22::kAreaSize);
    const Rt22::LoadResult second = Rt22::load(packed.bytes);
    check(second.ok() && second.blocks == first.blocks && second.packed == packed.bytes);
    return 0;
}
