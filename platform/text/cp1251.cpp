/*
 * Converts between QString and Windows-1251 with a fixed table for the high half. Decoding indexes
 * that table directly, while encoding searches a copy sorted by character, built once on first
 * use. Encoding fails on any character without a byte instead of putting another in its place.
 */
#include "platform/text/cp1251.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kv::text {
namespace {

// The replacement character marks the one unassigned byte; because it never enters the encoding
// table, it can never be encoded.
constexpr char16_t kUnassigned = 0xFFFD;

// Bytes 0x80..0xFF; bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kUnassigned, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

struct Encoding {
    char16_t character;
    unsigned char byte;
};

// The assigned high bytes sorted by character, for lookup when encoding.
const std::array<Encoding, 127>& encodings() {
    // A static local, built on the first call; the language makes its initialization thread-safe.
    static const auto table = [] {
        std::array<Encoding, 127> sorted{};
        std::size_t n = 0;
        // The 127 entries assume exactly one kUnassigned among the 128; each other character gets
        // the byte 0x80 plus its index.
        for (std::size_t i = 0; i < kHighHalf.size(); ++i)
            if (kHighHalf[i] != kUnassigned)
                sorted[n++] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(sorted.begin(), sorted.end(),
                  [](const Encoding& a, const Encoding& b) { return a.character < b.character; });
        return sorted;
    }();
    return table;
}

std::optional<unsigned char> encode(char32_t character) {
    // ASCII maps to itself, e.g. 'A' (0x41) to the byte 0x41.
    if (character < 0x80) return static_cast<unsigned char>(character);
    const auto& table = encodings();
    auto it = std::lower_bound(table.begin(), table.end(), character,
                               [](const Encoding& e, char32_t c) { return e.character < c; });
    // lower_bound lands on the first entry not below the character; only an exact match holds a
    // byte.
    if (it == table.end() || it->character != character) return std::nullopt;
    return it->byte;
}

}  // namespace

std::optional<QByteArray> toCp1251(QStringView text) {
    QByteArray bytes;
    // One byte per UTF-16 unit, so the reservation is exact on success.
    bytes.reserve(text.size());
    for (QChar c : text) {
        // A surrogate half is in no table, so characters beyond U+FFFF fail here.
        auto byte = encode(c.unicode());
        // One character that cannot be encoded discards the whole result.
        if (!byte) return std::nullopt;
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}

QString fromCp1251(QByteArrayView bytes) {
    // One output character per byte, written in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : kHighHalf[byte - 0x80]);
    }
    return text;
}

// Both overloads answer through encode, so a surrogate QChar reads as not held.
bool isCp1251(char32_t character) { return encode(character).has_value(); }

bool isCp1251(QChar character) { return encode(character.unicode()).has_value(); }

}  // namespace kv::text
