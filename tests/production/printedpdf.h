#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

// A label as it came out of the print queue: the PDF's page count and first
// page size (pdfinfo), and the QR code read with zbar from the first page
// rasterised at 600 dpi (pdftoppm) on white paper with a margin round it.
struct PrintedPdf {
    int pages = 0;
    QSizeF sizeMm;
    QByteArray qr; // empty: no symbol found
    QString error; // why the PDF could not be read; empty when it was
};

PrintedPdf readPrintedPdf(const QString& pdf);
