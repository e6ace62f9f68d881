#include "printedpdf.h"

#include "qrreader.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Bounds only, so that a broken tool cannot hang the run.
constexpr int kToolMs = 30000;
constexpr int kRasterDpi = 600;
constexpr double kMmPerPoint = 25.4 / 72;
// A symbol at the label's edge keeps its quiet zone on the paper round it.
constexpr int kPaperMargin = 40;

QByteArray readQr(const QImage& page) {
    QImage paper(page.size() + QSize(2 * kPaperMargin, 2 * kPaperMargin),
                 QImage::Format_Grayscale8);
    paper.fill(Qt::white);
    QPainter p(&paper);
    p.drawImage(QPoint(kPaperMargin, kPaperMargin), page);
    p.end();
    // Grayscale8 rows are padded to 4 bytes; hand zbar packed rows.
    QByteArray packed;
    for (int y = 0; y < paper.height(); ++y)
        packed.append(reinterpret_cast<const char*>(paper.constScanLine(y)), paper.width());
    return scanGrey(reinterpret_cast<const unsigned char*>(packed.constData()), paper.width(),
                    paper.height());
}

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

    QTemporaryDir scratch;
    const QString stem = scratch.filePath(QStringLiteral("page"));
    QProcess raster;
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
    out.qr = readQr(image.convertToFormat(QImage::Format_Grayscale8));
    return out;
}
