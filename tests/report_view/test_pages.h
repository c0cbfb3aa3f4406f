#pragma once
// A report's pages for tests: each page carries three texts at known
// millimetre positions and a frame 10 mm in from the sheet's edges, so that
// where a text lands shows how the pages were painted.
#include "platform/report/preview_pages.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

namespace kv::test {

struct PlacedText {
    QString text;
    QRectF boxMm;         // the box the text is drawn in, millimetres from the sheet's corner
    bool rightAligned;    // else left-aligned; always at the box's top
};

// The texts of page (0 = the first): "Page<n>Left" at (20, 30), "Page<n>Right"
// ending at 190 mm at a height of 150, "Page<n>Low" at (30, 270), n counting from 1.
std::vector<PlacedText> textsOfPage(int page);

// What a preview painted of the test pages, in the order it did: each page
// painted or sketched, the size of the window it was painted in (the
// painter's device), and of those pages the ones sketched.
struct PaintLog {
    std::vector<int> painted;
    std::vector<QSize> windows;
    std::vector<int> sketched;
};

// pageCount such pages on an A4 portrait sheet, in Liberation Sans 12 pt,
// sketched as their frame and a grey bar for each text. With log, each page
// painted or sketched is noted there; it must outlive the pages.
report::PageSource testPages(int pageCount, PaintLog* log = nullptr);

}  // namespace kv::test
