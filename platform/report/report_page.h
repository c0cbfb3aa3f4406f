#pragma once
// The page model: what a report prints, as plain items on pages, every
// length in millimetres from the sheet's top-left corner, x to the right
// and y downwards. The painter draws it on the screen, the printer and PDF.
//
// A report of thousands of pages keeps every page until its preview
// closes, so an item keeps only what differs from one print of its control
// to the next: where it lies and its text, kept with the report's other
// texts. What the layout says of a text control (its number, font,
// alignment, indent, height and ground) is kept once for the report, in the
// text's style.
#include "platform/report/report_layout.h"
#include "platform/report/text_blocks.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

namespace kv::report {

// A text control of the layout as every page prints it.
struct TextStyle {
    int control = 0;  // the layout's control number
    ReportFont font;
    Align align = Align::Left;
    double indent = 0;        // in from the edge the text is aligned to
    double height = 0;        // the box's
    bool transparent = true;  // else a white ground fills the box, under all else on the page
};

// What the text items of a report's pages point into, kept once for the
// report and shared by its pages.
struct ReportTexts {
    std::deque<TextStyle> styles;  // one a text control of the layout; none ever moves
    TextBlocks texts;
};

// One line of text in its box, its baseline an ascent below the box's top;
// a text wider than its box is drawn condensed to fit it, never cut (one
// that would be narrowed below half its width is drawn up to 2 points
// smaller first, on the same baseline).
struct TextItem {
    const TextStyle* style = nullptr;  // in its page's ReportTexts
    QPointF at;                        // the box's top-left corner
    double width = 0;                  // the box's
    StoredText stored;                 // in its page's ReportTexts

    QString text() const { return stored.text(); }
    QRectF box() const { return {at, QSizeF(width, style->height)}; }
    // The room the box leaves its text: less the indent from the edge the
    // text is aligned to; a centred text keeps none.
    double room() const { return align() == Align::Center ? width : width - indent(); }
    int control() const { return style->control; }
    const ReportFont& font() const { return style->font; }
    Align align() const { return style->align; }
    double indent() const { return style->indent; }
    bool transparent() const { return style->transparent; }
};

struct LineItem {
    int control = 0;
    QPointF from, to;
};

struct BoxItem {
    int control = 0;
    QRectF rect;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem>;

struct Page {
    std::shared_ptr<const ReportTexts> texts;  // what its text items point into
    std::vector<PageItem> items;               // in the order they are drawn
};

struct ReportPages {
    QString title;  // the print job's document name
    QSizeF sheet;   // width and height
    std::vector<Page> pages;
};

}  // namespace kv::report
