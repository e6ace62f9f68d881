#include "simulateddevice.h"

#include "crc16.h"
#include "devicetype.h"
#include "linkframe.h"
#include "modellists.h"
#include "settingstable.h"

#include <QDateTime>

namespace {

QByteArray le(uint64_t v, int size) {
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

uint64_t fromLe(const QByteArray& bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return v;
}

// The dry-contact inputs. A model has the inputs whose counters its state
// list holds (six on the TM-40s, two on the others with inputs). A pulse
// input counts on every read of its counter, 0 or 1 pulses at a time; a guard
// input does not count and sits on a shorted line. State byte 1 holds one bit
// per input, its contact closed: a pulse input's contact closes on odd counts.
// State byte 2 holds one bit per guard input in alarm: shorted, so in alarm
// when its trigger includes the short (1 or 3). Each state byte is also read
// under a second identifier: both name the same byte.
constexpr uint16_t kPulseCounters[] = {0x3FC, 0x3FD, 0x3FE, 0x3FF, 0x42D, 0x42E};
constexpr uint32_t kStartCounts[] = {1523, 87, 40211, 6, 912, 3300};
constexpr uint16_t kInputModeIds[] = {0x00C, 0x00D, 0x00E, 0x00F, 0x064, 0x065};
constexpr uint16_t kGuardTriggerIds[] = {0x026, 0x027, 0x028, 0x029, 0x066, 0x067};
constexpr uint8_t kPulseMode = 1;
constexpr uint8_t kShortTrigger = 0x01;
constexpr uint16_t kContactsId = 0x400;
constexpr uint16_t kGuardAlarmsId = 0x401;
constexpr uint16_t kContactsAliasId = 0x42F;
constexpr uint16_t kGuardAlarmsAliasId = 0x430;

// Where the device keeps an identifier's value.
uint16_t storageId(uint16_t id) {
    switch (id) {
    case kContactsAliasId:
        return kContactsId;
    case kGuardAlarmsAliasId:
        return kGuardAlarmsId;
    default:
        return id;
    }
}

// The 1-Wire line. The device knows up to ten sensors by their sensor number
// 0-9 and reports one temperature (0.1 degC) per sensor number, -2000 for a
// number it does not know; the order list says which sensor number stands at
// which place, 0xFF for an empty place. Each sensor keeps its own temperature.
constexpr int kOneWirePlaces = 10;
constexpr int16_t kSensorTemperatures[kOneWirePlaces] = {215,  40, -70, 183, 256,
                                                         -125, 99, 301, 12,  -33};
constexpr int16_t kNotAdded = -2000;
constexpr uint8_t kEmptyPlace = 0xFF;
constexpr uint16_t kDefaultLine = 0b111; // three sensors on the line
const QList<uint8_t> kDefaultKnown = {0, 1};

// The Modbus poll (command 21). The device reads four registers per record
// of its poll list into 0x44F (row r at byte 8r, each register little-endian).
// The simulated slave answers every row with the same registers, whatever the
// list says, each row meant to be read in one data format:
//
//   row  registers            read as            value
//    1   4148 0000 0000 0000  Float ABCD         12.5
//    2   FFFF FFFE 0000 0000  Long ABCD          -2
//    3   86A0 0001 0000 0000  Long CDAB          100000
//    4   3412 7856 0000 0000  Long BADC          305419896
//    5   9CFF FFFF 0000 0000  Long DCBA          -100
//    6   0000 BF40 0000 0000  Float CDAB         -0.75
//    7   0000 0000 3FC0 0000  Float EFGH         1.5
//    8   400A 0000 0000 0000  Double ABCDEFGH    3.25
//    9   0000 0000 0000 04C0  Double HGFEDCBA    -2.5
//   10   0000 C842 0000 0000  Float DCBA         100
constexpr uint16_t kModbusResultsId = 0x44F;
constexpr uint16_t kModbusAnswers[10][4] = {
    {0x4148, 0x0000, 0x0000, 0x0000}, {0xFFFF, 0xFFFE, 0x0000, 0x0000},
    {0x86A0, 0x0001, 0x0000, 0x0000}, {0x3412, 0x7856, 0x0000, 0x0000},
    {0x9CFF, 0xFFFF, 0x0000, 0x0000}, {0x0000, 0xBF40, 0x0000, 0x0000},
    {0x0000, 0x0000, 0x3FC0, 0x0000}, {0x400A, 0x0000, 0x0000, 0x0000},
    {0x0000, 0x0000, 0x0000, 0x04C0}, {0x0000, 0xC842, 0x0000, 0x0000},
};
constexpr uint8_t kModbusPoll = 21;
// The polling list area: six settings of 200 bytes, one list of 1200.
constexpr uint16_t kRt22FirstId = 0x090;
constexpr int kRt22Parts = 6;
constexpr int kRt22PartSize = 200;

constexpr uint16_t kTemperaturesId = 0x40F;
constexpr uint16_t kSensorOrderId = 0x482;
constexpr uint16_t kRegistrationId = 0x40B;
constexpr uint16_t kBlackBoxRecordsId = 0x436;
constexpr uint16_t kPacketCounterId = 0x406;
constexpr uint16_t kFirmwareVersionId = 0x3F1;
constexpr uint16_t kBatteryVoltageId = 0x42B; // mV
constexpr uint16_t kIccidId = 0x429;
constexpr uint16_t kRssiId = 0x440; // dBm, text
constexpr uint8_t kRegisteredNb2 = 5;
constexpr uint8_t kSleeping = 1;

// The self-test (command 3): each check with what the device reports when it
// passes is worked out from the device's values; a failing check reports what
// a device with that fault would.
constexpr uint8_t kSelfTest = 3;
constexpr int kFlashSizeKb = 4096;
constexpr uint32_t kSagMillivolts = 2910; // a battery too weak to transmit
constexpr int kNoSignalDbm = -119;

QByteArray textOf(const QByteArray& value) {
    const qsizetype end = value.indexOf('\0');
    return end < 0 ? value : value.left(end);
}

QByteArray volts(uint32_t millivolts) {
    return QByteArray::number(millivolts / 1000) + '.' +
           QByteArray::number(millivolts % 1000 / 10).rightJustified(2, '0') + 'V';
}

} // namespace

QByteArray SimulatedDevice::modelName(uint8_t model) {
    switch (static_cast<EDeviceType>(model)) {
    case EDeviceType::TM40:
        return "TM-40";
    case EDeviceType::TM40r2:
        return "TM-40 r2";
    case EDeviceType::TM50:
        return "TM-50";
    case EDeviceType::TM50r2:
        return "TM-50 r2";
    case EDeviceType::TM60:
        return "TM-60";
    case EDeviceType::TM60Gsm:
        return "TM-60 GSM";
    case EDeviceType::TM60r2:
        return "TM-60 r2";
    case EDeviceType::TM70:
        return "TM-70";
    case EDeviceType::TM70r2:
        return "TM-70 r2";
    case EDeviceType::TM80:
        return "TM-80";
    case EDeviceType::TM80r2:
        return "TM-80 r2";
    case EDeviceType::WTR:
        return "WTR";
    }
    return "TM-?";
}

SimulatedDevice::SimulatedDevice(const SimulatorOptions& options)
    : m_options(options), m_random(options.seed) {
    m_uptime.start();
    initialiseValues();
}

void SimulatedDevice::setText(uint16_t id, const QByteArray& text) {
    QByteArray v(SettingsTable::sizeOf(id), '\0');
    const int n = std::min<int>(text.size(), v.size() - 1);
    for (int i = 0; i < n; ++i)
        v[i] = text[i];
    m_values.insert(id, v);
}

void SimulatedDevice::initialiseValues() {
    for (int i = 0; i < kSettingRowCount; ++i)
        m_values.insert(SettingsTable::idAt(i), SettingsTable::defaultBytes(i));

    // A unit that has been configured once: believable network settings.
    const uint32_t serial = 100000 + (m_options.seed * 7919u) % 900000;
    const QByteArray imei = "86532104" + QByteArray::number(serial).rightJustified(7, '0');
    setText(0x04A, "nb.iot.example");
    setText(0x042, "mqtt.example.net");
    setText(0x043, "1883");
    setText(0x044, "orvo/" + imei);
    setText(0x045, "orvo-" + QByteArray::number(serial));

    m_values.insert(0x3EF, le(m_options.model, 1));
    setText(0x442, "NB-MOD 1");
    setText(0x3F1, modelName(m_options.model) + " fw 2.4.1 (simulated)");
    setText(0x427, "NBM1R02A06");
    setText(0x428, imei);
    setText(0x429, "8970199" + QByteArray::number(serial).rightJustified(12, '0'));
    setText(0x42A, "25001" + QByteArray::number(serial).rightJustified(10, '0'));
    m_values.insert(0x449, le(0x5A17000000000000ull | serial, 8));
    m_values.insert(0x3FA, le(22, 1));
    m_values.insert(0x3FB, le(87, 1));
    m_values.insert(0x42B, le(3610, 2));
    m_values.insert(0x40B, le(1, 1));
    m_values.insert(0x40C, le(21, 1));
    setText(0x438, "250");
    setText(0x439, "01");
    setText(0x43A, "1A2B");
    setText(0x43B, "0D4C21F");
    m_values.insert(0x43C, le(20, 1));
    setText(0x43D, "10.23.4.17");
    setText(0x43E, "-95");
    setText(0x43F, "-11");
    setText(0x440, "-67");
    setText(0x441, "12");
    m_values.insert(0x431, le(1250, 2));
    m_values.insert(0x432, le(5120, 2));
    m_values.insert(0x433, le(12, 1));
    m_values.insert(0x434, le(0xFFFE, 2));
    m_values.insert(0x435, le(254, 1));
    m_values.insert(0x40D, le(1650, 2));
    m_values.insert(0x40E, le(820, 2));
    initialiseOneWire();
    initialiseInputs();
    if (m_options.rt22Area && modelHasRt22Area(m_options.model))
        setRt22Area(*m_options.rt22Area);
    m_values.insert(0x407, le(1234567, 8));
    m_values.insert(0x44A, le(3, 1));
    m_values.insert(0x44B, le(serial, 4));
    m_values.insert(0x44C, QByteArray("\x06\x05\x0e", 3));
    m_values.insert(0x44D, le(4321, 2));
    m_values.insert(0x44E, le(2, 1));

    m_clockBase = QDateTime::currentSecsSinceEpoch() - 3600; // an hour slow until set
    m_clockSetAtMs = m_uptime.elapsed();
}

QByteArray SimulatedDevice::value(uint16_t id) const {
    return m_values.value(storageId(id));
}

void SimulatedDevice::setValue(uint16_t rawId, const QByteArray& bytes) {
    const uint16_t id = storageId(rawId);
    if (id == kSensorOrderId) {
        setOneWireOrder(bytes);
        return;
    }
    m_values.insert(id, bytes);
    if (id == 0x3F0) {
        m_clockBase = static_cast<int64_t>(fromLe(bytes));
        m_clockSetAtMs = m_uptime.elapsed();
    }
}

// Live values drift between reads the way a device in the field does.
void SimulatedDevice::refreshState(uint16_t id) {
    switch (id) {
    case 0x3F0:
        m_values.insert(id, le(static_cast<uint64_t>(m_clockBase +
                                                     (m_uptime.elapsed() - m_clockSetAtMs) / 1000),
                               4));
        break;
    case 0x40C:
        m_values.insert(id, le(static_cast<uint64_t>(m_random.bounded(14, 29)), 1));
        break;
    case 0x3FA:
        m_values.insert(id, le(static_cast<uint64_t>(m_random.bounded(21, 24)), 1));
        break;
    case 0x437:
        m_values.insert(id, le(static_cast<uint64_t>(m_uptime.elapsed() / 1000), 4));
        break;
    case 0x407:
        m_values.insert(id, le(fromLe(m_values.value(id)) + m_random.bounded(0, 3), 8));
        break;
    case kContactsId:
    case kGuardAlarmsId:
        refreshInputStates();
        break;
    default:
        for (int i = 0; i < inputCount(); ++i)
            if (kPulseCounters[i] == id && isPulseInput(i))
                m_values.insert(id, le(fromLe(m_values.value(id)) + m_random.bounded(0, 2), 4));
        break;
    }
}

int SimulatedDevice::inputCount() const {
    return inputCountOf(m_options.model);
}

int SimulatedDevice::inputCountOf(uint8_t model) {
    const QVector<uint16_t> states = stateIdsOf(model);
    int n = 0;
    for (uint16_t counter : kPulseCounters)
        n += states.contains(counter) ? 1 : 0;
    return n;
}

bool SimulatedDevice::isPulseInput(int input) const {
    return uint8_t(fromLe(m_values.value(kInputModeIds[input]))) == kPulseMode;
}

void SimulatedDevice::initialiseInputs() {
    for (int i = 0; i < inputCount(); ++i)
        m_values.insert(kPulseCounters[i], le(kStartCounts[i], 4));
    m_values.remove(kContactsAliasId);
    m_values.remove(kGuardAlarmsAliasId);
    refreshInputStates();
}

void SimulatedDevice::refreshInputStates() {
    uint8_t contacts = 0;
    uint8_t alarms = 0;
    for (int i = 0; i < inputCount(); ++i) {
        const uint8_t bit = uint8_t(1u << i);
        if (isPulseInput(i)) {
            if (fromLe(m_values.value(kPulseCounters[i])) & 1)
                contacts |= bit;
            continue;
        }
        contacts |= bit;
        if (fromLe(m_values.value(kGuardTriggerIds[i])) & kShortTrigger)
            alarms |= bit;
    }
    m_values.insert(kContactsId, le(contacts, 1));
    m_values.insert(kGuardAlarmsId, le(alarms, 1));
}

QByteArray SimulatedDevice::answer(uint8_t code, uint32_t counter, const QByteArray& body) const {
    QByteArray payload = le(counter, 4);
    payload += body;
    return LinkFrame::build(code, payload);
}

QList<QByteArray> SimulatedDevice::handleRequest(uint8_t code, const QByteArray& payload) {
    const auto* p = reinterpret_cast<const uint8_t*>(payload.constData());
    const uint32_t counter = payload.size() >= 4 ? LinkFrame::readLe32(p) : 0;
    switch (code) {
    case LinkFrame::ReadSettingRequest: {
        if (payload.size() < 6)
            return {};
        const uint16_t id = LinkFrame::readLe16(p + 4);
        if (!m_values.contains(storageId(id))) // unknown to this device: an empty value
            return {answer(LinkFrame::SettingValue, counter, le(id, 2) + le(0, 1))};
        refreshState(storageId(id));
        QByteArray v = m_values.value(storageId(id));
        if (m_options.answeredShort.contains(id) && !v.isEmpty())
            v.chop(1);
        return {answer(LinkFrame::SettingValue, counter,
                       le(id, 2) + le(static_cast<uint8_t>(v.size()), 1) + v)};
    }
    case LinkFrame::SetParamRequest: {
        uint8_t result = 1;
        if (payload.size() >= 7) {
            const uint16_t id = LinkFrame::readLe16(p + 4);
            const int n = p[6];
            const QByteArray bytes = payload.mid(7, n);
            const bool fits = id == kSensorOrderId ? acceptsOneWireOrder(bytes)
                                                   : m_values.contains(storageId(id)) &&
                                                         m_values.value(storageId(id)).size() == n;
            if (payload.size() >= 7 + n && fits) {
                setValue(id, bytes);
                result = 0;
            }
        }
        return {answer(LinkFrame::SetParamAnswer, counter, le(result, 1))};
    }
    case LinkFrame::CommandRequest:
        if (payload.size() >= 5) {
            m_commands.append(p[4]);
            applyCommand(p[4]);
        }
        return {answer(LinkFrame::CommandAnswer, counter, le(0, 1))};
    case LinkFrame::WriteSettingsRequest:
        if (m_writeRefusal != 0)
            return {answer(LinkFrame::WriteSettingsAnswer, counter, le(m_writeRefusal, 1))};
        return {answer(LinkFrame::WriteSettingsAnswer, counter, le(applyWriteBlock(payload), 1))};
    case LinkFrame::PasswordRequest: {
        if (payload.size() < 6)
            return {};
        return {answer(LinkFrame::PasswordAnswer, counter,
                       le(checkPassword(LinkFrame::readLe16(p + 4)), 1))};
    }
    default:
        return {};
    }
}

// Applies a write-all block: every record of this model's settings whose size
// matches. Result 0 applied, 1 malformed or bad inner CRC.
uint8_t SimulatedDevice::applyWriteBlock(const QByteArray& payload) {
    if (payload.size() < 8)
        return 1;
    const auto* p = reinterpret_cast<const uint8_t*>(payload.constData());
    const int n = LinkFrame::readLe16(p + 4);
    if (n < 2 || payload.size() != 6 + n)
        return 1;
    const QByteArray block = payload.mid(6, n);
    m_lastWriteBlock = block;
    const auto* b = reinterpret_cast<const uint8_t*>(block.constData());
    const int recordsSize = n - 2;
    if (crc16(b, static_cast<uint16_t>(recordsSize)) != LinkFrame::readLe16(b + recordsSize))
        return 1;
    QList<QPair<uint16_t, QByteArray>> records;
    for (int pos = 0; pos < recordsSize;) {
        if (recordsSize - pos < 3)
            return 1;
        const uint16_t id = LinkFrame::readLe16(b + pos);
        const int size = b[pos + 2];
        if (recordsSize - pos - 3 < size)
            return 1;
        records.append({id, block.mid(pos + 3, size)});
        pos += 3 + size;
    }
    for (auto r : records)
        if (modelHasSetting(m_options.model, r.first) &&
            m_values.value(r.first).size() == r.second.size()) {
            if (m_options.storedDifferently.contains(r.first) && !r.second.isEmpty())
                r.second[0] = char(r.second[0] ^ 1);
            m_values.insert(r.first, r.second);
        }
    return 0;
}

bool SimulatedDevice::modelHasOneWire(uint8_t model) {
    return stateIdsOf(model).contains(kSensorOrderId);
}

bool SimulatedDevice::modelHasRt22Area(uint8_t model) {
    return modelHasSetting(model, kRt22FirstId);
}

QByteArray SimulatedDevice::rt22Area() const {
    if (!modelHasRt22Area(m_options.model))
        return {};
    QByteArray area;
    for (int i = 0; i < kRt22Parts; ++i)
        area += m_values.value(uint16_t(kRt22FirstId + i));
    return area;
}

void SimulatedDevice::setRt22Area(const QByteArray& area) {
    QByteArray whole = area.left(kRt22Parts * kRt22PartSize);
    whole.append(QByteArray(kRt22Parts * kRt22PartSize - whole.size(), '\0'));
    for (int i = 0; i < kRt22Parts; ++i)
        m_values.insert(uint16_t(kRt22FirstId + i), whole.mid(i * kRt22PartSize, kRt22PartSize));
}

// The sensors known at start are on the line as well as the three that always are.
void SimulatedDevice::initialiseOneWire() {
    QByteArray order(kOneWirePlaces, char(kEmptyPlace));
    if (modelHasOneWire(m_options.model)) {
        m_oneWireLine = kDefaultLine;
        const QList<uint8_t> known = m_options.oneWireOrder.value_or(kDefaultKnown);
        for (int place = 0; place < known.size() && place < kOneWirePlaces; ++place) {
            const uint8_t n = known.at(place);
            if (n < kOneWirePlaces && !order.contains(char(n))) {
                order[place] = char(n);
                m_oneWireLine |= uint16_t(1u << n);
            }
        }
    }
    setOneWireOrder(order);
}

// Temperatures follow the sensor numbers, whatever place each sensor has.
void SimulatedDevice::setOneWireOrder(const QByteArray& order) {
    QByteArray temperatures;
    for (int n = 0; n < kOneWirePlaces; ++n)
        temperatures += le(
            static_cast<uint16_t>(order.contains(char(n)) ? kSensorTemperatures[n] : kNotAdded), 2);
    m_values.insert(kTemperaturesId, temperatures);
    m_values.insert(kSensorOrderId, order);
}

// Sensors on the line that the device does not know yet take the first empty
// places, lowest sensor number first.
void SimulatedDevice::addOneWireSensors(int most) {
    QByteArray order = m_values.value(kSensorOrderId);
    for (int n = 0; n < kOneWirePlaces && most > 0; ++n) {
        if (!(m_oneWireLine & (1u << n)) || order.contains(char(n)))
            continue;
        const qsizetype place = order.indexOf(char(kEmptyPlace));
        if (place < 0)
            break;
        order[place] = char(n);
        --most;
    }
    setOneWireOrder(order);
}

// A new order must give every known sensor exactly one place and leave the
// other places empty (0xFF); anything else is refused and changes nothing.
bool SimulatedDevice::acceptsOneWireOrder(const QByteArray& order) const {
    if (!modelHasOneWire(m_options.model) || order.size() != kOneWirePlaces)
        return false;
    const QByteArray known = m_values.value(kSensorOrderId);
    uint16_t named = 0;
    for (char c : order) {
        const auto n = static_cast<uint8_t>(c);
        if (n == kEmptyPlace)
            continue;
        if (n >= kOneWirePlaces || !known.contains(c) || (named & (1u << n)))
            return false;
        named |= uint16_t(1u << n);
    }
    return qPopulationCount(named) == kOneWirePlaces - known.count(char(kEmptyPlace));
}

// What each command does that a later state read can see.
void SimulatedDevice::applyCommand(uint8_t code) {
    const auto bump = [this](uint16_t id, int64_t by) {
        m_values.insert(id, le(static_cast<uint64_t>(fromLe(m_values.value(id)) + by), 4));
    };
    switch (code) {
    case 2:
        m_restartRequested = true;
        break;
    case kSelfTest:
        m_selfTestRequested = true;
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        m_values.insert(kPulseCounters[code - 4], le(0, 4));
        break;
    case 38:
    case 39:
        m_values.insert(kPulseCounters[code - 38 + 4], le(0, 4));
        break;
    case 10: // adding one by one: the next sensor found on the line
        addOneWireSensors(1);
        break;
    case 11:
        setOneWireOrder(QByteArray(kOneWirePlaces, char(kEmptyPlace)));
        break;
    case 37:
        addOneWireSensors(kOneWirePlaces);
        break;
    case 12:
        bump(kPacketCounterId, 1);
        break;
    case 17:
        bump(kBlackBoxRecordsId, 1);
        break;
    case 22:
        m_values.insert(kBlackBoxRecordsId, le(0, 4));
        break;
    case 19:
        m_values.insert(kRegistrationId, le(kRegisteredNb2, 1));
        break;
    case 20:
        m_values.insert(kRegistrationId, le(kSleeping, 1));
        break;
    case kModbusPoll: {
        QByteArray results;
        for (const auto& row : kModbusAnswers)
            for (uint16_t reg : row)
                results += le(reg, 2);
        m_values.insert(kModbusResultsId, results);
        break;
    }
    default: // acknowledged; nothing the state shows
        break;
    }
}

bool SimulatedDevice::takeSelfTestRequest() {
    const bool requested = m_selfTestRequested;
    m_selfTestRequested = false;
    return requested;
}

QStringList SimulatedDevice::selfTestChecks(uint8_t model) {
    QStringList checks = {QStringLiteral("supply"), QStringLiteral("rtc"), QStringLiteral("flash"),
                          QStringLiteral("modem"),  QStringLiteral("sim"), QStringLiteral("radio")};
    if (inputCountOf(model) > 0)
        checks.append(QStringLiteral("inputs"));
    if (modelHasOneWire(model))
        checks.append(QStringLiteral("onewire"));
    return checks;
}

QList<QByteArray> SimulatedDevice::selfTestReport() const {
    QList<QByteArray> lines = {"SELFTEST START " + modelName(m_options.model)};
    QStringList failed;
    for (const QString& check : selfTestChecks(m_options.model)) {
        const bool fails = m_options.selfTestFailures.contains(check);
        QByteArray detail;
        if (check == QLatin1String("supply")) {
            detail = volts(fails ? kSagMillivolts : uint32_t(fromLe(value(kBatteryVoltageId))));
        } else if (check == QLatin1String("rtc")) {
            detail = fails ? "stopped" : "running";
        } else if (check == QLatin1String("flash")) {
            detail = QByteArray::number(fails ? 0 : kFlashSizeKb) + "KB";
        } else if (check == QLatin1String("modem")) {
            detail = fails ? "silent" : "answers";
        } else if (check == QLatin1String("sim")) {
            detail = fails ? QByteArray("missing") : textOf(value(kIccidId));
        } else if (check == QLatin1String("radio")) {
            detail = (fails ? QByteArray::number(kNoSignalDbm) : textOf(value(kRssiId))) + "dBm";
        } else if (check == QLatin1String("inputs")) {
            const int n = inputCount();
            detail = QByteArray::number(fails ? n - 1 : n) + '/' + QByteArray::number(n);
        } else if (check == QLatin1String("onewire")) {
            detail = QByteArray::number(fails ? 0 : qPopulationCount(m_oneWireLine)) + " sensors";
        }
        lines.append("SELFTEST " + check.toLatin1() + ' ' + detail + (fails ? " FAIL" : " OK"));
        if (fails)
            failed.append(check);
    }
    lines.append(failed.isEmpty()
                     ? QByteArray("SELFTEST RESULT PASS")
                     : "SELFTEST RESULT FAIL " + failed.join(QLatin1Char(',')).toLatin1());
    for (QByteArray& line : lines)
        line += "\r\n";
    return lines;
}

bool SimulatedDevice::takeRestartRequest() {
    const bool requested = m_restartRequested;
    m_restartRequested = false;
    return requested;
}

void SimulatedDevice::installFirmware(const QByteArray& image) {
    const quint16 crc = qChecksum(image);
    setText(kFirmwareVersionId, modelName(m_options.model) + " fw image " +
                                    QByteArray::number(crc, 16).rightJustified(4, '0'));
}

uint8_t SimulatedDevice::checkPassword(uint16_t password) {
    if (m_options.model != static_cast<uint8_t>(EDeviceType::WTR))
        return 0x12; // function not supported
    if (m_wrongPasswords >= m_options.passwordAttempts)
        return 0x36;
    if (password == m_options.password) {
        m_wrongPasswords = 0;
        return 0x34;
    }
    ++m_wrongPasswords;
    return 0x35;
}
