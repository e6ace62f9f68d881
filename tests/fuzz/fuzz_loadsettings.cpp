// Fuzzes reading setting records (the body of a settings file) into the store.
#include "fuzzsupport.h"
#include "settingstable.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::start();
    SettingsTable::loadSettingsToArray(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    FuzzSupport::drainPostedEvents();
    return 0;
}
