// Draws the program's icons and logo into resources/icons. Run it after
// changing the artwork; the PNGs it writes are committed.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Four rising bars; the first `level` are filled.
QImage signalBars(int level) {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor on = level <= 1   ? QColor(220, 60, 50)
                      : level == 2 ? QColor(240, 170, 30)
                                   : QColor(40, 170, 80);
    for (int i = 0; i < 4; ++i) {
        const int h = 14 + i * 14;
        const QRectF bar(4 + i * 15, 60 - h, 11, h);
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(i < level ? on : QColor(210, 210, 210));
        p.drawRoundedRect(bar, 2, 2);
    }
    return img;
}

// A round state lamp with a soft highlight.
QImage lamp(const QColor& colour) {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(26, 24), 30);
    g.setColorAt(0, colour.lighter(160));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(150), 2));
    p.setBrush(g);
    p.drawEllipse(QRectF(6, 6, 52, 52));
    return img;
}

QImage logo() {
    QImage img = canvas(300, 100);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a wave under an antenna dot: telemetry over the air
    QPainterPath wave;
    wave.moveTo(10, 70);
    for (int x = 10; x <= 90; x += 20)
        wave.quadTo(x + 5, (x / 20) % 2 ? 50 : 90, x + 10, 70);
    p.setPen(QPen(QColor(0, 120, 215), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
    p.setBrush(QColor(0, 120, 215));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(50, 30), 9, 9);
    p.setPen(QPen(QColor(0, 120, 215), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(30, 10, 40, 40), 30 * 16, 120 * 16);
    QFont f(QStringLiteral("DejaVu Sans"), 46, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(105, 5, 195, 90), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Orvo"));
    return img;
}

// ---- file-server list icons: a folder, a folder with an up arrow, a sheet
// of paper, and the sheet with a gear (settings) or a chip (firmware).

void folderShape(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour.darker(150), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tab;
    tab.moveTo(6, 18);
    tab.lineTo(6, 12);
    tab.lineTo(24, 12);
    tab.lineTo(30, 18);
    p.setBrush(colour.darker(115));
    p.drawPath(tab);
    QLinearGradient g(0, 18, 0, 54);
    g.setColorAt(0, colour.lighter(120));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 18, 56, 36), 4, 4);
}

QImage folder() {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    folderShape(p, QColor(240, 190, 60));
    return img;
}

QImage folderUp() {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    folderShape(p, QColor(240, 190, 60));
    const QColor arrow(40, 110, 200);
    p.setPen(QPen(arrow, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(32, 48), QPointF(32, 28));
    p.setBrush(arrow);
    QPolygonF head;
    head << QPointF(22, 32) << QPointF(32, 22) << QPointF(42, 32);
    p.drawPolygon(head);
    return img;
}

// A sheet with a folded corner; `accent` tints its edge.
void sheet(QPainter& p, const QColor& accent) {
    QPainterPath page;
    page.moveTo(12, 4);
    page.lineTo(40, 4);
    page.lineTo(54, 18);
    page.lineTo(54, 60);
    page.lineTo(12, 60);
    page.closeSubpath();
    p.setPen(QPen(accent.darker(130), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(40, 4);
    fold.lineTo(40, 18);
    fold.lineTo(54, 18);
    p.setBrush(QColor(215, 215, 215));
    p.drawPath(fold);
}

QImage plainFile() {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sheet(p, QColor(130, 130, 130));
    p.setPen(QPen(QColor(160, 160, 160), 3, Qt::SolidLine, Qt::RoundCap));
    for (int y = 28; y <= 50; y += 7)
        p.drawLine(QPointF(19, y), QPointF(47, y));
    return img;
}

QImage settingsFile() {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(40, 150, 80);
    sheet(p, green);
    // a gear: eight teeth round a ring
    const QPointF centre(33, 39);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 45.0);
        p.drawRoundedRect(QRectF(-3.5, -16, 7, 8), 1.5, 1.5);
        p.restore();
    }
    p.drawEllipse(centre, 11, 11);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(centre, 4.5, 4.5);
    return img;
}

QImage firmwareFile() {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(40, 100, 190);
    sheet(p, blue);
    // a chip with three pins on each side
    p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 32 + i * 7;
        p.drawLine(QPointF(17, y), QPointF(23, y));
        p.drawLine(QPointF(43, y), QPointF(49, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(23, 27, 20, 24), 3, 3);
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(28, 32), 2, 2);
    return img;
}

// The program's picture in the about dialog: a telemetry unit sending over
// the air, on the logo's blue.
QImage headIcon() {
    QImage img = canvas(200, 200);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(30, 150, 235));
    sky.setColorAt(1, QColor(0, 90, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(4, 4, 192, 192), 36, 36);
    // the unit, with its display and two terminals
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRectF(34, 86, 96, 84), 12, 12);
    p.setBrush(QColor(20, 60, 110));
    p.drawRoundedRect(QRectF(48, 100, 68, 30), 4, 4);
    p.setBrush(QColor(90, 230, 140));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(54 + i * 15, 121 - i * 5, 9, 5 + i * 5));
    p.setBrush(QColor(0, 120, 215));
    p.drawEllipse(QPointF(62, 152), 6, 6);
    p.drawEllipse(QPointF(102, 152), 6, 6);
    // the antenna and its waves
    p.setPen(QPen(QColor(250, 250, 250), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(112, 86), QPointF(138, 58));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(140, 56), 7, 7);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 14.0 * i + 6;
        p.setPen(QPen(QColor(255, 255, 255, 255 - 50 * i), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(140 - r, 56 - r, 2 * r, 2 * r), -20 * 16, 130 * 16);
    }
    return img;
}

// A bold arrow pointing up, or down when `down`: moving a row in a list.
QImage arrow(bool down) {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (down) {
        p.translate(0, 64);
        p.scale(1, -1);
    }
    QPainterPath path;
    path.moveTo(32, 6);
    path.lineTo(58, 34);
    path.lineTo(42, 34);
    path.lineTo(42, 58);
    path.lineTo(22, 58);
    path.lineTo(22, 34);
    path.lineTo(6, 34);
    path.closeSubpath();
    p.setPen(QPen(QColor(20, 70, 140), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(50, 120, 210));
    p.drawPath(path);
    return img;
}

// A pulse train: the pause (contact open) on the left, the pulse (contact
// closed) on the right, each spanned by a double arrow for its duration.
QImage pulseImage() {
    QImage img = canvas(240, 80);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal low = 66;
    constexpr qreal high = 14;
    constexpr qreal edgeIn = 24;
    constexpr qreal rise = 120;
    constexpr qreal edgeOut = 216;
    QPainterPath wave;
    wave.moveTo(4, high);
    wave.lineTo(edgeIn, high);
    wave.lineTo(edgeIn, low);
    wave.lineTo(rise, low);
    wave.lineTo(rise, high);
    wave.lineTo(edgeOut, high);
    wave.lineTo(edgeOut, low);
    wave.lineTo(236, low);
    p.setPen(QPen(QColor(40, 40, 40), 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(wave);
    // the two durations
    const QColor blue(0, 110, 200);
    const auto span = [&](qreal from, qreal to, qreal y) {
        p.setPen(QPen(blue, 4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(from + 12, y), QPointF(to - 12, y));
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        QPolygonF left;
        left << QPointF(from + 4, y) << QPointF(from + 16, y - 8) << QPointF(from + 16, y + 8);
        QPolygonF right;
        right << QPointF(to - 4, y) << QPointF(to - 16, y - 8) << QPointF(to - 16, y + 8);
        p.drawPolygon(left);
        p.drawPolygon(right);
    };
    span(edgeIn, rise, 44);
    span(rise, edgeOut, 36);
    return img;
}

bool save(const QImage& img, const QString& dir, const char* name) {
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icons");
    QDir().mkpath(dir);
    bool ok = true;
    for (int level = 1; level <= 4; ++level)
        ok &= save(signalBars(level), dir, qPrintable(QStringLiteral("signal%1.png").arg(level)));
    ok &= save(lamp(QColor(220, 50, 40)), dir, "credstate.png");
    ok &= save(lamp(QColor(150, 150, 150)), dir, "cgreystate.png");
    ok &= save(lamp(QColor(245, 150, 20)), dir, "corangestate.png");
    ok &= save(lamp(QColor(40, 180, 70)), dir, "cgreenstate.png");
    ok &= save(logo(), dir, "Orvo_logo_en.png");
    ok &= save(folder(), dir, "folder.png");
    ok &= save(folderUp(), dir, "folder_up.png");
    ok &= save(plainFile(), dir, "file.png");
    ok &= save(settingsFile(), dir, "file_settings.png");
    ok &= save(firmwareFile(), dir, "file_firmware.png");
    ok &= save(headIcon(), dir, "headicon.png");
    ok &= save(arrow(false), dir, "up-arrow.png");
    ok &= save(arrow(true), dir, "down-arrow.png");
    ok &= save(pulseImage(), dir, "pulse_img.png");
    return ok ? 0 : 1;
}
