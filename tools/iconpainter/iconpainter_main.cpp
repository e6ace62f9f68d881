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
    return ok ? 0 : 1;
}
