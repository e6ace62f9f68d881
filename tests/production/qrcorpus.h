#pragma once

#include <QByteArray>

// Reproducible test inputs for the QR encoder, one kind per encoding mode
// plus a mixture of all of them.
enum class InputKind {
    Digits,
    UpperText, // upper-case letters, digits, blank and the other alphanumerics
    LowerText,
    Binary, // every byte value
    Kanji,  // Shift-JIS double-byte characters
    Mixed,  // IMEI lines, upper- and lower-case words, UTF-8 Cyrillic, Kanji, binary
};

constexpr int kInputKinds = 6;
const char* inputKindName(InputKind kind);

QByteArray makeInput(InputKind kind, int length, unsigned seed);

// The water meter label's QR text, 200 bytes.
QByteArray waterMeterLabelText();
