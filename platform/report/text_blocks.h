#pragma once
// The texts a report prints, kept together in large blocks that never move:
// a report of thousands of pages keeps every text until its preview closes.
// A text is kept in Windows-1251, a byte a letter, where the code page holds
// every character of it (as it holds every value of a record), else in
// UTF-16.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv::report {

// A text kept in TextBlocks; valid as long as they are.
struct StoredText {
    const char* chars = nullptr;    // its first byte, in a block
    std::uint32_t length : 31 = 0;  // in characters
    std::uint32_t wide : 1 = 0;     // in UTF-16, two bytes a character

    QString text() const;
};

class TextBlocks {
public:
    StoredText add(const QString& text);

private:
    // Room for bytes in the last block, a new block where it has none.
    char* room(std::size_t bytes);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;  // the first free byte of the last block
    std::size_t free_ = 0;  // bytes left there
};

}  // namespace kv::report
