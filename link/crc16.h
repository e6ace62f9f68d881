#pragma once

#include <cstdint>

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial 0xFFFF, no reflection, no
// final XOR. Used for link frames, the write-settings block and RT-22 blocks.
uint16_t crc16(const uint8_t* data, uint16_t length);
