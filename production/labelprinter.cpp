/*
 * Composes label images and prints them. Each compose method draws onto a transparent image sized
 * in millimetres at the given dpi, 30 by 30 or 29 by 20 for the WTR label. It places a QR symbol,
 * a picture and text at fixed millimetre positions, and returns a null image when a required QR
 * cannot be encoded. The print methods hand the image to printImage. printImage targets the named
 * printer, or a PDF when an output file is set, and stores a translated error in m_error on
 * failure.
 */
#include "labelprinter.h"

#include "orvoresources.h"
#include "qrencoder.h"

#include <QDebug>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

// Catalogue numbers of the models the maker lists.
struct CatalogueEntry {
    uint8_t code;
    const char* number;
};
constexpr CatalogueEntry kCatalogue[] = {
    {32, "ORV.426431.040"}, {34, "ORV.426431.050"}, {33, "ORV.426431.060"}, {56, "ORV.426431.061"},
    {35, "ORV.426431.070"}, {29, "ORV.426431.080"}, {36, "ORV.407251.036"},
};

// The printer's error-correction level M, the smallest version that holds the
// data, and the mask with the lowest penalty.
constexpr int kQrLevel = 1;

constexpr uint8_t kTm70 = 35;

// 25.4 mm per inch: at 300 dpi a millimetre is about 11.81 pixels.
double pixelsPerMm(int dpi) {
    return dpi / 25.4;
}

int px(double d, double mm) {
    // Truncates rather than rounds, so 30 mm at 300 dpi gives 354 pixels, not 354.3.
    return static_cast<int>(d * mm);
}

QRect mmRect(double d, double x, double y, double w, double h) {
    return QRect(px(d, x), px(d, y), px(d, w), px(d, h));
}

QImage blankLabel(double d, double widthMm, double heightMm) {
    QImage image(px(d, widthMm), px(d, heightMm), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The symbol with a quiet zone of one module, one pixel per module; the
// painter scales it into its place. Null when the data cannot be encoded.
QImage qrImage(const QByteArray& data) {
    const auto encoder = std::make_unique<QrEncoder>();
    if (!encoder->encode(kQrLevel, 0, true, -1, data.constData(), data.size())) {
        qDebug() << "Can't encode QR code";
        return {};
    }
    const int n = encoder->symbolSize();
    // Index 1 is white and fills the whole image, so only dark modules are set, each shifted by
    // one for the quiet zone.
    QImage image(n + 2, n + 2, QImage::Format_Mono);
    image.fill(Qt::color1);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (encoder->isDark(x, y))
                image.setPixel(x + 1, y + 1, 0);
    return image;
}

QFont labelFont(int pointSize) {
    // The label font is registered on first use, while no family is known yet.
    if (OrvoResources::labelFontFamily().isEmpty())
        OrvoResources::registerLabelFont();
    return OrvoResources::labelFont(pointSize);
}

} // namespace

LabelPrinter::LabelPrinter(const PrintSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings) {}

// Maps a device type to the base code used for pictures and revision marks, and to a revision. For
// example, 61 gives base 32 revision 3, and any unlisted type is its own base with revision 1.
LabelModel LabelPrinter::labelModel(uint8_t deviceType) {
    switch (deviceType) {
    case 61:
        return {32, 3};
    case 62:
        return {34, 2};
    case 63:
        return {33, 2};
    case 64:
        return {35, 2};
    case 65:
        return {29, 2};
    default:
        return {deviceType, 1};
    }
}

QString LabelPrinter::frontPicture(uint8_t baseCode, bool english) {
    switch (baseCode) {
    case 32:
        return QStringLiteral(":/labels/new_labels/TM-40.png");
    case 34:
        return QStringLiteral(":/labels/new_labels/TM-50.png");
    case 33:
        return QStringLiteral(":/labels/new_labels/TM-60.png");
    case 56:
        return QStringLiteral(":/labels/new_labels/TM-60 GSM_CE.png");
    case 35:
        return english ? QStringLiteral(":/labels/new_labels/TM-70_EU.png")
                       : QStringLiteral(":/labels/new_labels/TM-70.png");
    case 29:
        return QStringLiteral(":/labels/new_labels/TM-80.png");
    default:
        return {};
    }
}

// A linear search by the code. A code not in kCatalogue gives an empty number, and the devinfo QR
// text then ends in a comma and a space.
QString LabelPrinter::catalogueNumber(uint8_t deviceType) {
    for (const CatalogueEntry& entry : kCatalogue)
        if (entry.code == deviceType)
            return QLatin1String(entry.number);
    return {};
}

QString LabelPrinter::devinfoQrText(const QString& content, uint8_t deviceType) {
    return content + QStringLiteral(", ") + catalogueNumber(deviceType);
}

QImage LabelPrinter::composeFrontLabel(const QString& imei, int dpi, uint8_t deviceType) const {
    qDebug().nospace() << "Composing front label for IMEI: \"" << qPrintable(imei) << "\" ...";
    const double d = pixelsPerMm(dpi);
    const LabelModel model = labelModel(deviceType);
    // The EU layout is used only for base code 35 when m_english is set: a QR of the IMEI, placed
    // beside the month, takes the place of the IMEI text.
    const bool eu = model.baseCode == kTm70 && m_english;

    QImage label = blankLabel(d, 30, 30);
    QImage qr;
    if (eu) {
        // The QR is encoded before painting, so a failed encoding returns a null image, which
        // printImage reports as a label that could not be composed.
        qr = qrImage(imei.toLocal8Bit());
        if (qr.isNull())
            return {};
    }

    QPainter painter(&label);
    const QString picture = frontPicture(model.baseCode, m_english);
    const QImage background = picture.isEmpty() ? QImage() : QImage(picture);
    if (!background.isNull())
        painter.drawImage(label.rect(), background.scaled(label.size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation));

    // Sizes are computed from pixels per millimetre: at 300 dpi, 1.8 × 11.81 truncates to 21 and
    // 1.5 × 11.81 to 17.
    painter.setFont(labelFont(eu ? static_cast<int>(1.8 * d) : static_cast<int>(1.5 * d)));
    const QString month =
        (m_date.isValid() ? m_date : QDate::currentDate()).toString(QStringLiteral("MM.yyyy"));
    if (eu) {
        painter.drawText(mmRect(d, 12, 26.5, 10, 3), Qt::AlignLeft, month);
        painter.drawImage(mmRect(d, 19.45, 20.3, 9, 9), qr);
    } else {
        painter.drawText(mmRect(d, 5, 21.75, 30, 2), Qt::AlignLeft, imei);
        painter.drawText(mmRect(d, 20.5, 24.05, 10, 2), Qt::AlignLeft, month);
    }
    // Only models whose revision exceeds 1 get the mark; for example, type 62 prints rev.2, and
    // unlisted types never do.
    if (model.revision > 1)
        painter.drawText(mmRect(d, 19.5, 8, 10, 3), Qt::AlignLeft,
                         QStringLiteral("rev.%1").arg(model.revision));
    painter.end();
    qDebug() << "Composing finished";
    return label;
}

QImage LabelPrinter::composeDevinfoLabel(const QString& content, int dpi, uint8_t deviceType,
                                         const QString& caption) const {
    qDebug() << "Composing devinfo label";
    const double d = pixelsPerMm(dpi);
    QImage label = blankLabel(d, 30, 30);
    const QImage qr = qrImage(devinfoQrText(content, deviceType).toUtf8());
    if (qr.isNull())
        return {};

    QPainter painter(&label);
    painter.drawImage(mmRect(d, 7, 7, 16, 16), qr);
    painter.setFont(QFont(QStringLiteral("Arial"), static_cast<int>(1.5 * d)));
    painter.drawText(mmRect(d, 2, 1, 26, 2), Qt::AlignCenter, caption);
    painter.end();
    qDebug() << "Composing finished";
    return label;
}

QImage LabelPrinter::composeWtrDevinfoLabel(const QString& content, int dpi, const QString& caption,
                                            const QString& dateText) const {
    qDebug() << "Composing WTR devinfo label";
    const double d = pixelsPerMm(dpi);
    QImage label = blankLabel(d, 29, 20);
    // Unlike the other labels, a failed QR does not abort here: the label still gets its caption
    // and date.
    const QImage qr = qrImage(content.toLocal8Bit());

    QPainter painter(&label);
    if (!qr.isNull())
        painter.drawImage(mmRect(d, 6.5, 3, 16, 16), qr);
    painter.setFont(QFont(QStringLiteral("Arial"), static_cast<int>(1.5 * d)));
    painter.drawText(mmRect(d, 1, 1, 27, 2), Qt::AlignCenter, caption);
    // The date runs down the right edge, read with the label turned clockwise.
    painter.translate(px(d, 25), px(d, 3));
    painter.rotate(90);
    painter.drawText(QRect(0, 0, px(d, 16), px(d, 2)), Qt::AlignCenter, dateText);
    painter.end();
    qDebug() << "Composing finished";
    return label;
}

bool LabelPrinter::printFrontLabel(const QString& imei, int dpi, uint8_t deviceType) {
    return printImage(composeFrontLabel(imei, dpi, deviceType));
}

bool LabelPrinter::printDevinfoLabel(const QString& content, int dpi, uint8_t deviceType,
                                     const QString& caption) {
    return printImage(composeDevinfoLabel(content, dpi, deviceType, caption));
}

bool LabelPrinter::printWtrDevinfoLabel(const QString& content, int dpi, const QString& caption,
                                        const QString& dateText) {
    return printImage(composeWtrDevinfoLabel(content, dpi, caption, dateText));
}

bool LabelPrinter::fail(const QString& error) {
    m_error = error;
    qWarning().noquote() << "Label not printed:" << error;
    return false;
}

bool LabelPrinter::printImage(const QImage& image) {
    m_error.clear();
    // Every print path ends here; m_error is cleared first so it only reflects this attempt.
    if (image.isNull())
        return fail(tr("The label could not be composed"));

    QPrinter printer(QPrinter::ScreenResolution);
    // An output file, when set, takes priority: the label goes to a PDF and no printer is checked.
    if (m_outputFile.isEmpty()) {
        if (m_settings.printerName.isEmpty())
            return fail(tr("No label printer is chosen"));
        if (QPrinterInfo::printerInfo(m_settings.printerName).isNull())
            return fail(
                tr("The label printer \"%1\" is not available").arg(m_settings.printerName));
        printer.setPrinterName(m_settings.printerName);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_outputFile);
    }
    printer.setPageSize(
        QPageSize(m_settings.pageSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setFullPage(true);
    printer.setPageMargins(m_settings.margins, QPageLayout::Millimeter);

    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    // Example: a 354 by 354 image on a 400 by 300 page becomes 300 by 300, keeping its square
    // shape.
    const QSize scaled = image.size().scaled(page.size(), Qt::KeepAspectRatio);

    const QString target = m_outputFile.isEmpty() ? m_settings.printerName : m_outputFile;
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(tr("The label printer \"%1\" did not start the job").arg(target));
    painter.resetTransform();
    // The viewport and window map the image's pixels onto the scaled area at the page's corner, so
    // drawing at 0,0 fills it.
    painter.setViewport(page.x(), page.y(), scaled.width(), scaled.height());
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    // Both the painter's end and the printer state are checked, since a job can still fail after
    // painting has finished.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(tr("The label printer \"%1\" failed the job").arg(target));
    return true;
}
