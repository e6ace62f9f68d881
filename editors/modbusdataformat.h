#pragma once

#include <QString>
#include <array>
#include <cstdint>

// How the registers a Modbus slave answered are read as one number. The
// letters name the answer's bytes in the order they arrive: A and B are the
// high and low byte of register 0, C and D of register 1, E and F of
// register 2, G and H of register 3. Each format names the bytes most
// significant first.
namespace ModbusDataFormat {

enum Code : uint8_t {
    None = 0,
    LongABCD = 1,
    LongCDAB,
    LongBADC,
    LongDCBA,
    FloatABCD,
    FloatCDAB,
    FloatBADC,
    FloatDCBA,
    FloatEFGH,
    DoubleABCDEFGH,
    DoubleGHEFCDAB,
    DoubleBADCFEHG,
    DoubleHGFEDCBA,
};
constexpr int kFirst = LongABCD;
constexpr int kLast = DoubleHGFEDCBA;

// Four registers of one poll row, as the device keeps them.
using Registers = std::array<uint16_t, 4>;

struct Value {
    enum Kind : uint8_t { Empty, Integer, Floating };
    Kind kind = Empty;
    int32_t integer = 0;
    double floating = 0;
};

// The name a format is shown with ("Long ABCD"); empty for an unknown code.
const char* name(int code);

// The registers read with a format; an unknown code gives an empty value.
Value decode(int code, const Registers& registers);

// A value as the poll table shows it: integers in decimal, floating values in
// the general format with six significant digits, nothing for an empty value.
QString text(const Value& value);

inline QString decodedText(int code, const Registers& registers) {
    return text(decode(code, registers));
}

} // namespace ModbusDataFormat
