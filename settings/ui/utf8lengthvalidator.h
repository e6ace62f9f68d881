#pragma once

#include <QString>
#include <QValidator>

// Keeps a line edit's text within a number of UTF-8 bytes, the way the
// device's fixed-width text rows count, so that what the edit shows is what
// the row can hold. Only whole characters are dropped: typed or pasted text
// is cut from its end, as a length limit does.
class Utf8LengthValidator : public QValidator {
    Q_OBJECT
public:
    Utf8LengthValidator(int maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // The longest start of `text` that fits into `maxBytes`.
    static QString fitted(const QString& text, int maxBytes);

private:
    int m_maxBytes;
};
