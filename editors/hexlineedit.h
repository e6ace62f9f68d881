#pragma once

#include <QByteArray>
#include <QLineEdit>

// A field for raw bytes typed as hexadecimal digits. An odd leading digit is
// a byte of its own (abc is 0A BC); finishing the edit shows it so.
class HexLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HexLineEdit(QWidget* parent = nullptr);

    // At most n bytes, that is 2n digits.
    void setMaximumBytes(int n);
    int maximumBytes() const { return m_maximumBytes; }
    // Bytes the digits make, ceil(digits / 2).
    int byteCount() const { return int((text().size() + 1) / 2); }
    QByteArray bytes() const;

signals:
    // After every change of the text.
    void bytesChanged();

private:
    void finishEditing();

    int m_maximumBytes = 0;
};
