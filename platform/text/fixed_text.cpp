/*
 * Works on fixed-width, space-padded byte fields: writing cuts or pads, reading drops the padding,
 * and comparison treats a shorter text as padded.
 */
#include "platform/text/fixed_text.h"

#include "platform/text/cp1251.h"

#include <algorithm>
#include <cstring>

namespace kv::text {

// E.g. width 5 and the source "ab" give "ab" followed by three spaces; memmove allows the source
// to overlap target.
void assignFixed(char* target, int width, QByteArrayView source) {
    const auto n = std::min<qsizetype>(width, source.size());
    // An empty view may carry no data pointer at all, which memmove must not get.
    if (n > 0) std::memmove(target, source.data(), n);
    std::memset(target + n, ' ', width - n);
}

bool setFixedText(char* target, int width, QStringView text) {
    // Encoding comes first, so a failure leaves target untouched.
    auto bytes = toCp1251(text);
    if (!bytes) return false;
    assignFixed(target, width, *bytes);
    return true;
}

QString fixedToString(QByteArrayView text) { return fromCp1251(trimmedRight(text)); }

int compareFixed(QByteArrayView a, QByteArrayView b) {
    const auto n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        // E.g. "ab" against "ab!" compares the padding space 0x20 with '!' 0x21 and gives -1.
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

bool isBlank(QByteArrayView text) { return trimmedRight(text).isEmpty(); }

QByteArrayView trimmedRight(QByteArrayView text) {
    auto n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.first(n);
}

}  // namespace kv::text
