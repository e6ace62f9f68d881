/*
 * Builds byte strings for a QR encoder that come out the same each time. makeInput seeds a
 * Mersenne Twister with the caller's seed and appends characters of one kind until the requested
 * length is reached. So on one standard library, the same kind, length and seed always give the
 * same bytes. Mixed input is built from random chunks that can run past the length and are then
 * cut back. waterMeterLabelText returns a fixed text padded to 200 bytes.
 */
#include "qrcorpus.h"

#include <random>

namespace {

// These are the 45 QR alphanumeric characters: indices 0-9 are digits, 10-35 letters, and 36-44
// the blank and symbols.
const char kAlphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Both ends are included, so pick(rng, 0, 9) can return 9.
int pick(std::mt19937& rng, int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(rng);
}

void appendKanji(QByteArray& out, std::mt19937& rng) {
    // Lead bytes 0x81-0x9F and 0xE0-0xEB; the trail byte's upper bound
    // narrows for the last lead byte of each range.
    int first = pick(rng, 0, 0x1F + 0x0C - 1);
    // The draw of 0..42 covers 31 + 12 lead bytes. Draws 0..30 map to 0x81..0x9F and draws 31..42
    // to 0xE0..0xEB, so a draw of 31 gives 0xE0.
    first = first < 0x1F ? 0x81 + first : 0xE0 + (first - 0x1F);
    const int last = first == 0x9F ? 0xFC : first == 0xEB ? 0xBF : 0xFF;
    out.append(static_cast<char>(first));
    out.append(static_cast<char>(pick(rng, 0x40, last)));
}

// Appends one chunk of a randomly chosen kind. The IMEI chunk is always 21 bytes ("IMEI=", 15
// digits and a newline), and the Cyrillic words are multi-byte UTF-8.
void appendChunk(QByteArray& out, std::mt19937& rng) {
    static const char* const kCyrillic[] = {"Счётчик",    "воды",   "поверка",
                                            "импульсный", "датчик", "ревизия"};
    static const char* const kWords[] = {"water", "meter", "pulse", "counter", "sensor", "hub"};
    switch (pick(rng, 0, 5)) {
    case 0:
        out += "IMEI=";
        for (int i = 0; i < 15; ++i)
            out.append(static_cast<char>('0' + pick(rng, 0, 9)));
        out += '\n';
        break;
    case 1:
        // Indices 10..44 skip the digits, so this chunk holds only letters, the blank and symbols.
        for (int i = pick(rng, 1, 12); i > 0; --i)
            out.append(kAlphanumeric[pick(rng, 10, 44)]);
        break;
    case 2:
        out += kWords[pick(rng, 0, 5)];
        out += ' ';
        break;
    case 3:
        out += kCyrillic[pick(rng, 0, 5)];
        out += ' ';
        break;
    case 4:
        for (int i = pick(rng, 1, 4); i > 0; --i)
            appendKanji(out, rng);
        break;
    default:
        for (int i = pick(rng, 1, 6); i > 0; --i)
            out.append(static_cast<char>(pick(rng, 0, 255)));
        break;
    }
}

} // namespace

const char* inputKindName(InputKind kind) {
    static const char* const kNames[kInputKinds] = {"digits", "upper", "lower",
                                                    "binary", "kanji", "mixed"};
    // The names are listed in enum order and indexed by the enum's value.
    return kNames[static_cast<int>(kind)];
}

QByteArray makeInput(InputKind kind, int length, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray out;
    // A Mixed chunk can run past the length by less than one chunk, so the extra room covers that
    // last append.
    out.reserve(length + 64);
    while (out.size() < length) {
        switch (kind) {
        case InputKind::Digits:
            out.append(static_cast<char>('0' + pick(rng, 0, 9)));
            break;
        case InputKind::UpperText:
            out.append(kAlphanumeric[pick(rng, 0, 44)]);
            break;
        case InputKind::LowerText:
            out.append(static_cast<char>('a' + pick(rng, 0, 25)));
            break;
        case InputKind::Binary:
            out.append(static_cast<char>(pick(rng, 0, 255)));
            break;
        case InputKind::Kanji:
            appendKanji(out, rng);
            break;
        case InputKind::Mixed:
            appendChunk(out, rng);
            break;
        }
    }
    // Cuts off any overrun, which can split a Kanji pair or a UTF-8 letter at the end. A length of
    // 0 gives an empty array.
    out.truncate(length);
    return out;
}

QByteArray waterMeterLabelText() {
    QByteArray text = "IMEI=351234567890123\nICCID=89701012345678901234\n"
                      "IP=mqtt.telemetry.example.ru\nport=1883\n"
                      "topic=meters/wtr/351234567890123/data\nlogin=wtr_meter_0042\npassword=";
    // Repeats the eight characters as the password until the text reaches 200 bytes.
    for (int i = 0; text.size() < 200; ++i)
        text += "Kx7pQ2mZ"[i % 8];
    return text;
}
