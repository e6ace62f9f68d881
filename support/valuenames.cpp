/*
 * Holds the fixed table of state rows the support bundle can name. Each 16-bit row id maps to a
 * display name and a ValueFormat that says how the row's bytes become a value. state() builds the
 * table once and hands out a reference to it, so every caller sees the same hash. QHash keeps no
 * order, so the order of the initializer list has no effect; the ids are grouped loosely, not
 * sorted. Rows the table lacks get no name and are given by their bytes only.
 */
#include "valuenames.h"

namespace ValueNamesOf {

// The static is built on the first call, and C++ guarantees that this initialization runs only
// once, even across threads. It lives until the program exits, so the returned reference stays
// valid. The key is the id, so a name may repeat: 0x400 and 0x42F both read as inputStates, and
// 0x401 and 0x430 as inputAlarms, each with its own entry. Unsigned rows are read little-endian at
// the row's size, so the bytes 10 27 read as 10000. Temperature (0x3FA) is the only Signed row.
// Text rows such as imei stop at the first NUL, and Bytes rows such as deviceUid show only hex.
const ValueNames& state() {
    using F = ValueFormat;
    // clang-format off
    static const ValueNames names{
        {0x3EF, {QStringLiteral("deviceType"),               F::Unsigned}},
        {0x442, {QStringLiteral("modemModel"),               F::Text}},
        {0x449, {QStringLiteral("deviceUid"),                F::Bytes}},
        {0x3F0, {QStringLiteral("deviceTime"),               F::Unsigned}},
        {0x3F1, {QStringLiteral("firmwareVersion"),          F::Text}},
        {0x427, {QStringLiteral("modemFirmware"),            F::Text}},
        {0x428, {QStringLiteral("imei"),                     F::Text}},
        {0x429, {QStringLiteral("iccid"),                    F::Text}},
        {0x42A, {QStringLiteral("imsi"),                     F::Text}},
        {0x3FA, {QStringLiteral("temperature"),              F::Signed}},
        {0x3FB, {QStringLiteral("batteryLevel"),             F::Unsigned}},
        {0x42B, {QStringLiteral("batteryVoltage"),           F::Unsigned}},
        {0x42C, {QStringLiteral("hallState"),                F::Unsigned}},
        {0x3FC, {QStringLiteral("input1PulseCount"),         F::Unsigned}},
        {0x3FD, {QStringLiteral("input2PulseCount"),         F::Unsigned}},
        {0x3FE, {QStringLiteral("input3PulseCount"),         F::Unsigned}},
        {0x3FF, {QStringLiteral("input4PulseCount"),         F::Unsigned}},
        {0x42D, {QStringLiteral("input5PulseCount"),         F::Unsigned}},
        {0x42E, {QStringLiteral("input6PulseCount"),         F::Unsigned}},
        {0x400, {QStringLiteral("inputStates"),              F::Unsigned}},
        {0x401, {QStringLiteral("inputAlarms"),              F::Unsigned}},
        {0x42F, {QStringLiteral("inputStates"),              F::Unsigned}},
        {0x430, {QStringLiteral("inputAlarms"),              F::Unsigned}},
        {0x431, {QStringLiteral("currentLoop"),              F::Unsigned}},
        {0x432, {QStringLiteral("insulationA"),              F::Unsigned}},
        {0x433, {QStringLiteral("signalWireA"),              F::Unsigned}},
        {0x434, {QStringLiteral("insulationB"),              F::Unsigned}},
        {0x435, {QStringLiteral("signalWireB"),              F::Unsigned}},
        {0x40F, {QStringLiteral("oneWireTemperatures"),      F::Bytes}},
        {0x410, {QStringLiteral("oneWireAddAll"),            F::Unsigned}},
        {0x482, {QStringLiteral("oneWireOrder"),             F::Bytes}},
        {0x436, {QStringLiteral("blackBoxRecords"),          F::Unsigned}},
        {0x406, {QStringLiteral("packetCounter"),            F::Unsigned}},
        {0x448, {QStringLiteral("output8V"),                 F::Unsigned}},
        {0x407, {QStringLiteral("waterMeterCounter"),        F::Unsigned}},
        {0x408, {QStringLiteral("waterMeterDiameter"),       F::Unsigned}},
        {0x40D, {QStringLiteral("adc1"),                     F::Unsigned}},
        {0x40E, {QStringLiteral("adc2"),                     F::Unsigned}},
        {0x44F, {QStringLiteral("extendedModbusResults"),    F::Bytes}},
        {0x40B, {QStringLiteral("registrationState"),        F::Unsigned}},
        {0x40C, {QStringLiteral("csq"),                      F::Unsigned}},
        {0x437, {QStringLiteral("connectionTime"),           F::Unsigned}},
        {0x438, {QStringLiteral("mcc"),                      F::Text}},
        {0x439, {QStringLiteral("mnc"),                      F::Text}},
        {0x43A, {QStringLiteral("tac"),                      F::Text}},
        {0x43B, {QStringLiteral("cellId"),                   F::Text}},
        {0x43C, {QStringLiteral("band"),                     F::Unsigned}},
        {0x43D, {QStringLiteral("localIp"),                  F::Text}},
        {0x43E, {QStringLiteral("rsrp"),                     F::Text}},
        {0x43F, {QStringLiteral("rsrq"),                     F::Text}},
        {0x440, {QStringLiteral("rssi"),                     F::Text}},
        {0x441, {QStringLiteral("snr"),                      F::Text}},
        {0x44A, {QStringLiteral("waterMeterHardware"),       F::Unsigned}},
        {0x44B, {QStringLiteral("waterMeterSerialNumber"),   F::Unsigned}},
        {0x44C, {QStringLiteral("waterMeterVerification"),   F::Bytes}},
        {0x44D, {QStringLiteral("waterMeterOperatingTime"),  F::Unsigned}},
        {0x44E, {QStringLiteral("waterMeterMode"),           F::Unsigned}},
        {0x490, {QStringLiteral("distance"),                 F::Unsigned}},
    };
    // clang-format on
    return names;
}

} // namespace ValueNamesOf
