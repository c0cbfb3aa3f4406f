// The pages of the print preview at sizes too small to be read, as in the
// tiled view of a long report: sketched, never painted in full, and painted
// in full again at any size that can be read.
#include "platform/report/preview_canvas.h"
#include "tests/report_view/preview_session.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(PreviewSketches, PagesTooSmallToBeReadAreSketchedAndReadableOnesPaintedInFull) {
    PreviewSession session({.pageCount = 300, .zoom = 0});
    struct Case {
        QString zoom;  // as the user picks or types it
        bool sketched;
    };
    const Case cases[] = {
        {QStringLiteral("All Pages"), true}, {QStringLiteral("10%"), true},          {QStringLiteral("20%"), true},
        {QStringLiteral("25%"), false},       {QStringLiteral("Whole Page"), false}, {QStringLiteral("100%"), false},
    };
    for (const Case& c : cases) {
        if (session.zoomList().findText(c.zoom) >= 0) session.chooseZoom(c.zoom);
        else session.typeZoom(c.zoom);
        session.forgetPainted();
        session.preview().viewport()->grab();
        const int pageHeight = session.preview().geometry().pageSize().height();
        ASSERT_FALSE(session.paintedPages().empty()) << c.zoom.toStdString();
        EXPECT_EQ(pageHeight < 250, c.sketched) << c.zoom.toStdString() << ": " << pageHeight << " px high";
        EXPECT_EQ(session.sketchedPages(), c.sketched ? session.paintedPages() : std::vector<int>{})
            << c.zoom.toStdString();
    }
}

}  // namespace
}  // namespace kv::test
