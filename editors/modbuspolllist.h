#pragma once

#include "modbusdataformat.h"

#include <cstdint>

// The device's Modbus poll list (0x05D): ten records of six bytes, one per
// register the device reads from a slave, and what the device last read.
namespace ModbusPollList {

constexpr uint16_t kId = 0x05D;
constexpr int kRecords = 10;
constexpr int kRecordSize = 6;

// Bytes of a record.
enum Offset {
    SlaveOffset = 0,    // slave address 0-255
    FunctionOffset = 1, // Modbus function code, 0 = record not used
    CountOffset = 2,    // registers to read (1-4), or bits for functions 1 and 2 (1-64)
    AddressOffset = 3,  // register address, 16-bit little-endian
    TimeoutOffset = 5,  // answer time-out in units of 50 ms
};
constexpr int kTimeoutStepMs = 50;
constexpr int kMaxRegisters = 4;
constexpr int kMaxBits = 64;

// One 16-bit value per simple row (0x41E) and four registers per table row
// (0x44F), each little-endian.
constexpr uint16_t kSimpleResultsId = 0x41E;
constexpr uint16_t kResultsId = 0x44F;

// Functions 1 and 2 read bits, the others registers.
inline bool readsBits(int function) {
    return function == 1 || function == 2;
}

// The record in the settings store.
uint8_t* record(int r);
uint16_t address(int r);
void setAddress(int r, uint16_t address);

uint16_t simpleResult(int r);
ModbusDataFormat::Registers results(int r);

} // namespace ModbusPollList
