// The parts of a symbol a decoder takes for granted or does not report:
// function patterns, format and version information, the segmentation and
// mask decisions, and the calls that must fail.
#include "qrencoder.h"
#include "qrpenalty.h"

#include <QTest>

#include <algorithm>

namespace {

constexpr int kL = 0;
constexpr int kM = 1;
constexpr int kQ = 2;
constexpr int kH = 3;
const char* const kLevelNames[] = {"L", "M", "Q", "H"};

// Kept static: the encoder and the packed grid are too large for a stack.
QrEncoder encoder;
qr::PackedSymbol scratch;

bool encodeBytes(int level, int version, bool autoExtent, int mask, const QByteArray& source) {
    return encoder.encode(level, version, autoExtent, mask, source.constData(),
                          static_cast<int>(source.size()));
}

bool dark(int x, int y) {
    return encoder.isDark(x, y);
}

// Remainder of a BCH code word divided by its generator polynomial; zero
// for a valid code word.
int bchRemainder(int word, int bits, int generator, int generatorDegree) {
    for (int bit = bits - 1; bit >= generatorDegree; --bit) {
        if ((word >> bit) & 1)
            word ^= generator << (bit - generatorDegree);
    }
    return word;
}

// One of the two copies of the format information; bit 14 first.
int readFormatInformation(int copy) {
    const int n = encoder.symbolSize();
    int bits = 0;
    for (int i = 0; i < 15; ++i) {
        int x;
        int y;
        if (copy == 0) {
            // Up column 8 beside the top-left finder, then left along row 8.
            x = i <= 5 ? 8 : i == 6 ? 8 : i == 7 ? 8 : i == 8 ? 7 : 14 - i;
            y = i <= 5 ? i : i == 6 ? 7 : i == 7 ? 8 : 8;
        } else {
            // Row 8 under the top-right finder, then column 8 beside the
            // bottom-left one.
            x = i <= 7 ? n - 1 - i : 8;
            y = i <= 7 ? 8 : n - 15 + i;
        }
        if (dark(x, y))
            bits |= 1 << i;
    }
    return bits;
}

// The version information block beside the bottom-left (copy 0) or the
// top-right finder (copy 1).
int readVersionInformation(int copy) {
    const int n = encoder.symbolSize();
    int bits = 0;
    for (int i = 0; i < 18; ++i) {
        const int across = i / 3;
        const int along = n - 11 + i % 3;
        if (copy == 0 ? dark(across, along) : dark(along, across))
            bits |= 1 << i;
    }
    return bits;
}

// Alignment-pattern centres from the rule behind the standard's table: the
// first at 6, the last at size - 7, the others evenly spaced from the last
// with an even step.
QVector<int> alignmentCentres(int version) {
    if (version == 1)
        return {};
    const int count = version / 7 + 2;
    const int size = version * 4 + 17;
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    QVector<int> centres(count);
    centres[0] = 6;
    for (int i = count - 1, pos = size - 7; i >= 1; --i, pos -= step)
        centres[i] = pos;
    return centres;
}

// Compares a square of modules with a pattern of rings around its centre;
// ringDark[r] is the colour of every module r steps from the centre.
QString checkRings(int cx, int cy, int radius, const QVector<bool>& ringDark) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int ring = qMax(qAbs(dx), qAbs(dy));
            if (dark(cx + dx, cy + dy) != ringDark[ring])
                return QStringLiteral("module (%1, %2)").arg(cx + dx).arg(cy + dy);
        }
    }
    return {};
}

QString segmentList() {
    static const char kModeLetters[] = {'N', 'A', 'B', 'K'};
    QStringList parts;
    for (int i = 0; i < encoder.segmentCount(); ++i) {
        const qr::Segment s = encoder.segment(i);
        parts << QStringLiteral("%1%2").arg(kModeLetters[static_cast<int>(s.mode)]).arg(s.length);
    }
    return parts.join(' ');
}

// Score of the symbol the encoder holds, by rows of its module matrix.
int scoreOfSymbol() {
    const int n = encoder.symbolSize();
    QByteArray cells(n * n, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x)
            cells[y * n + x] = static_cast<char>(encoder.modules()[x][y]);
    }
    return qr::penaltyScore(reinterpret_cast<const uint8_t*>(cells.constData()), n, scratch);
}

} // namespace

class QrStructureTest : public QObject {
    Q_OBJECT

private slots:
    void functionPatterns_data();
    void functionPatterns();
    void formatInformation_data();
    void formatInformation();
    void versionInformation_data();
    void versionInformation();
    void segments_data();
    void segments();
    void penaltyScore_data();
    void penaltyScore();
    void maskChoice_data();
    void maskChoice();
    void failures_data();
    void failures();
};

void QrStructureTest::functionPatterns_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mask");
    for (int version = 1; version <= 40; ++version)
        QTest::addRow("version %d", version) << version << version % 9 - 1;
}

void QrStructureTest::functionPatterns() {
    QFETCH(int, version);
    QFETCH(int, mask);
    QVERIFY(encodeBytes(version % 4, version, false, mask, "PATTERNS 0123"));
    const int n = encoder.symbolSize();
    QCOMPARE(n, version * 4 + 17);

    // Finders with their light separators; the separators' outer ring is
    // clipped by the symbol's edge.
    const QVector<bool> finder = {true, true, false, true, false};
    const int corners[3][2] = {{3, 3}, {n - 4, 3}, {3, n - 4}};
    for (const auto& c : corners) {
        const QString bad = checkRings(c[0], c[1], 3, finder);
        QVERIFY2(bad.isEmpty(), qPrintable("finder: " + bad));
    }
    for (int i = 0; i < 8; ++i) {
        QVERIFY(!dark(i, 7) && !dark(7, i));
        QVERIFY(!dark(n - 1 - i, 7) && !dark(n - 8, i));
        QVERIFY(!dark(i, n - 8) && !dark(7, n - 1 - i));
    }

    for (int i = 8; i < n - 8; ++i) {
        QVERIFY2(dark(i, 6) == (i % 2 == 0), qPrintable(QString("timing row, x %1").arg(i)));
        QVERIFY2(dark(6, i) == (i % 2 == 0), qPrintable(QString("timing column, y %1").arg(i)));
    }

    const QVector<int> centres = alignmentCentres(version);
    const QVector<bool> alignment = {true, false, true};
    for (int cy : centres) {
        for (int cx : centres) {
            const bool onFinder =
                (cx == 6 && cy == 6) || (cx == 6 && cy == n - 7) || (cx == n - 7 && cy == 6);
            if (onFinder)
                continue;
            const QString bad = checkRings(cx, cy, 2, alignment);
            QVERIFY2(bad.isEmpty(), qPrintable("alignment: " + bad));
        }
    }

    QVERIFY2(dark(8, n - 8), "dark module");
}

void QrStructureTest::formatInformation_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mask");
    for (int level = kL; level <= kH; ++level) {
        for (int mask = -1; mask < 8; ++mask) {
            const int version = 1 + (level * 9 + mask + 1) % 40;
            QTest::addRow("%s mask %d version %d", kLevelNames[level], mask, version)
                << level << version << mask;
        }
    }
}

void QrStructureTest::formatInformation() {
    QFETCH(int, level);
    QFETCH(int, version);
    QFETCH(int, mask);
    QVERIFY(encodeBytes(level, version, false, mask, "12345 FORMAT"));

    const int first = readFormatInformation(0);
    QCOMPARE(readFormatInformation(1), first);
    const int unmasked = first ^ 0x5412;
    QCOMPARE(bchRemainder(unmasked, 15, 0x537, 10), 0);
    static const int kLevelIndicator[] = {0b01, 0b00, 0b11, 0b10};
    QCOMPARE(unmasked >> 13, kLevelIndicator[level]);
    QCOMPARE((unmasked >> 10) & 7, encoder.mask());
    if (mask >= 0)
        QCOMPARE(encoder.mask(), mask);
    // The standard's worked example: level M with mask 101.
    if (level == kM && encoder.mask() == 5)
        QCOMPARE(first, 0b100000011001110);
}

void QrStructureTest::versionInformation_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("published"); // the standard's value, where quoted here
    for (int version = 7; version <= 40; ++version) {
        const int published = version == 7 ? 0x07C94 : version == 40 ? 0x28C69 : -1;
        QTest::addRow("version %d", version) << version << published;
    }
}

void QrStructureTest::versionInformation() {
    QFETCH(int, version);
    QFETCH(int, published);
    QVERIFY(encodeBytes(kQ, version, false, -1, "VERSION INFORMATION"));

    const int first = readVersionInformation(0);
    QCOMPARE(readVersionInformation(1), first);
    QCOMPARE(bchRemainder(first, 18, 0x1F25, 12), 0);
    QCOMPARE(first >> 12, version);
    if (published >= 0)
        QCOMPARE(first, published);
}

void QrStructureTest::segments_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("expected"); // mode letter and length in bytes per segment

    // Bit costs below are for versions 1-9 unless a version is given.
    QTest::newRow("IMEI") << QByteArray("351234567890123") << 0 << "N15";
    // 24 + 41 bits split, 68 as one alphanumeric segment.
    QTest::newRow("two letters, eight digits") << QByteArray("AB12345678") << 0 << "A2 N8";
    // From version 27 on: 28 + 45 split, 72 merged.
    QTest::newRow("two letters, eight digits, version 27")
        << QByteArray("AB12345678") << 27 << "A10";
    // 19 + 38 split and 57 merged: equal costs keep the split.
    QTest::newRow("equal costs") << QByteArray("A1234567") << 0 << "A1 N7";
    // Versions 10-26: 21 + 40 split, 59 merged.
    QTest::newRow("equal costs, version 10") << QByteArray("A1234567") << 10 << "A8";
    // The merge takes the following letters along.
    QTest::newRow("digit between letters") << QByteArray("AB1CD") << 0 << "A5";
    // Merged "A123" costs 35; "A" joining the byte "a" costs 24 + 8 = 32.
    QTest::newRow("letter joins bytes before") << QByteArray("aA123") << 0 << "B2 N3";
    // Merged "123A" costs 35 + 20 with the "a"; "A" joining it, 24 + 28.
    QTest::newRow("letter joins bytes after") << QByteArray("123Aa") << 0 << "N3 B2";
    // A digit between bytes costs a header more than it saves.
    QTest::newRow("digit between bytes") << QByteArray("a1b") << 0 << "B3";
    // Kanji and "3" become bytes (52 < 38 + 18); then "12" joins them
    // (68 < 21 + 52), which the pass sees on going back one segment.
    QTest::newRow("merging goes back a segment") << QByteArray("12\x88\x9F\x88\x9F"
                                                               "3")
                                                 << 0 << "B7";
    QTest::newRow("IMEI line and text")
        << QByteArray("IMEI=351234567890123\nwater meter") << 0 << "B5 N15 B12";

    // Shift-JIS pairs, wherever they occur.
    QTest::newRow("kanji pair") << QByteArray("\x88\x9F") << 0 << "K2";
    QTest::newRow("kanji pair in upper-case text") << QByteArray("ABCDEFGH\x88\x9F"
                                                                 "ABCDEFGH")
                                                   << 0 << "A8 K2 A8";
    // In UTF-8 the continuation byte 0x90 and the next lead byte 0xD0 pair up.
    QTest::newRow("kanji pairs inside UTF-8 text")
        << QByteArray("АБВГДЕЖЗИЙКЛМНОП") << 0 << "B1 K30 B1";
    // A single pair among bytes is cheaper as two more bytes.
    QTest::newRow("lone kanji pair inside UTF-8 text")
        << QByteArray("abc\xE2\x88\x9F def") << 0 << "B10";
    QTest::newRow("lead 0x9F, trail 0xFC") << QByteArray("\x9F\xFC") << 0 << "K2";
    QTest::newRow("lead 0x9F, trail 0xFD") << QByteArray("\x9F\xFD") << 0 << "B2";
    QTest::newRow("lead 0xEB, trail 0xBF") << QByteArray("\xEB\xBF") << 0 << "K2";
    QTest::newRow("lead 0xEB, trail 0xC0") << QByteArray("\xEB\xC0") << 0 << "B2";
    QTest::newRow("lead 0xE0, trail 0x40") << QByteArray("\xE0\x40") << 0 << "K2";
    QTest::newRow("lead 0x81, trail 0x3F") << QByteArray("\x81\x3F") << 0 << "B2";
    QTest::newRow("lead byte last") << QByteArray("12345\x88") << 0 << "N5 B1";
}

void QrStructureTest::segments() {
    QFETCH(QByteArray, source);
    QFETCH(int, version);
    QFETCH(QString, expected);
    QVERIFY(encodeBytes(kM, version, true, -1, source));
    QCOMPARE(segmentList(), expected);
}

void QrStructureTest::penaltyScore_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("cells"); // row-major, 1 dark
    QTest::addColumn<int>("expected");

    // Light grids with one line drawn in, as row `line` or column `line`.
    const auto grid = [](int size, int line, const char* pattern, bool column) {
        QByteArray cells(size * size, 0);
        for (int i = 0; i < size && line >= 0; ++i)
            cells[column ? i * size + line : line * size + i] = pattern[i] == '1' ? 1 : 0;
        return cells;
    };

    // 42 runs of 21 (19 each), 400 blocks (3 each), 100 % light (100).
    QTest::newRow("all light") << 21 << grid(21, -1, "", false) << 798 + 1200 + 100;
    QByteArray checkerboard(21 * 21, 0);
    for (int i = 0; i < checkerboard.size(); ++i)
        checkerboard[i] = (i / 21 + i % 21) % 2 == 0 ? 1 : 0;
    QTest::newRow("checkerboard") << 21 << checkerboard << 0;
    // Finder-like sequence against the right edge, four light before it:
    // 40, plus light rows 90, columns 30 + 54, blocks 86 x 3, 95 % light 90.
    QTest::newRow("sequence at the edge") << 11 << grid(11, 5, "00001011101", false) << 562;
    QTest::newRow("sequence at the edge, in a column")
        << 11 << grid(11, 5, "00001011101", true) << 562;
    // Dark modules on both sides closer than four: no 40.
    QTest::newRow("sequence without light around")
        << 11 << grid(11, 5, "10101110101", false) << 488;
    // Light only after: 40, plus 132, 48 + 77, 126 x 3 and 90.
    QTest::newRow("sequence with light after") << 13 << grid(13, 6, "1010111010000", false) << 765;
    // Three light modules after, one before: no 40. Light rows 182,
    // columns 70 + 104, blocks 174 x 3, 96 % light 90.
    QTest::newRow("sequence with three light after")
        << 15 << grid(15, 7, "101011101000100", false) << 968;
    QTest::newRow("sequence with three light before")
        << 15 << grid(15, 7, "001000101110101", false) << 968;
}

void QrStructureTest::penaltyScore() {
    QFETCH(int, size);
    QFETCH(QByteArray, cells);
    QFETCH(int, expected);
    QCOMPARE(qr::penaltyScore(reinterpret_cast<const uint8_t*>(cells.constData()), size, scratch),
             expected);
}

void QrStructureTest::maskChoice_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("lowest"); // the masks sharing the lowest score

    QTest::newRow("IMEI at M") << QByteArray("351234567890123") << kM << "3";
    QTest::newRow("tie of masks 0 and 1") << QByteArray("351234567810092") << kM << "0 1";
    QTest::newRow("tie of masks 3 and 5") << QByteArray("351234567810077") << kH << "3 5";
    QTest::newRow("tie of masks 6 and 7") << QByteArray("351234567810009") << kQ << "6 7";
    QTest::newRow("mixed text at L")
        << QByteArray("IMEI=351234567890123\nwater meter WTR-15") << kL << "";
}

// The automatic choice is the first mask with the lowest score, each mask
// scored on the finished symbol it gives.
void QrStructureTest::maskChoice() {
    QFETCH(QByteArray, source);
    QFETCH(int, level);
    QFETCH(QString, lowest);

    int scores[8];
    for (int mask = 0; mask < 8; ++mask) {
        QVERIFY(encodeBytes(level, 0, true, mask, source));
        scores[mask] = scoreOfSymbol();
    }
    const int best = *std::min_element(scores, scores + 8);
    QStringList lowestMasks;
    for (int mask = 0; mask < 8; ++mask) {
        if (scores[mask] == best)
            lowestMasks << QString::number(mask);
    }
    if (!lowest.isEmpty())
        QCOMPARE(lowestMasks.join(' '), lowest);

    QVERIFY(encodeBytes(level, 0, true, -1, source));
    QCOMPARE(encoder.mask(), lowestMasks.first().toInt());
}

void QrStructureTest::failures_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("autoExtent");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("length");

    const QByteArray imei = "351234567890123";
    QTest::newRow("empty") << kM << 0 << true << -1 << QByteArray("") << 0;
    QTest::newRow("empty, negative length") << kM << 0 << true << -1 << QByteArray("") << -1;
    QTest::newRow("2332 lower-case at M") << kM << 0 << true << -1 << QByteArray(2332, 'q') << 2332;
    QTest::newRow("2954 bytes at L") << kL << 0 << true << -1 << QByteArray(2954, 'q') << 2954;
    QTest::newRow("7090 digits at L") << kL << 0 << true << -1 << QByteArray(7090, '7') << 7090;
    QTest::newRow("8000 bytes up to the zero")
        << kL << 0 << true << -1 << QByteArray(8000, '7') << 0;
    QTest::newRow("version too small") << kM << 1 << false << -1 << QByteArray(100, 'a') << 100;
    // 500 digits need version 10 at M, beyond the requested version's group.
    QTest::newRow("version group too small")
        << kM << 9 << false << -1 << QByteArray(500, '5') << 500;
    QTest::newRow("level -1") << -1 << 0 << true << -1 << imei << 15;
    QTest::newRow("level 4") << 4 << 0 << true << -1 << imei << 15;
    QTest::newRow("version -1") << kM << -1 << true << -1 << imei << 15;
    QTest::newRow("version 41") << kM << 41 << true << -1 << imei << 15;
    QTest::newRow("mask -2") << kM << 0 << true << -2 << imei << 15;
    QTest::newRow("mask 8") << kM << 0 << true << 8 << imei << 15;
}

void QrStructureTest::failures() {
    QFETCH(int, level);
    QFETCH(int, version);
    QFETCH(bool, autoExtent);
    QFETCH(int, mask);
    QFETCH(QByteArray, source);
    QFETCH(int, length);
    QVERIFY(!encoder.encode(level, version, autoExtent, mask, source.constData(), length));
    // The encoder stays usable after a failure.
    QVERIFY(encoder.encode(kM, 0, true, -1, "351234567890123", 15));
    QCOMPARE(encoder.version(), 1);
}

QTEST_APPLESS_MAIN(QrStructureTest)
#include "tst_qrstructure.moc"
