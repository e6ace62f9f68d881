// Fuzzes the device link's receive path: arbitrary bytes in arbitrary pieces
// while a settings load is in flight. The link must never read outside what
// it received, whatever the length fields and size bytes say.
#include "deviceexchanger.h"
#include "linkframe.h"
#include "settingstable.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QCoreApplication* application() {
    static int argc = 1;
    static char name[] = "fuzz_receive";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = [] {
        qInstallMessageHandler(quiet);
        return new QCoreApplication(argc, argv);
    }();
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    application();
    SettingsTable::resetSettingsToDefaults();
    currentDeviceType = 33;
    DeviceExchanger link;
    QByteArray connect;
    LinkFrame::appendLe32(connect, 0);
    LinkFrame::appendLe16(connect, 0x3EF);
    connect.append('\x01');
    connect.append('\x21');
    link.processIncoming(LinkFrame::build(LinkFrame::SettingValue, connect));
    link.LoadSettings();

    // The first byte chooses how the rest is cut into deliveries.
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 64;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t rest = size - 1;
    for (size_t pos = 0; pos < rest; pos += piece) {
        const size_t n = rest - pos < piece ? rest - pos : piece;
        link.processIncoming(QByteArray(bytes + pos, static_cast<qsizetype>(n)));
    }
    link.ParsePacket(QByteArray(bytes, static_cast<qsizetype>(rest)));
    return 0;
}
