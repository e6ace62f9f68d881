/*
 * Turns QR symbols into grey pixels and reads them back with zbar. readSymbol paints an encoder's
 * modules into a white buffer. readOnPaper lays a picture on a white margin and repacks its rows.
 * Both end in scanGrey, which hands the packed buffer to a zbar scanner limited to QR codes.
 */
#include "qrreader.h"

#include "qrencoder.h"

#include <QImage>
#include <QPainter>

#include <vector>
#include <zbar.h>

namespace {

constexpr int kQuietZone = 4;
constexpr int kPixelsPerModule = 2;
constexpr int kPaperMargin = 40;

} // namespace

QByteArray readSymbol(const QrEncoder& encoder) {
    const int size = encoder.symbolSize();
    // A 21-module symbol gives (21 + 8) × 2 = 58 pixels per side.
    const int width = (size + 2 * kQuietZone) * kPixelsPerModule;
    // The buffer starts all white (0xFF), so the quiet zone and light modules need no painting;
    // dark modules are set to 0.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * width, 0xFF);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!encoder.isDark(x, y))
                continue;
            for (int dy = 0; dy < kPixelsPerModule; ++dy) {
                const int py = (y + kQuietZone) * kPixelsPerModule + dy;
                const int px = (x + kQuietZone) * kPixelsPerModule;
                for (int dx = 0; dx < kPixelsPerModule; ++dx)
                    pixels[static_cast<size_t>(py) * width + px + dx] = 0;
            }
        }
    }
    return scanGrey(pixels.data(), width, width);
}

QByteArray scanGrey(const unsigned char* pixels, int width, int height) {
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // Byte-mode data carries no character set; compare bytes, not a guess.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);

    zbar::zbar_image_t* image = zbar::zbar_image_create();
    // Y800 means one byte of grey per pixel with no row padding.
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // With a null cleanup handler, zbar leaves the buffer to the caller, and it must stay alive
    // until the image is destroyed below.
    zbar::zbar_image_set_data(image, pixels, static_cast<unsigned long>(width) * height, nullptr);

    QByteArray data;
    // If the count is zero or an error, data stays a null array. When several symbols are found,
    // only the first is returned.
    if (zbar::zbar_scan_image(scanner, image) > 0) {
        const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image);
        data = QByteArray(zbar::zbar_symbol_get_data(symbol),
                          static_cast<int>(zbar::zbar_symbol_get_data_length(symbol)));
    }
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return data;
}

QByteArray readOnPaper(const QImage& picture) {
    // Adds 40 white pixels on every side, so a 732 × 732 picture becomes 812 × 812.
    QImage paper(picture.size() + QSize(2 * kPaperMargin, 2 * kPaperMargin),
                 QImage::Format_Grayscale8);
    paper.fill(Qt::white);
    QPainter p(&paper);
    p.drawImage(QPoint(kPaperMargin, kPaperMargin), picture);
    p.end();
    // Grayscale8 rows are padded to 4 bytes; hand zbar packed rows.
    QByteArray packed;
    // Copies only width bytes per row. At a width of 59 the scan line holds 60 bytes, and the
    // padding byte is dropped.
    for (int y = 0; y < paper.height(); ++y)
        packed.append(reinterpret_cast<const char*>(paper.constScanLine(y)), paper.width());
    return scanGrey(reinterpret_cast<const unsigned char*>(packed.constData()), paper.width(),
                    paper.height());
}
