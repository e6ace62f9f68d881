/*
 * Reads what a printed PDF holds by running two tools in turn. pdfinfo gives the page count and
 * the first page's size in points, which are turned into millimetres. pdftoppm then rasterises the
 * first page into a grey PNG in a scratch folder, and readOnPaper scans that picture for a QR
 * code. A failed tool or unparsable output ends the function at that step, with the reason in
 * error and the later fields left at their defaults.
 */
#include "printedpdf.h"

#include "qrreader.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Bounds only, so that a broken tool cannot hang the run.
constexpr int kToolMs = 30000;
constexpr int kRasterDpi = 600;
// A point is 1/72 inch, so 87.87 points × 25.4 / 72 gives 31.0 mm.
constexpr double kMmPerPoint = 25.4 / 72;
} // namespace

PrintedPdf readPrintedPdf(const QString& pdf) {
    PrintedPdf out;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(kToolMs) || info.exitCode() != 0) {
        out.error = QStringLiteral("pdfinfo failed on %1: %2")
                        .arg(pdf, QString::fromLocal8Bit(info.readAllStandardError()));
        return out;
    }
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch p = pages.match(text);
    const QRegularExpressionMatch s = size.match(text);
    if (!p.hasMatch() || !s.hasMatch()) {
        out.error = QStringLiteral("pdfinfo said: ") + text;
        return out;
    }
    out.pages = p.captured(1).toInt();
    out.sizeMm =
        QSizeF(s.captured(1).toDouble() * kMmPerPoint, s.captured(2).toDouble() * kMmPerPoint);

    // The folder and the PNG in it are removed when the function returns, which is after the
    // picture has been loaded.
    QTemporaryDir scratch;
    const QString stem = scratch.filePath(QStringLiteral("page"));
    QProcess raster;
    // -singlefile renders only the first page and writes it as stem.png without a page number. At
    // 600 dpi a 31 mm page is about 732 pixels wide.
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(kRasterDpi), QStringLiteral("-gray"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    const QImage image =
        scratch.isValid() && raster.waitForFinished(kToolMs) && raster.exitCode() == 0
            ? QImage(stem + QStringLiteral(".png"))
            : QImage();
    if (image.isNull()) {
        out.error = QStringLiteral("pdftoppm made no picture of ") + pdf;
        return out;
    }
    out.qr = readOnPaper(image);
    return out;
}
