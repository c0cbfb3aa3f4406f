#pragma once
// The pages of a finished report, as the print preview and the printer take
// them: how many there are, the sheet they are laid out on, one routine
// that paints a page on whatever device it is given, and one that sketches
// a page too small to be read.
#include <QSizeF>
#include <functional>

class QPainter;
class QRect;

namespace kv::report {

struct PageSource {
    int pageCount = 0;
    QSizeF pageSizeMm{210.0, 297.0};  // the sheet in millimetres; A4 portrait
    // Paints page (0 = the first) with the painter's origin at the sheet's
    // top-left corner. The painter's device is the preview's or the
    // printer's; the routine scales by the device's logical dpi / 25.4 itself.
    std::function<void(int page, QPainter& painter)> paintPage;
    // Sketches page, too small to be read, into sheet, a rectangle in the
    // pixels of the painter's device (the painter not transformed): lines
    // and bars standing for its texts, far quicker than painting it.
    // Empty: such pages are painted in full.
    std::function<void(int page, QPainter& painter, const QRect& sheet)> sketchPage{};
};

}  // namespace kv::report
