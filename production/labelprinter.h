#pragma once

#include "printsettings.h"

#include <QDate>
#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <cstdint>

// A device model code reduced to the model its label shows and the revision
// printed on it (1 means no revision text).
struct LabelModel {
    uint8_t baseCode;
    int revision;
};

// Composes the product labels of one device as raster images and prints them
// on the label printer. Made on the stack for one print job.
class LabelPrinter : public QObject {
    Q_OBJECT

public:
    // Every label is composed at this resolution.
    static constexpr int kLabelDpi = 600;

    LabelPrinter(const PrintSettings& settings, QObject* parent = nullptr);

    static LabelModel labelModel(uint8_t deviceType);
    // The front label's background picture of a base model; empty for none.
    static QString frontPicture(uint8_t baseCode, bool english);
    // The maker's catalogue number of a model; empty for models without one.
    static QString catalogueNumber(uint8_t deviceType);
    // The text in the device-information label's QR code.
    static QString devinfoQrText(const QString& content, uint8_t deviceType);

    // The front label carries the QR code of the IMEI (and no IMEI text) on the
    // English interface for the TM-70 family.
    void setEnglish(bool english) { m_english = english; }
    // The production date printed on the front label; today when unset.
    void setDate(const QDate& date) { m_date = date; }
    // Prints into a PDF file instead of the printer (a proof copy).
    void setOutputFileName(const QString& fileName) { m_outputFile = fileName; }

    // A null image when the QR code cannot be encoded.
    QImage composeFrontLabel(const QString& imei, int dpi, uint8_t deviceType) const;
    QImage composeDevinfoLabel(const QString& content, int dpi, uint8_t deviceType,
                               const QString& caption) const;
    // Without its QR code when that cannot be encoded.
    QImage composeWtrDevinfoLabel(const QString& content, int dpi, const QString& caption,
                                  const QString& dateText) const;

    // Each prints one page and returns false, with errorString() telling why,
    // when nothing was printed.
    bool printFrontLabel(const QString& imei, int dpi, uint8_t deviceType);
    bool printDevinfoLabel(const QString& content, int dpi, uint8_t deviceType,
                           const QString& caption);
    bool printWtrDevinfoLabel(const QString& content, int dpi, const QString& caption,
                              const QString& dateText);
    bool printImage(const QImage& image);

    QString errorString() const { return m_error; }

private:
    bool fail(const QString& error);

    PrintSettings m_settings;
    bool m_english = false;
    QDate m_date;
    QString m_outputFile;
    QString m_error;
};
