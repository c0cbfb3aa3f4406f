#pragma once
// The one painter of report pages, for the preview, the printer and PDF.
#include "platform/report/preview_pages.h"
#include "platform/report/report_page.h"

#include <QPainter>

namespace kv::report {

// Draws a page with painter, whose origin must be the sheet's top-left
// corner (full-page painting, the printer's unprintable margin taken off).
// Millimetres become device pixels by one scale per device, its logical
// resolution / 25.4; any transformation the painter carries (a preview's
// zoom) applies on top. The white grounds of texts that are not transparent
// are laid first, so that none hides a rule or a value of the page. A text
// wider than its box is drawn condensed to fit it, as wide as the painter's
// device draws it (its letters' advances there, device_faces.h); one that
// would be narrowed below half its width is drawn up to 2 points smaller
// first, on the same baseline.
void paintPage(const Page& page, QPainter& painter);

// Sketches a page too small to be read into sheet, a rectangle in the
// pixels of the painter's device (the painter not transformed), cheaply
// enough to fill a screen with pages at once: its lines and boxes one pixel
// wide, and each text a grey bar over its small letters, standing where the
// text stands and no wider than the room its box leaves it. sheetMm: the
// sheet's width and height.
void sketchPage(const Page& page, QSizeF sheetMm, QPainter& painter, const QRect& sheet);

// A report's pages as the preview and the printer take them, each painted by
// paintPage and sketched by sketchPage; pages must outlive what it answers.
PageSource pageSourceOf(const ReportPages& pages);

}  // namespace kv::report
