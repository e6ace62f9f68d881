// Every symbol the encoder builds must read back, byte for byte, with an
// independent decoder (zbar).
#include "qrcorpus.h"
#include "qrencoder.h"
#include "qrreader.h"

#include <QTest>

namespace {

constexpr int kL = 0;
constexpr int kM = 1;
constexpr int kQ = 2;
constexpr int kH = 3;
const char* const kLevelNames[] = {"L", "M", "Q", "H"};

// Kept static: the encoder is too large for a test function's stack.
QrEncoder encoder;

bool encodeBytes(int level, int version, bool autoExtent, int mask, const QByteArray& source) {
    return encoder.encode(level, version, autoExtent, mask, source.constData(),
                          static_cast<int>(source.size()));
}

} // namespace

class QrDecodeTest : public QObject {
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
    void fullSymbols_data();
    void fullSymbols();
    void zeroTerminatedSource();
};

void QrDecodeTest::corpus_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("version"); // requested; 0 automatic
    QTest::addColumn<bool>("autoExtent");
    QTest::addColumn<int>("mask"); // requested; -1 automatic
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("expectedVersion"); // 0: not checked

    const QByteArray imei = "351234567890123";
    const QByteArray imeiAndText = "IMEI=351234567890123\nwater meter WTR-15, verified 12.05.2025";
    const QByteArray cyrillic = "Счётчик воды ВСКМ 90-15, поверка 12.05.2025. "
                                "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(static_cast<char>(b));

    // Each mode and mode changes at every level, version and mask automatic.
    for (int level = kL; level <= kH; ++level) {
        const auto row = [level](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", kLevelNames[level], name);
        };
        row("IMEI") << level << 0 << true << -1 << imei << 1;
        row("upper") << level << 0 << true << -1 << makeInput(InputKind::UpperText, 60, 1) << 0;
        row("lower") << level << 0 << true << -1 << makeInput(InputKind::LowerText, 120, 2) << 0;
        row("all byte values") << level << 0 << true << -1 << allBytes << 0;
        row("kanji") << level << 0 << true << -1 << makeInput(InputKind::Kanji, 80, 3) << 0;
        row("IMEI line and text") << level << 0 << true << -1 << imeiAndText << 0;
        row("water meter label") << level << 0 << true << -1 << waterMeterLabelText() << 0;
        row("UTF-8 Cyrillic") << level << 0 << true << -1 << cyrillic << 0;
        row("letters and digits alternating")
            << level << 0 << true << -1 << QByteArray("a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6") << 0;
        row("mixed") << level << 0 << true << -1 << makeInput(InputKind::Mixed, 300, 4) << 0;
    }

    // Each fixed mask.
    for (int mask = 0; mask < 8; ++mask) {
        QTest::addRow("mask %d", mask)
            << mask % 4 << 0 << true << mask << makeInput(InputKind::Mixed, 150, 10 + mask) << 0;
    }

    // Every version requested for data that needs less, masks rotating.
    for (int version = 1; version <= 40; ++version) {
        QTest::addRow("version %d requested", version)
            << version % 4 << version << false << version % 9 - 1
            << makeInput(InputKind::Mixed, qMin(4 * version, 60), 100 + version) << version;
    }

    // A requested version too small grows with autoExtent, also into the
    // next group of count widths (versions 10-26).
    QTest::newRow("version 1 extended") << kM << 1 << true << -1 << QByteArray(100, 'a') << 6;
    QTest::newRow("version 5 extended across groups")
        << kM << 5 << true << 3 << makeInput(InputKind::Digits, 500, 20) << 10;

    // Capacity of version 40 in each mode.
    QTest::newRow("2331 lower-case at M") << kM << 0 << true << -1 << QByteArray(2331, 'q') << 40;
    QTest::newRow("7089 digits at L")
        << kL << 0 << true << -1 << makeInput(InputKind::Digits, 7089, 21) << 40;
    QTest::newRow("4296 alphanumerics at L")
        << kL << 0 << true << -1 << makeInput(InputKind::UpperText, 4296, 22) << 40;
    QTest::newRow("1817 kanji at L")
        << kL << 0 << true << -1 << makeInput(InputKind::Kanji, 3634, 23) << 40;
    QTest::newRow("2953 bytes at L") << kL << 0 << true << -1 << QByteArray(2953, '\xA5') << 40;
    QTest::newRow("1273 bytes at H") << kH << 0 << true << -1 << QByteArray(1273, 'z') << 40;
}

void QrDecodeTest::corpus() {
    QFETCH(int, level);
    QFETCH(int, version);
    QFETCH(bool, autoExtent);
    QFETCH(int, mask);
    QFETCH(QByteArray, source);
    QFETCH(int, expectedVersion);

    QVERIFY(encodeBytes(level, version, autoExtent, mask, source));
    QCOMPARE(encoder.level(), level);
    if (expectedVersion > 0)
        QCOMPARE(encoder.version(), expectedVersion);
    if (mask >= 0)
        QCOMPARE(encoder.mask(), mask);
    QCOMPARE(encoder.symbolSize(), encoder.version() * 4 + 17);
    QCOMPARE(readSymbol(encoder), source);
}

void QrDecodeTest::fullSymbols_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QByteArray>("source");

    // Each version at each level, with every input kind and every mask
    // choice in rotation. The source is cut to fit by the test.
    for (int version = 1; version <= 40; ++version) {
        for (int level = kL; level <= kH; ++level) {
            const auto kind = static_cast<InputKind>((version + level) % kInputKinds);
            const int mask = (version * 4 + level) % 9 - 1;
            QTest::addRow("%d-%s %s mask %d", version, kLevelNames[level], inputKindName(kind),
                          mask)
                << level << version << mask
                << makeInput(kind, 7100, static_cast<unsigned>(version * 4 + level));
        }
    }
}

// Fills the version to its last byte: what fits is found by trying, and one
// byte more must not fit. The decoder checks block structure and error
// correction, which only full symbols exercise in every block.
void QrDecodeTest::fullSymbols() {
    QFETCH(int, level);
    QFETCH(int, version);
    QFETCH(int, mask);
    QFETCH(QByteArray, source);

    int fits = 1;
    int tooLong = static_cast<int>(source.size());
    QVERIFY(!encoder.encode(level, version, false, mask, source.constData(), tooLong));
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        if (encoder.encode(level, version, false, mask, source.constData(), middle))
            fits = middle;
        else
            tooLong = middle;
    }

    if (encoder.encode(level, version, true, mask, source.constData(), fits + 1))
        QVERIFY(encoder.version() > version);
    else
        QCOMPARE(version, 40);

    const QByteArray data = source.left(fits);
    QVERIFY(encodeBytes(level, 0, true, mask, data));
    QCOMPARE(encoder.version(), version);

    QVERIFY(encodeBytes(level, version, false, mask, data));
    QCOMPARE(encoder.version(), version);
    if (mask >= 0)
        QCOMPARE(encoder.mask(), mask);
    QCOMPARE(readSymbol(encoder), data);
}

void QrDecodeTest::zeroTerminatedSource() {
    const char source[] = "ABC123\0after the zero";
    QVERIFY(encoder.encode(kM, 0, true, -1, source, 0));
    QCOMPARE(readSymbol(encoder), QByteArray("ABC123"));
    QVERIFY(encoder.encode(kM, 0, true, -1, source, -5));
    QCOMPARE(readSymbol(encoder), QByteArray("ABC123"));
    QVERIFY(encoder.encode(kM, 0, true, -1, source, static_cast<int>(sizeof source - 1)));
    QCOMPARE(readSymbol(encoder), QByteArray(source, sizeof source - 1));
}

QTEST_APPLESS_MAIN(QrDecodeTest)
#include "tst_qrdecode.moc"
