#include "utf8lengthvalidator.h"

namespace {

// UTF-8 bytes of the code point that ends at `end` (a surrogate pair is one
// code point), and how many UTF-16 units it takes.
int lastCodePoint(const QString& text, int end, int* bytes) {
    const QChar last = text.at(end - 1);
    if (last.isLowSurrogate() && end >= 2 && text.at(end - 2).isHighSurrogate()) {
        *bytes = 4;
        return 2;
    }
    const char16_t c = last.unicode();
    *bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    return 1;
}

} // namespace

Utf8LengthValidator::Utf8LengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), m_maxBytes(maxBytes) {}

QValidator::State Utf8LengthValidator::validate(QString& input, int& pos) const {
    qsizetype excess = input.toUtf8().size() - m_maxBytes;
    if (excess <= 0)
        return Acceptable;
    // What was just typed or pasted ends at the cursor: drop its tail first,
    // then, if the text was set as a whole, the end of the text.
    int end = qBound(0, pos, int(input.size()));
    if (end == 0)
        end = int(input.size());
    while (excess > 0 && end > 0) {
        int bytes = 0;
        const int units = lastCodePoint(input, end, &bytes);
        input.remove(end - units, units);
        end -= units;
        excess -= bytes;
        if (end == 0 && excess > 0)
            end = int(input.size());
    }
    pos = end;
    return Acceptable;
}

QString Utf8LengthValidator::fitted(const QString& text, int maxBytes) {
    QString copy = text;
    int pos = int(copy.size());
    Utf8LengthValidator(maxBytes).validate(copy, pos);
    return copy;
}
