#pragma once
// What makes a printed sheet hard to read, found in the words pdftotext
// reads from a PDF file: words printed over each other, and words reaching
// into the strip at the sheet's edge that printers cannot print.
#include "tests/support/pdf_words.h"

#include <string>
#include <vector>

namespace kv::test {

// Two words of one page whose boxes overlap by more than a slip across and
// down: the mere touch of one line's descenders and the next line's accents
// is no overlap.
struct WordOverlap {
    PdfWord first, second;
    double acrossMm = 0, downMm = 0;
};
std::vector<WordOverlap> overlappingWords(const std::vector<PdfWord>& words, double acrossMm = 0.3,
                                          double downMm = 0.8);

// The words that end right of rightMm.
std::vector<PdfWord> wordsPast(const std::vector<PdfWord>& words, double rightMm);

// For a failing test's message: each overlap or word with its page and place.
std::string described(const std::vector<WordOverlap>& overlaps);
std::string described(const std::vector<PdfWord>& words);

}  // namespace kv::test
