/*
 * Reads a poll row's four registers as one number, chosen by a format code. formatOf maps the code
 * to a table entry. decode splits each register into its high and low byte, gathers four or eight
 * of those bytes in the entry's order into one integer, and reinterprets it as int32, float or
 * double. text turns the result into the shown string.
 */
#include "modbusdataformat.h"

#include <cstring>

namespace ModbusDataFormat {

namespace {

enum Kind : uint8_t { Long, Float, Double };

struct Format {
    const char* name;
    Kind kind;
    // Which answer byte (A = 0 .. H = 7) comes at each place, most
    // significant first; only the first four count for Long and Float.
    uint8_t order[8];
};

constexpr uint8_t A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6, H = 7;

// clang-format off
constexpr Format kFormats[kLast] = {
    {"Long ABCD",       Long,   {A, B, C, D}},
    {"Long CDAB",       Long,   {C, D, A, B}},
    {"Long BADC",       Long,   {B, A, D, C}},
    {"Long DCBA",       Long,   {D, C, B, A}},
    {"Float ABCD",      Float,  {A, B, C, D}},
    {"Float CDAB",      Float,  {C, D, A, B}},
    {"Float BADC",      Float,  {B, A, D, C}},
    {"Float DCBA",      Float,  {D, C, B, A}},
    {"Float EFGH",      Float,  {E, F, G, H}},
    {"Double ABCDEFGH", Double, {A, B, C, D, E, F, G, H}},
    {"Double GHEFCDAB", Double, {G, H, E, F, C, D, A, B}},
    {"Double BADCFEHG", Double, {B, A, D, C, F, E, H, G}},
    {"Double HGFEDCBA", Double, {H, G, F, E, D, C, B, A}},
};
// clang-format on

const Format* formatOf(int code) {
    // None (0) and any code above kLast give no format.
    return code >= kFirst && code <= kLast ? &kFormats[code - kFirst] : nullptr;
}

} // namespace

const char* name(int code) {
    const Format* f = formatOf(code);
    return f ? f->name : "";
}

Value decode(int code, const Registers& registers) {
    const Format* f = formatOf(code);
    if (!f)
        return {};
    uint8_t bytes[8];
    for (size_t r = 0; r < registers.size(); ++r) {
        // Register r's high byte lands at 2r. For example, register 1 = 0x1234 gives C = 0x12 and
        // D = 0x34.
        bytes[2 * r] = uint8_t(registers[r] >> 8);
        bytes[2 * r + 1] = uint8_t(registers[r] & 0xFF);
    }
    const int width = f->kind == Double ? 8 : 4;
    uint64_t bits = 0;
    for (int i = 0; i < width; ++i)
        bits = (bits << 8) | bytes[f->order[i]];
    Value v;
    switch (f->kind) {
    case Long:
        v.kind = Value::Integer;
        // For example, 0xFFFFFFFF becomes -1.
        v.integer = int32_t(uint32_t(bits));
        break;
    case Float: {
        const uint32_t word = uint32_t(bits);
        float single;
        // memcpy reinterprets the bits without breaking the aliasing rules.
        std::memcpy(&single, &word, sizeof single);
        v.kind = Value::Floating;
        v.floating = single;
        break;
    }
    case Double:
        v.kind = Value::Floating;
        std::memcpy(&v.floating, &bits, sizeof v.floating);
        break;
    }
    return v;
}

QString text(const Value& value) {
    switch (value.kind) {
    case Value::Integer:
        return QString::number(value.integer);
    case Value::Floating:
        // For example, 1.0 shows as "1" and 123456789.0 as "1.23457e+08".
        return QString::number(value.floating, 'g', 6);
    case Value::Empty:
        break;
    }
    return {};
}

} // namespace ModbusDataFormat
