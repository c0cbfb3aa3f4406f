/*
 * Writes a report's pages to one PDF file, each sheet a borderless PDF page of the sheet's size. A
 * single painter stays open across all pages, and each page is drawn by paintPage.
 */
#include "platform/report/pdf_output.h"

#include "platform/report/paint_page.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace kv::report {
namespace {

// This is the PDF's device resolution, which paintPage scales millimetres by: 1200 / 25.4 gives
// about 47 pixels per millimetre.
constexpr int kResolutionDpi = 1200;

}  // namespace

bool writePdf(const ReportPages& pages, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(kResolutionDpi);
    writer.setTitle(pages.title);
    writer.setPageLayout(QPageLayout(QPageSize(pages.sheet, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (std::size_t i = 0; i < pages.pages.size(); ++i) {
        // A new page is opened before each page but the first, because begin already opened the
        // first one.
        if (i > 0) writer.newPage();
        paintPage(pages.pages[i], painter);
    }
    return painter.end();
}

}  // namespace kv::report
