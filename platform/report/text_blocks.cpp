/*
 * Copies each text to the end of the newest block and hands back a pointer and a length, which
 * StoredText::text turns back into a QString. A text takes one byte a character when the code page
 * converts it, and UTF-16 otherwise. Blocks are only ever added and never moved, so every pointer
 * handed out stays valid while the TextBlocks lives.
 */
#include "platform/report/text_blocks.h"

#include "platform/text/cp1251.h"

#include <algorithm>
#include <cstring>

namespace kv::report {
namespace {

// Bytes of a block; a longer text gets a block of its own.
constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

QString StoredText::text() const {
    if (!wide) return text::fromCp1251(QByteArrayView(chars, qsizetype(length)));
    QString text(qsizetype(length), Qt::Uninitialized);
    std::memcpy(text.data(), chars, length * sizeof(char16_t));
    return text;
}

StoredText TextBlocks::add(const QString& text) {
    StoredText stored;
    // Nothing to keep; before the first block there is nowhere to point.
    if (text.isEmpty()) return stored;
    stored.length = std::uint32_t(text.size());
    if (const std::optional<QByteArray> narrow = text::toCp1251(text)) {
        char* at = room(std::size_t(narrow->size()));
        std::memcpy(at, narrow->constData(), std::size_t(narrow->size()));
        stored.chars = at;
    } else {
        const std::size_t bytes = std::size_t(text.size()) * sizeof(char16_t);
        char* at = room(bytes);
        std::memcpy(at, text.utf16(), bytes);
        stored.chars = at;
        stored.wide = 1;
    }
    return stored;
}

char* TextBlocks::room(std::size_t bytes) {
    if (bytes > free_) {
        // A text over 64 KiB gets a block of exactly its own size, and whatever was left in the
        // old block goes unused.
        const std::size_t size = std::max(bytes, kBlockBytes);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        next_ = blocks_.back().get();
        free_ = size;
    }
    char* at = next_;
    next_ += bytes;
    free_ -= bytes;
    return at;
}

}  // namespace kv::report
