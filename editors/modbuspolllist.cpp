/*
 * Reads and writes poll records and the device's read results directly in the settings store's
 * byte buffers, each 16-bit value low byte first. Record r starts kRecordSize * r bytes into the
 * value of kId.
 */
#include "modbuspolllist.h"

#include "settingstable.h"

namespace ModbusPollList {

namespace {

uint16_t le16(const uint8_t* p) {
    // Bytes 0x34, 0x12 give 0x1234.
    return uint16_t(p[0] | (p[1] << 8));
}

} // namespace

uint8_t* record(int r) {
    return SettingsTable::valueOf(kId) + kRecordSize * r;
}

uint16_t address(int r) {
    return le16(record(r) + AddressOffset);
}

void setAddress(int r, uint16_t address) {
    uint8_t* p = record(r) + AddressOffset;
    p[0] = uint8_t(address & 0xFF);
    p[1] = uint8_t(address >> 8);
}

uint16_t simpleResult(int r) {
    return le16(SettingsTable::valueOf(kSimpleResultsId) + 2 * r);
}

ModbusDataFormat::Registers results(int r) {
    // Each results row takes eight bytes: four registers.
    const uint8_t* row = SettingsTable::valueOf(kResultsId) + 8 * r;
    return {le16(row), le16(row + 2), le16(row + 4), le16(row + 6)};
}

} // namespace ModbusPollList
