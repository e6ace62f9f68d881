#pragma once

#include <cstdint>

namespace qr {

// Error-correction codewords of one block: the remainder of the data
// polynomial times x^ecCount divided by the code's generator polynomial,
// over GF(256) with the field polynomial x^8 + x^4 + x^3 + x^2 + 1.
void reedSolomonRemainder(const uint8_t* data, int dataCount, uint8_t* ec, int ecCount);

} // namespace qr
