// Fuzzes the device link's receive path: arbitrary bytes in arbitrary pieces
// while a settings load is in flight. The link must never read outside what
// it received, whatever the length fields and size bytes say; nor may the
// masking of secrets in the frames it recorded.
#include "deviceexchanger.h"
#include "fuzzsupport.h"
#include "linkframe.h"
#include "settingstable.h"
#include "trafficredaction.h"

#include <cstddef>
#include <cstdint>

// AddressSanitizer records a stack with every allocation and every free, using
// frame pointers. Qt is built without them, so past the first frame inside Qt
// the recorded frames are whatever that function keeps in its frame register,
// often addresses of this input's data: nearly every recorded stack is new. The
// sanitizer's stack store then grew by about a dozen entries per input (some
// 50 MB a minute) and allocations slowed as it filled. Two frames (the
// allocator and its caller) stay meaningful; for full stacks, run a saved input
// again with ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2";
}

namespace {

void receive(DeviceExchanger& link, const uint8_t* data, size_t size) {
    QByteArray connect;
    LinkFrame::appendLe32(connect, 0);
    LinkFrame::appendLe16(connect, 0x3EF);
    connect.append('\x01');
    connect.append('\x21');
    link.processIncoming(LinkFrame::build(LinkFrame::SettingValue, connect));
    link.LoadSettings();

    // The first byte chooses how the rest is cut into deliveries.
    if (size == 0)
        return;
    const size_t piece = 1 + data[0] % 64;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t rest = size - 1;
    for (size_t pos = 0; pos < rest; pos += piece) {
        const size_t n = rest - pos < piece ? rest - pos : piece;
        link.processIncoming(QByteArray(bytes + pos, static_cast<qsizetype>(n)));
    }
    link.ParsePacket(QByteArray(bytes, static_cast<qsizetype>(rest)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    SettingsTable::resetSettingsToDefaults();
    currentDeviceType = 33;
    {
        DeviceExchanger link;
        receive(link, data, size);
        for (const TrafficRing::Entry& e : link.traffic().snapshot())
            TrafficRedaction::redacted(e.frame, {QByteArrayLiteral("Sekr3t")});
        // Delivered while the link exists, as the event loop would.
        FuzzSupport::drainPostedEvents();
    }
    FuzzSupport::drainPostedEvents();
    return 0;
}
