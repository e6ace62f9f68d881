#pragma once

#include "qrsegments.h"

#include <cstdint>

namespace qr {

// Writes the segments of the source as the data codewords of a symbol:
// mode indicators, counts and data, then terminator and pad codewords up to
// the capacity. The segments must fit (see segmentBits).
void writeDataCodewords(const uint8_t* source, const Segment* segments, int segmentCount, int group,
                        uint8_t* out, int capacity);

} // namespace qr
