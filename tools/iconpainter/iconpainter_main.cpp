// Draws the program's icons and logo into resources/icons and the front-label
// backgrounds into resources/labels/new_labels. Run it from resources/ after
// changing the artwork (orvo-iconpainter icons labels/new_labels); the PNGs it
// writes are committed.
//
// `orvo-iconpainter --app-icons DIR NAME` draws the application icon for the
// desktop instead, into an icon theme's layout: DIR/16x16/apps/NAME.png up to
// DIR/256x256/apps/NAME.png, and DIR/scalable/apps/NAME.svg when built with
// Qt SVG. The build runs it; the installed icons are never committed.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstring>
#ifdef ORVO_ICON_SVG
#include <QSvgGenerator>
#endif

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

// The program's picture: a telemetry unit sending over the air, on the logo's
// blue, drawn on a 200 x 200 grid for a picture of `pixels` square. The about
// dialog shows it large; the desktop's application icon is the same picture at
// each size, with fewer and bolder parts where small ones would only blur.
void paintHeadIcon(QPainter& p, int pixels) {
    const bool small = pixels <= 32;
    const int waves = pixels <= 16 ? 1 : small ? 2 : 3;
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
    if (!small) {
        p.setBrush(QColor(90, 230, 140));
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(54 + i * 15, 121 - i * 5, 9, 5 + i * 5));
        p.setBrush(QColor(0, 120, 215));
        p.drawEllipse(QPointF(62, 152), 6, 6);
        p.drawEllipse(QPointF(102, 152), 6, 6);
    }
    // the antenna and its waves
    p.setPen(QPen(QColor(250, 250, 250), small ? 12 : 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(112, 86), QPointF(138, 58));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QPointF(140, 56), 7, 7);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= waves; ++i) {
        const qreal r = (waves == 1 ? 36.0 : small ? 22.0 : 14.0) * i + 6;
        const int alpha = small ? 255 : 255 - 50 * i;
        p.setPen(QPen(QColor(255, 255, 255, alpha),
                      waves == 1 ? 16
                      : small    ? 11
                                 : 6,
                      Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(140 - r, 56 - r, 2 * r, 2 * r), -20 * 16, 130 * 16);
    }
}

QImage headIcon() {
    QImage img = canvas(200, 200);
    QPainter p(&img);
    paintHeadIcon(p, 200);
    return img;
}

// The application icon at one of the desktop's icon sizes.
QImage appIcon(int size) {
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.scale(size / 200.0, size / 200.0);
    paintHeadIcon(p, size);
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

// ---- front-label backgrounds: 30 x 30 mm at 600 dpi. The label printer
// writes the IMEI at (5, 21.75) mm, the month at (20.5, 24.05) mm and the
// revision at (19.5, 8) mm; the export variant has its QR code in
// (19.45, 20.3, 9, 9) mm and the month at (12, 26.5) mm. Those places stay
// white.

constexpr qreal kLabelPx = 708; // int(600 / 25.4 * 30)

qreal mm(qreal v) {
    return v * 600.0 / 25.4;
}

struct FrontArtwork {
    const char* model;
    const char* kind;
    QColor colour;
    bool gsm;
    bool exportVariant;
};

QImage frontLabel(const FrontArtwork& art) {
    QImage img = canvas(int(kLabelPx), int(kLabelPx));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // the white label with a thin frame in the model's colour
    p.setPen(QPen(art.colour, mm(0.4)));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(mm(0.3), mm(0.3), mm(29.4), mm(29.4)), mm(1.5), mm(1.5));
    // the coloured head with the maker's wave and the model's name
    QPainterPath head;
    head.addRoundedRect(QRectF(mm(0.3), mm(0.3), mm(29.4), mm(7.2)), mm(1.5), mm(1.5));
    head.addRect(QRectF(mm(0.3), mm(4), mm(29.4), mm(3.5)));
    head.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(art.colour);
    p.drawPath(head.simplified());
    QPainterPath wave;
    wave.moveTo(mm(1.8), mm(4.2));
    for (int i = 0; i < 4; ++i)
        wave.quadTo(mm(2.3 + i), mm(i % 2 ? 3.0 : 5.4), mm(2.8 + i), mm(4.2));
    p.setPen(QPen(QColor(255, 255, 255), mm(0.45), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.setPen(QColor(255, 255, 255));
    QFont maker(QStringLiteral("DejaVu Sans"));
    maker.setPixelSize(int(mm(2.2)));
    maker.setBold(true);
    p.setFont(maker);
    p.drawText(QRectF(mm(7.2), mm(0.6), mm(12), mm(3)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ORVO"));
    QFont name(QStringLiteral("DejaVu Sans Condensed"));
    name.setPixelSize(int(mm(3.6)));
    name.setBold(true);
    p.setFont(name);
    p.drawText(QRectF(mm(1.5), mm(3.2), mm(27), mm(4.2)), Qt::AlignRight | Qt::AlignVCenter,
               QLatin1String(art.model));
    // what the device is, and its radio
    QFont small(QStringLiteral("DejaVu Sans Condensed"));
    small.setPixelSize(int(mm(1.5)));
    p.setFont(small);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(mm(1.5), mm(8.2), mm(17.5), mm(6)), Qt::AlignLeft | Qt::TextWordWrap,
               QLatin1String(art.kind));
    // the device drawn small: a box with its display and an antenna
    const QRectF box(mm(2), mm(14.5), mm(9), mm(5.5));
    p.setPen(QPen(art.colour.darker(140), mm(0.25)));
    p.setBrush(art.colour.lighter(175));
    p.drawRoundedRect(box, mm(0.8), mm(0.8));
    p.setBrush(QColor(30, 50, 80));
    p.drawRect(QRectF(mm(3), mm(15.4), mm(4.5), mm(1.8)));
    p.setPen(QPen(art.colour.darker(140), mm(0.35), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(mm(9.5), mm(14.5)), QPointF(mm(10.5), mm(13.3)));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 2; ++i) {
        const qreal r = mm(0.6 * i);
        p.drawArc(QRectF(mm(10.5) - r, mm(13.3) - r, 2 * r, 2 * r), -20 * 16, 130 * 16);
    }
    p.setPen(QColor(40, 40, 40));
    p.setFont(small);
    p.drawText(QRectF(mm(12.5), mm(14.5), mm(8), mm(2.5)), Qt::AlignLeft | Qt::AlignVCenter,
               art.gsm ? QStringLiteral("NB-IoT / GSM") : QStringLiteral("NB-IoT"));
    p.drawText(QRectF(mm(12.5), mm(16.8), mm(8), mm(2.5)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("3.6 V"));
    // the captions in front of the printed fields
    QFont caption(QStringLiteral("DejaVu Sans Condensed"));
    caption.setPixelSize(int(mm(1.3)));
    caption.setBold(true);
    p.setFont(caption);
    if (art.exportVariant) {
        p.drawText(QRectF(mm(1.5), mm(26.5), mm(10), mm(2.5)), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Made"));
        QFont ce(QStringLiteral("DejaVu Sans"));
        ce.setPixelSize(int(mm(3.2)));
        ce.setBold(true);
        p.setFont(ce);
        p.drawText(QRectF(mm(2), mm(20.8), mm(9), mm(4.5)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("CE"));
        p.setFont(small);
        p.drawText(QRectF(mm(10), mm(20.8), mm(9), mm(4.5)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("IP67"));
    } else {
        p.drawText(QRectF(mm(1.2), mm(21.75), mm(3.6), mm(2)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("IMEI"));
        p.drawText(QRectF(mm(12), mm(24.05), mm(8.2), mm(2)), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Made"));
        p.setFont(small);
        p.drawText(QRectF(mm(1.5), mm(26.6), mm(27), mm(2.2)), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("IP67   -40...+85 \u00b0C"));
    }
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

// The sizes of the application icon in the desktop's icon theme.
constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

bool saveAppIcons(const QString& themeDir, const QString& name) {
    bool ok = true;
    for (const int size : kAppIconSizes) {
        const QString dir = themeDir + QStringLiteral("/%1x%1/apps").arg(size);
        QDir().mkpath(dir);
        ok &= save(appIcon(size), dir, qPrintable(name + QStringLiteral(".png")));
    }
#ifdef ORVO_ICON_SVG
    const QString dir = themeDir + QStringLiteral("/scalable/apps");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".svg");
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(200, 200));
    svg.setViewBox(QRect(0, 0, 200, 200));
    svg.setTitle(name);
    {
        QPainter p(&svg);
        paintHeadIcon(p, 200);
    }
    if (QFileInfo(path).size() > 0)
        std::printf("%s\n", qPrintable(path));
    else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ok = false;
    }
#endif
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--app-icons") == 0) {
        if (argc != 4) {
            std::fprintf(stderr, "usage: orvo-iconpainter --app-icons DIR NAME\n");
            return 2;
        }
        return saveAppIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0
                                                                                              : 1;
    }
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

    const QString labels =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("labels/new_labels");
    QDir().mkpath(labels);
    const QColor blue(0, 110, 200);
    const QColor teal(0, 140, 130);
    const QColor violet(110, 70, 170);
    const QColor orange(220, 110, 20);
    const QColor green(40, 140, 70);
    ok &= save(frontLabel({"TM-40", "Pulse counter, 4 dry-contact inputs", blue, false, false}),
               labels, "TM-40.png");
    ok &= save(frontLabel({"TM-50", "Sensor hub, 1-Wire temperature", teal, false, false}), labels,
               "TM-50.png");
    ok &= save(frontLabel({"TM-60", "Modbus master, RS-232 / RS-485", violet, false, false}),
               labels, "TM-60.png");
    ok &= save(frontLabel({"TM-60", "Modbus master, RS-232 / RS-485", violet, true, false}), labels,
               "TM-60 GSM_CE.png");
    ok &= save(frontLabel({"TM-70", "Pulse counter and sensor hub", orange, false, false}), labels,
               "TM-70.png");
    ok &= save(frontLabel({"TM-70", "Pulse counter and sensor hub", orange, false, true}), labels,
               "TM-70_EU.png");
    ok &= save(frontLabel({"TM-80", "Telemetry unit, inputs and 1-Wire", green, false, false}),
               labels, "TM-80.png");
    return ok ? 0 : 1;
}
