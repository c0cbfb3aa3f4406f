// Where the preview puts its pages at each zoom, which pages a scrolled
// window shows, and where paging scrolls to.
#include "platform/report/preview_geometry.h"

#include <gtest/gtest.h>

namespace kv::report {
namespace {

const QSizeF kA4(210, 297);
constexpr double kReal = 96 / 25.4;  // pixels per millimetre of a 96 dpi screen
const QSize kWindow(600, 500);

PreviewGeometry at(PreviewZoom zoom, int pages = 4, QSize window = kWindow) {
    return PreviewGeometry(pages, kA4, kReal, window, zoom);
}

constexpr PreviewZoom kRealSize{ZoomKind::Percent, 100};
constexpr PreviewZoom kTiled{ZoomKind::Tiled, 0};

TEST(PreviewGeometry, APercentageShowsTheSheetAtThatShareOfItsRealSizeOneBelowTheOther) {
    const PreviewGeometry real = at(kRealSize);
    EXPECT_DOUBLE_EQ(real.zoomFactor(), 1.0);
    EXPECT_EQ(real.pageSize(), QSize(794, 1123));
    EXPECT_EQ(real.columns(), 1);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(real.pageRect(page).topLeft(), QPoint(kPageGapPx, kPageGapPx + page * (1123 + kPageGapPx)));
    EXPECT_EQ(real.contentSize(), QSize(794 + 2 * kPageGapPx, 4 * 1123 + 5 * kPageGapPx));

    // Narrower than the window, the pages stand in its middle.
    const PreviewGeometry half = at({ZoomKind::Percent, 50}, 4, QSize(1000, 500));
    EXPECT_EQ(half.pageSize(), QSize(397, 561));
    EXPECT_NEAR(half.pageRect(0).center().x(), 500, 1);
}

TEST(PreviewGeometry, FittedZoomsFillTheWindow) {
    const PreviewGeometry width = at({ZoomKind::PageWidth, 0});
    EXPECT_NEAR(width.pageSize().width(), kWindow.width() - 2 * kPageGapPx, 1);
    EXPECT_EQ(width.columns(), 1);

    const PreviewGeometry whole = at({ZoomKind::WholePage, 0});
    EXPECT_NEAR(whole.pageSize().height(), kWindow.height() - 2 * kPageGapPx, 1);
    EXPECT_TRUE(QRect(QPoint(), kWindow).contains(whole.pageRect(0)));

    // A window too small for any page still shows a page of some pixels.
    const PreviewGeometry tiny = at({ZoomKind::WholePage, 0}, 4, QSize(0, 0));
    EXPECT_GT(tiny.pixelsPerMm(), 0);
    EXPECT_GE(tiny.pageSize().height(), 1);
}

TEST(PreviewGeometry, TiledPagesAllFitANearSquareGridWhileTheyAreLargeEnough) {
    struct Grid {
        int pages, columns;
    };
    for (const Grid& grid : {Grid{1, 1}, Grid{2, 2}, Grid{5, 3}, Grid{6, 3}, Grid{10, 4}}) {
        const PreviewGeometry tiled = at(kTiled, grid.pages, QSize(1200, 900));
        EXPECT_EQ(tiled.columns(), grid.columns) << grid.pages;
        for (int page = 0; page < grid.pages; ++page)
            EXPECT_TRUE(QRect(0, 0, 1200, 900).contains(tiled.pageRect(page))) << grid.pages << " " << page;
        EXPECT_EQ(tiled.largestScroll(), QPoint(0, 0));
    }
}

TEST(PreviewGeometry, ManyTiledPagesKeepTheSmallestZoomInRowsAsWideAsTheWindow) {
    const PreviewGeometry tiled = at(kTiled, 5000);
    EXPECT_DOUBLE_EQ(tiled.zoomFactor(), kSmallestZoomPercent / 100.0);
    const int pitch = tiled.pageSize().width() + kPageGapPx;
    EXPECT_EQ(tiled.columns(), (kWindow.width() - kPageGapPx) / pitch);
    EXPECT_LE(tiled.contentSize().width(), kWindow.width());
    EXPECT_EQ(tiled.rows(), (5000 + tiled.columns() - 1) / tiled.columns());
    EXPECT_GT(tiled.largestScroll().y(), 0);
}

TEST(PreviewGeometry, TheRangeInAnAreaHoldsEveryPageThatReachesIntoIt) {
    for (const PreviewGeometry& geometry : {at(kRealSize, 7), at({ZoomKind::Percent, 30}, 40), at(kTiled, 500)}) {
        for (int y = 0; y <= geometry.largestScroll().y(); y += 97) {
            const QRect area(QPoint(0, y), kWindow);
            const PageRange range = geometry.pagesIn(area);
            for (int page = 0; page < geometry.pageCount(); ++page) {
                const QRect rect = geometry.pageRect(page);
                const bool inRange = page >= range.first && page <= range.last;
                if (rect.intersects(area)) {
                    EXPECT_TRUE(inRange) << y << " " << page;
                }
                if (inRange) {
                    EXPECT_TRUE(rect.top() <= area.bottom() && rect.bottom() + kPageGapPx >= area.top())
                        << "a row away from the area: " << y << " " << page;
                }
            }
        }
    }
    EXPECT_LT(at(kRealSize, 0).pagesIn(QRect(QPoint(), kWindow)).last, 0);
}

TEST(PreviewGeometry, APageScrolledToShowsItsTopLeftCornerAndIsThePageAtTheTop) {
    for (const PreviewZoom zoom : {kRealSize, PreviewZoom{ZoomKind::WholePage, 0}, PreviewZoom{ZoomKind::Percent, 40}}) {
        const PreviewGeometry geometry = at(zoom, 6);
        for (int page = 0; page < 6; ++page) {
            const QPoint scroll = geometry.scrollToPage(page);
            EXPECT_LE(scroll.y(), geometry.largestScroll().y());
            if (geometry.pageRect(page).top() - scroll.y() == kPageGapPx) {
                EXPECT_EQ(geometry.pageAtTop(scroll.y()), page) << zoomText(zoom).toStdString() << " " << page;
            } else {
                EXPECT_EQ(scroll.y(), geometry.largestScroll().y()) << "only the end of the content stops short";
            }
        }
        EXPECT_EQ(geometry.scrollToPage(99), geometry.scrollToPage(5));
        EXPECT_EQ(geometry.scrollToPage(-3), QPoint(0, 0));
    }
}

// The page at the top is the first with a line of it in view, down to its
// last line; in a grid, the first page of its row.
TEST(PreviewGeometry, ThePageAtTheTopIsTheFirstStillInView) {
    for (const PreviewZoom zoom : {kRealSize, PreviewZoom{ZoomKind::Percent, 40}, kTiled}) {
        const PreviewGeometry geometry = at(zoom, zoom == kTiled ? 500 : 6);
        for (int y = 0; y <= geometry.largestScroll().y(); y += 7) {
            int firstInView = 0;
            while (geometry.pageRect(firstInView).bottom() < y) firstInView += geometry.columns();
            EXPECT_EQ(geometry.pageAtTop(y), firstInView) << zoomText(zoom).toStdString() << " at " << y;
        }
    }
}

TEST(PreviewGeometry, PagingByTheWindowsHeightBringsAPageItReachesToTheTop) {
    // At real size a page is taller than the window: two steps within the
    // first page, the third stops at the second page's top; up goes back.
    const PreviewGeometry real = at(kRealSize);
    const int secondTop = real.pageRect(1).top() - kPageGapPx;
    EXPECT_EQ(real.scrollPageDown(0), 500);
    EXPECT_EQ(real.scrollPageDown(500), 1000);
    EXPECT_EQ(real.scrollPageDown(1000), secondTop);
    EXPECT_EQ(real.scrollPageUp(secondTop), secondTop - 500);
    EXPECT_EQ(real.scrollPageUp(300), 0);
    EXPECT_EQ(real.scrollPageDown(real.largestScroll().y()), real.largestScroll().y());

    // Small pages: the last row the window reaches comes to its top, and back.
    const PreviewGeometry tiled = at(kTiled, 500);
    const int pitch = tiled.pageSize().height() + kPageGapPx;
    const int down = tiled.scrollPageDown(0);
    EXPECT_EQ(down % pitch, 0);
    EXPECT_GT(down, 500 - pitch);
    EXPECT_LE(down, 500);
    EXPECT_EQ(tiled.scrollPageUp(down), 0);
}

}  // namespace
}  // namespace kv::report
