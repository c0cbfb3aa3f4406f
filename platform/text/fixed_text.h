#pragma once
// Fixed-length text: a field of n bytes of Windows-1251, padded on the right
// with spaces and never terminated. Lengths are in bytes, which in this code
// page are characters.
#include "platform/text/value_ref.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>

namespace kv::text {

// Copies source into the width bytes at target: a longer source is cut, a
// shorter one padded with spaces.
void assignFixed(char* target, int width, QByteArrayView source);

// Encodes text into the width bytes at target, cut or padded like
// assignFixed. Returns false, and leaves target as it was, when a character
// cannot be held in Windows-1251.
bool setFixedText(char* target, int width, QStringView text);

// The decoded text without its padding (trailing spaces).
QString fixedToString(QByteArrayView text);

// Orders two texts byte by byte as unsigned values, the shorter read as
// padded with spaces: trailing spaces never count, letter case does.
// Negative, 0 or positive, like strcmp.
int compareFixed(QByteArrayView a, QByteArrayView b);

// True when the text holds nothing but spaces (or nothing at all).
bool isBlank(QByteArrayView text);

// The text without its trailing spaces.
QByteArrayView trimmedRight(QByteArrayView text);

// A program-wide text variable of N bytes, blank (all spaces) at start.
template <int N>
class FixedText {
    static_assert(N > 0);

public:
    FixedText() { bytes_.fill(' '); }

    // Assigns Windows-1251 bytes, cut or padded to N.
    void assign(QByteArrayView cp1251) { assignFixed(bytes_.data(), N, cp1251); }
    // Assigns text, cut to N characters; false, and nothing changed, when a
    // character cannot be held in Windows-1251.
    bool setText(QStringView text) { return setFixedText(bytes_.data(), N, text); }

    QByteArrayView bytes() const { return {bytes_.data(), N}; }
    QString text() const { return fixedToString(bytes()); }
    bool isBlank() const { return kv::text::isBlank(bytes()); }
    int compare(QByteArrayView other) const { return compareFixed(bytes(), other); }

    // A view a control or report can be bound to; valid while this lives.
    ValueRef ref() { return {ValueKind::Text, N, bytes_.data()}; }

private:
    std::array<char, N> bytes_;
};

}  // namespace kv::text
