#pragma once

#include <QByteArray>

class QImage;

class QrEncoder;

// Renders the encoder's symbol with a four-module quiet zone, two pixels per
// module, and reads it back with zbar. Returns the raw bytes of the data (no
// character-set conversion), or a null array when no symbol was found.
QByteArray readSymbol(const QrEncoder& encoder);

// Reads the first QR symbol in an 8-bit grey picture (rows without padding).
QByteArray scanGrey(const unsigned char* pixels, int width, int height);

// Reads the first QR symbol in a picture laid on white paper with a margin
// round it, so that a symbol at the picture's edge keeps its quiet zone.
QByteArray readOnPaper(const QImage& picture);
