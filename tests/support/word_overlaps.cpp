/*
 * Finds, among words read from a PDF, the pairs printed over each other and the words that run
 * past a right-hand limit, and turns both into indented text for a failing test's message.
 * overlappingWords and wordsPast only select; the two described overloads format their results
 * through placeOf, so every word is named the same way.
 */
#include "tests/support/word_overlaps.h"

#include <algorithm>

namespace kv::test {
namespace {

// Pages count from 0 in PdfWord but are shown from 1; each edge is rounded to a tenth of a
// millimetre.
QString placeOf(const PdfWord& word) {
    const QRectF& box = word.boxMm;
    return QStringLiteral("\"%1\" (page %2, %3..%4 mm across, %5..%6 mm down)")
        .arg(word.text)
        .arg(word.page + 1)
        .arg(box.left(), 0, 'f', 1)
        .arg(box.right(), 0, 'f', 1)
        .arg(box.top(), 0, 'f', 1)
        .arg(box.bottom(), 0, 'f', 1);
}

}  // namespace

std::vector<WordOverlap> overlappingWords(const std::vector<PdfWord>& words, double acrossMm, double downMm) {
    std::vector<WordOverlap> overlaps;
    // Each unordered pair is tested once, the earlier word in the input becoming first, so n words
    // cost n(n-1)/2 checks.
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            if (a.page != b.page) continue;
            // The length of the span the two boxes share; it is zero or negative when they only
            // touch or lie apart. Example: across 10..20 and 19.8..30 give 0.2, not over the
            // default 0.3, so no overlap.
            const double across = std::min(a.boxMm.right(), b.boxMm.right()) - std::max(a.boxMm.left(), b.boxMm.left());
            const double down = std::min(a.boxMm.bottom(), b.boxMm.bottom()) - std::max(a.boxMm.top(), b.boxMm.top());
            if (across > acrossMm && down > downMm) overlaps.push_back({a, b, across, down});
        }
    return overlaps;
}

std::vector<PdfWord> wordsPast(const std::vector<PdfWord>& words, double rightMm) {
    std::vector<PdfWord> past;
    std::copy_if(words.begin(), words.end(), std::back_inserter(past),
                 [rightMm](const PdfWord& word) { return word.boxMm.right() > rightMm; });
    return past;
}

// Each entry starts on a new line indented two spaces; an empty list gives an empty string.
std::string described(const std::vector<WordOverlap>& overlaps) {
    QString text;
    for (const WordOverlap& overlap : overlaps)
        text += QStringLiteral("\n  %1 over %2 by %3 mm across, %4 mm down")
                    .arg(placeOf(overlap.first), placeOf(overlap.second))
                    .arg(overlap.acrossMm, 0, 'f', 2)
                    .arg(overlap.downMm, 0, 'f', 2);
    return text.toStdString();
}

std::string described(const std::vector<PdfWord>& words) {
    QString text;
    for (const PdfWord& word : words) text += QStringLiteral("\n  ") + placeOf(word);
    return text.toStdString();
}

}  // namespace kv::test
