#pragma once

#include <cstdint>

enum class SettingKind : uint8_t {
    None = 0,
    Setting = 1, // read from and written to the device
    State = 2,   // reported by the device only
};

// Default of the six pulse-threshold records: byte 1 = 4 and byte 6 = 4.
constexpr uint16_t kThresholdRecordDefault = 0xFFFF;

struct SettingRow {
    uint16_t id;
    uint8_t size;
    SettingKind kind;
    uint16_t defaultValue; // little-endian number, or kThresholdRecordDefault
};

constexpr int kSettingRowCount = 167;

// Every value the configurator exchanges with a device. The row order is the
// order of the write-all block and of settings files; do not reorder.
inline constexpr SettingRow kSettingRows[kSettingRowCount] = {
    {0x026, 1, SettingKind::Setting, 1}, // 0: input 1 guard trigger: 1 "short", 2 "open", 3 "both"
    {0x027, 1, SettingKind::Setting, 1}, // 1: input 2 guard trigger (as 0x026)
    {0x028, 1, SettingKind::Setting, 1}, // 2: input 3 guard trigger
    {0x029, 1, SettingKind::Setting, 1}, // 3: input 4 guard trigger
    {0x066, 1, SettingKind::Setting, 1}, // 4: input 5 guard trigger
    {0x067, 1, SettingKind::Setting, 1}, // 5: input 6 guard trigger
    {0x069, 1, SettingKind::Setting,
     0}, // 6: hall sensor actions: bits 0-1 on field detected, bits 2-3 on field...
    {0x06A, 1, SettingKind::Setting, 0}, // 7: 8 V output on (1) or off (0) (`Activate8vCheckBox`)
    {0x013, 1, SettingKind::Setting, 0}, // 8: reserved byte, in no model list
    {0x068, 1, SettingKind::Setting, 1}, // 9: external interface type (`InterfaceTypeBox`)
    {0x014, 1, SettingKind::Setting, 2}, // 10: external interface speed code (`InterfaceSpeedBox`)
    {0x015, 2, SettingKind::Setting,
     100}, // 11: external interface answer time-out, ms, 16-bit (`AnswerTimeoutBox`)
    {0x022, 1, SettingKind::Setting,
     2}, // 12: external interface data bits code (`InterfaceDataBitsBox`)
    {0x025, 1, SettingKind::Setting,
     1}, // 13: external interface parity code (`InterfaceParityBox`)
    {0x023, 1, SettingKind::Setting,
     1}, // 14: external interface stop bits code (`InterfaceStopBitsBox`)
    {0x016, 4, SettingKind::Setting, 0}, // 15: reserved 32-bit value, in no model list
    {0x017, 4, SettingKind::Setting, 0}, // 16: reserved, as 0x016
    {0x018, 4, SettingKind::Setting, 0}, // 17: reserved, as 0x016
    {0x019, 4, SettingKind::Setting, 0}, // 18: reserved, as 0x016
    {0x01A, 4, SettingKind::Setting, 0}, // 19: reserved, as 0x016
    {0x01B, 4, SettingKind::Setting, 0}, // 20: reserved, as 0x016
    {0x010, 1, SettingKind::Setting, 4}, // 21: transmission period code (`TransmissionPeriodBox`)
    {0x031, 1, SettingKind::Setting, 4}, // 22: collection period code (`CollectionPeriodBox`)
    {0x037, 2, SettingKind::Setting,
     0}, // 23: time zone offset in minutes, signed 16-bit (`TimeZoneBox`)
    {0x05E, 1, SettingKind::Setting,
     26}, // 24: NB-IoT band mask: bit 0 Band 1, bit 1 Band 3, bit 2 Band 5, bit 3 B...
    {0x06B, 2, SettingKind::Setting,
     60}, // 25: network registration time-out, minutes, 16-bit (`NetworkTimeoutBox`)
    {0x042, 51, SettingKind::Setting, 0}, // 26: MQTT broker address, text (`KM1MQTTBrockerIp`)
    {0x043, 7, SettingKind::Setting,
     0}, // 27: MQTT broker port, decimal text (`KM1MQTTBrockerPort`)
    {0x044, 51, SettingKind::Setting, 0}, // 28: MQTT topic, text (`KM1MQTTTopicName`)
    {0x045, 51, SettingKind::Setting, 0}, // 29: MQTT client name, text (`KM1MQTTClientName`)
    {0x07E, 51, SettingKind::Setting, 0}, // 30: MQTT user name, text (`mqttUsername`)
    {0x07F, 51, SettingKind::Setting, 0}, // 31: MQTT password, text (`mqttPassword`)
    {0x04A, 40, SettingKind::Setting, 0}, // 32: APN, text (`ApnTextBox`)
    {0x04B, 30, SettingKind::Setting, 0}, // 33: APN user name, text (`UsernameTextBox`)
    {0x04C, 30, SettingKind::Setting, 0}, // 34: APN password, text (`PasswordTextBox`)
    {0x04D, 1, SettingKind::Setting, 1},  // 35: IP protocol code (`IpProtocolBox`)
    {0x05A, 1, SettingKind::Setting, 0},  // 36: reserved byte, in no model list
    {0x05B, 1, SettingKind::Setting, 0},  // 37: Modbus slave address 0-255 (`modbusSlaveId`)
    {0x05C, 1, SettingKind::Setting, 7},  // 38: Modbus speed code (`modbusSpeed`)
    {0x05D, 60, SettingKind::Setting, 0}, // 39: Modbus poll list: 10 records of 6 bytes
    {0x06C, 1, SettingKind::Setting, 0},  // 40: reserved byte, in no model list
    {0x06D, 1, SettingKind::Setting, 2},  // 41: Modbus data bits code (`modbusDataBits`)
    {0x06E, 1, SettingKind::Setting, 1},  // 42: Modbus stop bits code (`modbusStopBits`)
    {0x06F, 1, SettingKind::Setting, 1},  // 43: Modbus parity code (`modbusParity`)
    {0x070, 2, SettingKind::Setting,
     100}, // 44: Modbus answer time-out, ms, 16-bit (`modbusAnswerTimeout`)
    {0x079, 1, SettingKind::Setting, 1}, // 45: Modbus sensor type code (`modbusSensorType`)
    {0x00C, 1, SettingKind::Setting, 1}, // 46: input 1 mode: 1 pulse, otherwise guard
    {0x00D, 1, SettingKind::Setting, 1}, // 47: input 2 mode
    {0x00E, 1, SettingKind::Setting, 1}, // 48: input 3 mode
    {0x00F, 1, SettingKind::Setting, 1}, // 49: input 4 mode
    {0x064, 1, SettingKind::Setting, 1}, // 50: input 5 mode
    {0x065, 1, SettingKind::Setting, 1}, // 51: input 6 mode
    {0x04F, 1, SettingKind::Setting,
     0}, // 52: current-loop flags: bit 0 send data on threshold (`sendDataThreshol...
    {0x055, 2, SettingKind::Setting, 200}, // 53: current-loop low threshold, 0.01 mA, 16-bit
    {0x056, 2, SettingKind::Setting, 200}, // 54: current-loop high threshold, 0.01 mA, 16-bit
    {0x030, 1, SettingKind::Setting, 1},   // 55: sensor warm-up time, seconds
    {0x083, 1, SettingKind::Setting,
     0}, // 56: resistance control flags: bit 0 send at once on channel A signal-wi...
    {0x084, 2, SettingKind::Setting,
     1}, // 57: channel A insulation resistance threshold, kOhm, 16-bit (`rThreshol...
    {0x085, 2, SettingKind::Setting,
     1}, // 58: channel B insulation resistance threshold, kOhm, 16-bit (`rThreshol...
    {0x087, 1, SettingKind::Setting, 2}, // 59: operation mode code (`operationModeComboBox`)
    {0x088, 2, SettingKind::Setting,
     0}, // 60: transparent-channel time-out, minutes, 16-bit; 0 = off (`sesTimeout...
    {0x089, 1, SettingKind::Setting,
     0}, // 61: MQTT flags: bits 0-1 QoS, bit 2 retain, bit 3 network statistics, b...
    {0x097, 1, SettingKind::Setting, 0},  // 62: extended Modbus flags: bit 0 on, bit 1 feed 8 V
    {0x096, 10, SettingKind::Setting, 0}, // 63: extended Modbus block, 10 bytes
    {0x098, 1, SettingKind::Setting, 0}, // 64: Modbus sensor warm-up time, seconds (`modbusWarmUp`)
    {0x09A, 4, SettingKind::Setting, 0}, // 65: input 1 pulse filter: 16-bit low, 16-bit high
    {0x09B, 4, SettingKind::Setting, 0}, // 66: input 2 pulse filter
    {0x09C, 4, SettingKind::Setting, 0}, // 67: input 3 pulse filter
    {0x09D, 4, SettingKind::Setting, 0}, // 68: input 4 pulse filter
    {0x0F8, 4, SettingKind::Setting, 0}, // 69: input 5 pulse filter
    {0x0F9, 4, SettingKind::Setting, 0}, // 70: input 6 pulse filter
    {0x0AA, 1, SettingKind::Setting, 0}, // 71: modem priority mode code (`gsmPriorityMode`)
    {0x0D2, 13, SettingKind::Setting, 0}, // 72: transmission schedule
    {0x0D3, 13, SettingKind::Setting, 0}, // 73: collection schedule
    {0x0D4, 3, SettingKind::Setting,
     0}, // 74: transmission attempts (byte 0) and pause (byte 1); the form does no...
    {0x0FA, 40, SettingKind::Setting,
     0}, // 75: 1-Wire sensor thresholds: 10 records of 4 bytes, byte 3 the mode (P...
    {0x04E, 1, SettingKind::Setting,
     4}, // 76: collection period code used while data is beyond its thresholds (`c...
    {0x0E1, 1, SettingKind::Setting, 0}, // 77: alarm panel address (`bolidAddress`)
    {0x0E2, 1, SettingKind::Setting, 0}, // 78: alarm panel polling period (`bolidPollingPeriod`)
    {0x0E3, 1, SettingKind::Setting, 0}, // 79: alarm panel alarm level (`bolidAlarmLevel`)
    {0x0E4, 1, SettingKind::Setting, 0}, // 80: alarm panel polling on (`bolidEnable`)
    {0x0ED, 51, SettingKind::Setting,
     0}, // 81: settings-topic MQTT broker address, text (`settingsMqttIp`)
    {0x0EE, 7, SettingKind::Setting,
     0}, // 82: settings-topic MQTT broker port, decimal text (`settingsMqttPort`)
    {0x0EF, 51, SettingKind::Setting,
     0}, // 83: settings-topic MQTT topic, text (`settingsMqttTopic`)
    {0x0F0, 51, SettingKind::Setting, 0}, // 84: settings-topic MQTT user, text (`settingsMqttUser`)
    {0x0F1, 51, SettingKind::Setting,
     0}, // 85: settings-topic MQTT password, text (`settingsMqttPassword`)
    {0x0F2, 11, SettingKind::Setting,
     kThresholdRecordDefault}, // 86: input 1 pulse alarm thresholds, 11 bytes
    {0x0F3, 11, SettingKind::Setting,
     kThresholdRecordDefault}, // 87: input 2 pulse alarm thresholds
    {0x0F4, 11, SettingKind::Setting,
     kThresholdRecordDefault}, // 88: input 3 pulse alarm thresholds
    {0x0F5, 11, SettingKind::Setting,
     kThresholdRecordDefault}, // 89: input 4 pulse alarm thresholds
    {0x0F6, 11, SettingKind::Setting,
     kThresholdRecordDefault}, // 90: input 5 pulse alarm thresholds
    {0x0F7, 11, SettingKind::Setting,
     kThresholdRecordDefault}, // 91: input 6 pulse alarm thresholds
    {0x0FB, 1, SettingKind::Setting,
     0}, // 92: 1-Wire flags: bit 0 external 1-Wire on, bits 1-3 sensor type (`oneW...
    {0x0FF, 1, SettingKind::Setting,
     0}, // 93: 1-Wire polling period in minutes, divided by 5 (`oneWirePeriod`)
    {0x100, 1, SettingKind::Setting,
     0}, // 94: settings-topic subscription interval, counted in connection cycles...
    {0x101, 8, SettingKind::Setting, 0},   // 95: DNS servers: 4 octets main, 4 octets alternative
    {0x090, 200, SettingKind::Setting, 0}, // 96: RT-22 polling block 1, 200 bytes
    {0x091, 200, SettingKind::Setting, 0}, // 97: RT-22 polling block 2
    {0x092, 200, SettingKind::Setting, 0}, // 98: RT-22 polling block 3
    {0x093, 200, SettingKind::Setting, 0}, // 99: RT-22 polling block 4
    {0x094, 200, SettingKind::Setting, 0}, // 100: RT-22 polling block 5
    {0x095, 200, SettingKind::Setting, 0}, // 101: RT-22 polling block 6
    {0x0EB, 1, SettingKind::Setting, 0},   // 102: reserved byte, in no model list
    {0x13E, 1, SettingKind::Setting, 0},   // 103: Modbus attempts (`modBusAttempts`)
    {0x143, 23, SettingKind::Setting, 0},  // 104: reserved 23 bytes, in no model list
    {0x3EF, 1, SettingKind::State, 0},     // 105: device type code (EDeviceType, )
    {0x442, 14, SettingKind::State, 0},    // 106: modem model, text
    {0x449, 8, SettingKind::State, 0},     // 107: device UID, 8 bytes
    {0x3F0, 4, SettingKind::State, 0},     // 108: device time, seconds since 1970-01-01 UTC, 32-bit
    {0x3F1, 40, SettingKind::State, 0},    // 109: firmware version, text
    {0x427, 40, SettingKind::State, 0},    // 110: modem firmware, text
    {0x428, 18, SettingKind::State, 0},    // 111: IMEI, text
    {0x429, 21, SettingKind::State, 0},    // 112: ICCID, text
    {0x42A, 16, SettingKind::State, 0},    // 113: IMSI, text
    {0x418, 1, SettingKind::State, 0},     // 114: state byte read from every model, not shown
    {0x3FA, 1, SettingKind::State, 0},     // 115: device temperature, degrees Celsius, signed 8-bit
    {0x3FB, 1, SettingKind::State, 0},     // 116: battery level, percent
    {0x42B, 2, SettingKind::State, 0},     // 117: battery voltage, 16-bit
    {0x42C, 1, SettingKind::State, 0},     // 118: hall sensor state
    {0x3FC, 4, SettingKind::State, 0},     // 119: input 1 pulse counter, 32-bit
    {0x3FD, 4, SettingKind::State, 0},     // 120: input 2 pulse counter
    {0x3FE, 4, SettingKind::State, 0},     // 121: input 3 pulse counter
    {0x3FF, 4, SettingKind::State, 0},     // 122: input 4 pulse counter
    {0x42D, 4, SettingKind::State, 0},     // 123: input 5 pulse counter
    {0x42E, 4, SettingKind::State, 0},     // 124: input 6 pulse counter
    {0x400, 1, SettingKind::State, 0},     // 125: input state byte 1 (shares storage with 0x42f)
    {0x401, 1, SettingKind::State, 0},     // 126: input state byte 2 (shares storage with 0x430)
    {0x431, 2, SettingKind::State, 0},     // 127: current-loop value, 0.01 mA, 16-bit
    {0x432, 2, SettingKind::State,
     0}, // 128: channel A insulation resistance, 0.1 kOhm, unsigned 16-bit; 0xFFFE...
    {0x433, 1, SettingKind::State,
     0}, // 129: channel A signal-wire resistance, Ohm, unsigned 8-bit; 254 not meas...
    {0x434, 2, SettingKind::State, 0}, // 130: channel B insulation resistance, as 0x432
    {0x435, 1, SettingKind::State, 0}, // 131: channel B signal-wire resistance, as 0x433
    {0x42F, 1, SettingKind::State, 0}, // 132: same storage as 0x400
    {0x430, 1, SettingKind::State, 0}, // 133: same storage as 0x401
    {0x40F, 20, SettingKind::State,
     0}, // 134: 1-Wire temperatures: 10 signed 16-bit values, 0.1 degree; -2000 = s...
    {0x410, 1, SettingKind::State,
     0}, // 135: 1-Wire add-all flag, set to 1 locally after the add-all command (Pa...
    {0x436, 4, SettingKind::State, 0}, // 136: black-box record count, 32-bit
    {0x406, 4, SettingKind::State, 0}, // 137: packet counter, 32-bit
    {0x448, 1, SettingKind::State, 0}, // 138: 8 V output state: 0 disabled, 1 enabled
    {0x407, 8, SettingKind::State, 0}, // 139: water meter counter, 64-bit
    {0x408, 1, SettingKind::State, 0}, // 140: water meter diameter code: 0 = 15, 1 = 20
    {0x444, 1, SettingKind::State, 0}, // 141: state byte in no model list
    {0x40D, 2, SettingKind::State, 0}, // 142: ADC 1, millivolts, 16-bit
    {0x40E, 2, SettingKind::State, 0}, // 143: ADC 2, millivolts, 16-bit
    {0x41E, 20, SettingKind::State,
     0}, // 144: ten 16-bit values shown in hexadecimal, in no model list
    {0x44F, 80, SettingKind::State, 0}, // 145: extended Modbus results, 80 bytes
    {0x40B, 1, SettingKind::State, 0},  // 146: network registration state 0-6
    {0x40C, 1, SettingKind::State, 0},  // 147: signal quality (CSQ), 99 = no value
    {0x437, 4, SettingKind::State, 0},  // 148: connection time, seconds, 32-bit
    {0x438, 4, SettingKind::State, 0},  // 149: MCC, text
    {0x439, 3, SettingKind::State, 0},  // 150: MNC, text
    {0x43A, 5, SettingKind::State, 0},  // 151: TAC, text
    {0x43B, 10, SettingKind::State, 0}, // 152: cell id, text
    {0x43C, 1, SettingKind::State, 0},  // 153: band number, 255 = no value
    {0x43D, 16, SettingKind::State, 0}, // 154: local IP address, text
    {0x43E, 8, SettingKind::State, 0},  // 155: RSRP, text
    {0x43F, 8, SettingKind::State, 0},  // 156: RSRQ, text
    {0x440, 8, SettingKind::State, 0},  // 157: RSSI, text
    {0x441, 8, SettingKind::State, 0},  // 158: SNR, text
    {0x44A, 1, SettingKind::State, 0},  // 159: water meter hardware version
    {0x44B, 4, SettingKind::State, 0},  // 160: water meter serial number, 32-bit
    {0x44C, 3, SettingKind::State,
     0}, // 161: water meter verification date: year minus 2020, month, day
    {0x44D, 2, SettingKind::State,
     0}, // 162: water meter total modem operating time, 0.1 hour, 16-bit
    {0x44E, 1, SettingKind::State, 0},  // 163: water meter mode: 1 storage, 2 active, 3 block
    {0x481, 20, SettingKind::State, 0}, // 164: 20-byte state value in no model list
    {0x482, 10, SettingKind::State,
     0}, // 165: 1-Wire order list: 10 bytes, position i shows sensor number map[i];...
    {0x490, 2, SettingKind::State, 0}, // 166: distance, 16-bit, in no model list
};
