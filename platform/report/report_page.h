#pragma once
// The page model: what a report prints, as plain items on pages, every
// length in millimetres from the sheet's top-left corner, x to the right
// and y downwards. The painter draws it on the screen, the printer and PDF.
#include "platform/report/report_layout.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace kv::report {

// One line of text in its box, its baseline an ascent below the box's top;
// a text wider than its box is drawn condensed to fit it, never cut.
struct TextItem {
    int control = 0;  // the layout's control number
    QRectF box;
    ReportFont font;
    Align align = Align::Left;
    double indent = 0;  // in from the edge the text is aligned to
    bool transparent = true;  // else a white ground fills the box, under all else on the page
    QString text;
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
    std::vector<PageItem> items;  // in the order they are drawn
};

struct ReportPages {
    QString title;  // the print job's document name
    QSizeF sheet;   // width and height
    std::vector<Page> pages;
};

}  // namespace kv::report
