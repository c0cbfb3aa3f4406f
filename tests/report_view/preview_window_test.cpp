// The print preview driven as a user would: paging by its buttons, its page
// field and its keys, zoom, the tiled view, only the pages in view painted,
// maximised or not, its place kept in the INI file, two previews at once, and
// leaving it without printing.
#include "platform/ini/ini_class.h"
#include "platform/report/preview_canvas.h"
#include "platform/report/preview_window.h"
#include "tests/report_view/preview_session.h"
#include "tests/support/temp_dir.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <set>

namespace kv::test {
namespace {

using report::PreviewControl;
using namespace report;

// Where a page lies in the visible part of the canvas, in its pixels.
QRect onScreen(const PreviewSession& session, int page) {
    const PreviewCanvas& canvas = session.preview();
    return canvas.geometry().pageRect(page).translated(-canvas.scrollPosition());
}

QRect visibleArea(const PreviewSession& session) { return session.preview().viewport()->rect(); }

// The pages painted to show the canvas as it stands now.
std::set<int> pagesPaintedToShow(PreviewSession& session) {
    session.forgetPainted();
    session.preview().viewport()->grab();
    return {session.paintedPages().begin(), session.paintedPages().end()};
}

// The window shows the sheet's top-left corner of page, as it is read: the
// grey above and to the left of it, white paper inside, and no other page.
bool showsTopLeftOfPage(PreviewSession& session, int page) {
    const std::set<int> painted = pagesPaintedToShow(session);
    const QImage shown = session.preview().viewport()->grab().toImage();
    const QPoint corner(kPageGapPx, kPageGapPx);
    return painted == std::set<int>{page} && shown.pixelColor(corner + QPoint(2, 2)) == Qt::white &&
           shown.pixelColor(corner - QPoint(3, 3)) != Qt::white && shown.pixelColor(corner + QPoint(2, -3)) != Qt::white;
}

void pressKey(PreviewSession& session, Qt::Key key) {
    activate(session.window());
    QTest::keyClick(QApplication::focusWidget(), key);
    settle();
}

TEST(PreviewPaging, TheButtonsAndThePageFieldBringPagesIntoView) {
    PreviewSession session({.pageCount = 4});
    EXPECT_EQ(session.window().propText(0, window::PROP_Text), QStringLiteral("Report Preview"));
    EXPECT_EQ(session.preview().pageCount(), 4);
    EXPECT_EQ(session.preview().currentPage(), 0);
    EXPECT_EQ(session.pageField().text(), QStringLiteral("1"));
    EXPECT_FALSE(session.enabled(PREVIEW_FirstPage));
    EXPECT_FALSE(session.enabled(PREVIEW_PreviousPage));

    struct Step {
        PreviewControl press;
        int page;  // counted from 1, as the field shows it
    };
    for (const Step& step : {Step{PREVIEW_NextPage, 2}, Step{PREVIEW_NextPage, 3}, Step{PREVIEW_LastPage, 4},
                             Step{PREVIEW_PreviousPage, 3}, Step{PREVIEW_FirstPage, 1}}) {
        session.press(step.press);
        EXPECT_EQ(session.preview().currentPage(), step.page - 1);
        EXPECT_EQ(session.pageField().text(), QString::number(step.page));
        EXPECT_TRUE(showsTopLeftOfPage(session, step.page - 1)) << step.page;
    }

    session.typePage(QStringLiteral("3"));
    EXPECT_EQ(session.preview().currentPage(), 2);
    EXPECT_TRUE(showsTopLeftOfPage(session, 2));
    session.press(PREVIEW_LastPage);
    EXPECT_FALSE(session.enabled(PREVIEW_NextPage));
    EXPECT_FALSE(session.enabled(PREVIEW_LastPage));
    EXPECT_TRUE(session.enabled(PREVIEW_PreviousPage));
}

TEST(PreviewKeys, HomeEndPageUpAndPageDownPageThroughTheReport) {
    PreviewSession session({.pageCount = 4});  // at 100 % a page is taller than the window
    pressKey(session, Qt::Key_End);
    EXPECT_EQ(session.preview().currentPage(), 3);
    EXPECT_EQ(session.pageField().text(), QStringLiteral("4"));
    EXPECT_TRUE(showsTopLeftOfPage(session, 3));
    pressKey(session, Qt::Key_Home);
    EXPECT_EQ(session.preview().currentPage(), 0);
    EXPECT_EQ(session.pageField().text(), QStringLiteral("1"));
    EXPECT_TRUE(showsTopLeftOfPage(session, 0));

    // Page Down reads on by a window's height and stops at the next page's top.
    const int pageTop = onScreen(session, 0).top();
    pressKey(session, Qt::Key_PageDown);
    EXPECT_EQ(onScreen(session, 0).top(), pageTop - visibleArea(session).height());
    EXPECT_EQ(session.preview().currentPage(), 0);
    for (int press = 0; press < 5 && !showsTopLeftOfPage(session, 1); ++press) pressKey(session, Qt::Key_PageDown);
    EXPECT_EQ(session.pageField().text(), QStringLiteral("2"));
    EXPECT_TRUE(showsTopLeftOfPage(session, 1));
    const int secondTop = onScreen(session, 1).top();
    pressKey(session, Qt::Key_PageUp);
    EXPECT_EQ(onScreen(session, 1).top(), secondTop + visibleArea(session).height());
    EXPECT_EQ(session.pageField().text(), QStringLiteral("1"));

    // In the page field the keys edit what is typed there.
    session.pageField().setFocus();
    QTest::keyClick(&session.pageField(), Qt::Key_End);
    QTest::keyClick(&session.pageField(), Qt::Key_Home);
    settle();
    EXPECT_EQ(session.preview().currentPage(), 0);
    EXPECT_EQ(session.pageField().cursorPosition(), 0);
}

bool keysGoToThePages(const PreviewSession& session) {
    return settleUntil([&] { return QApplication::focusWidget() == &session.preview(); });
}

// A page number typed and Enter pressed, a zoom typed or picked from the
// list: the keys then page through the report again. The arrow keys that
// step through the zooms in the list leave the keys there.
TEST(PreviewKeys, AChosenPageOrZoomGivesTheKeysBackToThePages) {
    PreviewSession session({.pageCount = 4});
    activate(session.window());
    session.typePage(QStringLiteral("3"));
    EXPECT_TRUE(keysGoToThePages(session));
    pressKey(session, Qt::Key_End);
    EXPECT_EQ(session.pageField().text(), QStringLiteral("4"));

    session.typeZoom(QStringLiteral("75"));
    EXPECT_TRUE(keysGoToThePages(session));
    pressKey(session, Qt::Key_Home);
    EXPECT_EQ(session.pageField().text(), QStringLiteral("1"));

    QComboBox& zooms = session.zoomList();
    zooms.setFocus();
    zooms.showPopup();
    QAbstractItemView* list = zooms.view();
    ASSERT_TRUE(settleUntil([&] { return list->isVisible(); }));
    const QModelIndex pageWidth = list->model()->index(zooms.findText(QStringLiteral("Page Width")), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(pageWidth).center());
    EXPECT_TRUE(settleUntil([&] { return session.preview().zoom().kind == ZoomKind::PageWidth; }));
    EXPECT_TRUE(keysGoToThePages(session));

    zooms.setFocus();
    QTest::keyClick(&zooms, Qt::Key_Down);
    EXPECT_TRUE(settleUntil([&] { return session.preview().zoom() == PreviewZoom{ZoomKind::Percent, 50}; }));
    settle();
    EXPECT_TRUE(zooms.hasFocus()) << "stepping on through the zooms";
}

// The pages at the top of the view, as the user sees them: the first with
// a line of it in the window (in a grid, the first of its row).
int pageAtTheTop(const PreviewSession& session) {
    const int columns = session.preview().geometry().columns();
    int page = 0;
    while (onScreen(session, page).bottom() < 0) page += columns;
    return page;
}

// However the user scrolls, one page at a time or tiled, the page field
// shows the page at the top of the view; Home and End show the page they
// went to.
TEST(PreviewPaging, ThePageFieldShowsThePageAtTheTopOfTheView) {
    const PreviewOptions onePageAtATime{.pageCount = 6}, tiled{.pageCount = 300, .zoom = 0};
    for (const PreviewOptions& options : {onePageAtATime, tiled}) {
        PreviewSession session(options);
        SCOPED_TRACE(zoomText(session.preview().zoom()).toStdString());
        activate(session.window());
        const auto fieldShowsTheTop = [&](const char* after) {
            EXPECT_EQ(session.pageField().text(), QString::number(pageAtTheTop(session) + 1)) << "after " << after;
        };
        QWidget* pages = session.preview().viewport();
        turnWheel(pages, -3 * 120);
        fieldShowsTheTop("the wheel down");
        for (int press = 0; press < 4; ++press) pressKey(session, Qt::Key_PageDown);
        fieldShowsTheTop("Page Down");
        QScrollBar* bar = session.preview().verticalScrollBar();
        bar->setValue(bar->maximum() * 2 / 3);
        settle();
        fieldShowsTheTop("the scroll bar");
        pressKey(session, Qt::Key_End);
        EXPECT_EQ(session.pageField().text(), QString::number(options.pageCount));
        turnWheel(pages, 120);
        fieldShowsTheTop("the wheel up");
        pressKey(session, Qt::Key_Home);
        EXPECT_EQ(session.pageField().text(), QStringLiteral("1"));
        pressKey(session, Qt::Key_PageDown);
        fieldShowsTheTop("Page Down from the start");
    }
}

TEST(PreviewKeys, EscClosesThePreviewAsCloseDoes) {
    for (bool fromThePageField : {false, true}) {
        PreviewSession session;
        if (fromThePageField) session.pageField().setFocus();
        pressKey(session, Qt::Key_Escape);
        EXPECT_TRUE(session.waitForEnd());
        EXPECT_EQ(session.printed(), false);
    }
}

TEST(PreviewPainting, OnlyThePagesInViewArePaintedEachTimeTheyShow) {
    PreviewSession session({.pageCount = 1000});
    EXPECT_EQ(std::set<int>(session.paintedPages().begin(), session.paintedPages().end()), std::set<int>{0});
    session.forgetPainted();
    pressKey(session, Qt::Key_End);
    EXPECT_EQ(std::set<int>(session.paintedPages().begin(), session.paintedPages().end()), std::set<int>{999});
    EXPECT_EQ(pagesPaintedToShow(session), std::set<int>{999}) << "painted again, not kept";

    session.chooseZoom(QStringLiteral("All Pages"));
    pressKey(session, Qt::Key_Home);
    const std::set<int> tiled = pagesPaintedToShow(session);
    EXPECT_TRUE(tiled.count(0));
    EXPECT_LT(tiled.size(), 200u);
    for (int page : tiled) EXPECT_TRUE(onScreen(session, page).intersects(visibleArea(session))) << page;
}

// Whether every page painted since the session last forgot was painted in
// the window at the size it has now.
testing::AssertionResult paintedForTheWindowAsItIs(const PreviewSession& session) {
    const QSize now = visibleArea(session).size();
    for (const QSize& window : session.windowsPaintedIn())
        if (window != now)
            return testing::AssertionFailure() << "painted " << window.width() << " by " << window.height()
                                               << " px, shown " << now.width() << " by " << now.height();
    return testing::AssertionSuccess();
}

// The pages are laid out for the window as it will be shown, scroll bars and
// all, as the preview opens and as a zoom brings or takes away a scroll bar:
// the pages in view are painted where they stay, never first for a window
// of another size.
TEST(PreviewPainting, PagesArePaintedWhereTheyStay) {
    const PreviewOptions openings[] = {
        {.pageCount = 6, .zoom = 0},
        {.pageCount = 30, .zoom = 0, .maximize = true},  // a scroll bar until it is maximised
        {.pageCount = 300, .zoom = 0},
        {.pageCount = 3},
        {.pageCount = 3, .maximize = true},
    };
    for (const PreviewOptions& options : openings) {
        PreviewSession session(options);
        const std::vector<int>& painted = session.paintedPages();
        std::set<int> inView;
        for (int page = 0; page < options.pageCount; ++page)
            if (onScreen(session, page).intersects(visibleArea(session))) inView.insert(page);
        EXPECT_EQ(std::set<int>(painted.begin(), painted.end()), inView) << options.pageCount;
        EXPECT_TRUE(paintedForTheWindowAsItIs(session)) << options.pageCount << " pages";
    }

    PreviewSession session({.pageCount = 6, .zoom = 0});
    for (const char* zoom : {"Page Width", "All Pages", "100%", "Whole Page"}) {
        session.forgetPainted();
        session.chooseZoom(QString::fromUtf8(zoom));
        EXPECT_FALSE(session.paintedPages().empty()) << zoom;
        EXPECT_TRUE(paintedForTheWindowAsItIs(session)) << zoom;
    }
}

// A page as wide as a window that needs the vertical scroll bar while the
// bar is hidden, and no longer once the bar takes its room: the bar stays,
// the page is laid out beside it and the preview settles, rather than
// showing and hiding the bar, and painting the page again, for ever.
TEST(PreviewPainting, APageThatNeedsAScrollBarOnlyWithoutItSettlesBesideTheBar) {
    PreviewSession session({.pageCount = 1});
    session.chooseZoom(QStringLiteral("Page Width"));
    PreviewCanvas& canvas = session.preview();
    // 500 px wide the page with its gaps is 699 px high, 486 px wide 679.
    const QSize window(500, 690);
    session.top().resize(session.top().size() - canvas.maximumViewportSize() + window);
    settle();
    session.forgetPainted();
    settle();
    EXPECT_TRUE(session.paintedPages().empty()) << "still painting";
    const QScrollBar& bar = *canvas.verticalScrollBar();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(onScreen(session, 0).right() + kPageGapPx, visibleArea(session).right()) << "as wide as beside the bar";
    EXPECT_LE(canvas.geometry().contentSize().height(), visibleArea(session).height() + bar.maximum())
        << "every line of it within reach";
}

TEST(PreviewZoom, OpensOnePageAtItsRealSizeAndTakesPresetsAndTypedZooms) {
    PreviewSession session;
    EXPECT_EQ(session.preview().zoom(), (PreviewZoom{ZoomKind::Percent, 100}));
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.0);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("100%"));
    EXPECT_TRUE(showsTopLeftOfPage(session, 0));

    session.chooseZoom(QStringLiteral("Page Width"));
    EXPECT_EQ(session.preview().zoom().kind, ZoomKind::PageWidth);
    EXPECT_NEAR(onScreen(session, 0).width(), visibleArea(session).width() - 2 * kPageGapPx, 1) << "as wide as the window";
    session.chooseZoom(QStringLiteral("Whole Page"));
    EXPECT_EQ(session.preview().zoom().kind, ZoomKind::WholePage);
    const QRect page = onScreen(session, 0), area = visibleArea(session);
    EXPECT_TRUE(area.contains(page));
    EXPECT_NEAR(page.height(), area.height() - 2 * kPageGapPx, 1) << "as high as the window";

    session.typeZoom(QStringLiteral("125"));
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.25);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("125%"));
    session.press(PREVIEW_NextPage);
    EXPECT_TRUE(showsTopLeftOfPage(session, 1));

    session.typeZoom(QStringLiteral("huge"));
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.25);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("125%"));
}

// A zoom is taken as it is typed, never as the box would complete it: "10"
// is 10 %, not 100 %; one out of range or no zoom at all is refused and the
// zoom in force stays.
TEST(PreviewZoom, ATypedZoomIsTakenAsTyped) {
    PreviewSession session({.pageCount = 2});
    activate(session.window());
    const struct {
        const char* typed;
        const char* shown;  // what the list shows once Enter is pressed
        PreviewZoom zoom;
    } typings[] = {
        {"10", "10%", {ZoomKind::Percent, 10}},
        {"30", "30%", {ZoomKind::Percent, 30}},
        {"15 %", "15%", {ZoomKind::Percent, 15}},
        {"5", "15%", {ZoomKind::Percent, 15}},
        {"7", "15%", {ZoomKind::Percent, 15}},
        {"Whole", "15%", {ZoomKind::Percent, 15}},
        {"whole page", "Whole Page", {ZoomKind::WholePage, 0}},
        {"40", "40%", {ZoomKind::Percent, 40}},
    };
    for (const auto& typing : typings) {
        session.typeZoom(QString::fromUtf8(typing.typed));
        EXPECT_EQ(session.preview().zoom(), typing.zoom) << typing.typed;
        EXPECT_EQ(session.zoomList().currentText(), QString::fromUtf8(typing.shown)) << typing.typed;
    }
}

TEST(PreviewZoom, AllPagesTiledLeavesNothingToPageThrough) {
    PreviewSession session({.pageCount = 5});
    session.chooseZoom(QStringLiteral("All Pages"));
    EXPECT_EQ(session.preview().zoom().kind, ZoomKind::Tiled);
    for (int page = 0; page < 5; ++page) EXPECT_TRUE(visibleArea(session).contains(onScreen(session, page))) << page;
    for (PreviewControl paging : {PREVIEW_FirstPage, PREVIEW_PreviousPage, PREVIEW_NextPage, PREVIEW_LastPage})
        EXPECT_FALSE(session.enabled(paging));
    EXPECT_FALSE(session.pageField().isEnabled());

    session.chooseZoom(QStringLiteral("75%"));
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 0.75);
    EXPECT_TRUE(session.enabled(PREVIEW_NextPage));
}

TEST(PreviewZoom, AReportWithoutZoomOpensTiled) {
    PreviewSession session({.pageCount = 6, .zoom = 0});
    EXPECT_EQ(session.preview().zoom().kind, ZoomKind::Tiled);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("All Pages"));
    EXPECT_EQ(onScreen(session, 1).top(), onScreen(session, 0).top()) << "side by side";
    for (int page = 0; page < 6; ++page) EXPECT_TRUE(visibleArea(session).contains(onScreen(session, page))) << page;
}

TEST(PreviewZoom, ManyPagesTiledKeepTheSmallestZoomAndScroll) {
    PreviewSession session({.pageCount = 300, .zoom = 0});
    EXPECT_GE(session.preview().zoomFactor(), kSmallestZoomPercent / 100.0);
    EXPECT_EQ(onScreen(session, 1).top(), onScreen(session, 0).top()) << "side by side";
    EXPECT_FALSE(onScreen(session, 299).intersects(visibleArea(session)));
    pressKey(session, Qt::Key_End);
    EXPECT_TRUE(visibleArea(session).contains(onScreen(session, 299)));
    pressKey(session, Qt::Key_PageUp);
    EXPECT_FALSE(onScreen(session, 299).intersects(visibleArea(session)));
}

TEST(PreviewZoom, AZoomTheUserMayNotChangeStaysAsTheReportSetIt) {
    PreviewSession session({.allowUserZoom = false});
    EXPECT_FALSE(session.zoomList().isEnabled());
    session.window().post(window::EVENT_Accepted, PREVIEW_Zoom, 0);
    settle();
    turnWheel(session.preview().viewport(), 120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.0);
}

// Ctrl and the wheel zoom by steps, from a fitted zoom too, notch by notch
// however finely the wheel reports its turn; the spot of the page at the
// window's top stays there.
TEST(PreviewZoom, CtrlAndTheWheelZoomInAndOutStepByStep) {
    PreviewSession session({.pageCount = 4});
    QWidget* pages = session.preview().viewport();
    pressKey(session, Qt::Key_PageDown);  // a third of the first page down
    const auto shareOfPageAbove = [&] { return -onScreen(session, 0).top() / double(onScreen(session, 0).height()); };
    const double share = shareOfPageAbove();
    ASSERT_GT(share, 0.1);
    const struct {
        int eighths;
        int percent;
    } turns[] = {{120, 125}, {120, 150}, {-240, 100}, {60, 100}, {60, 125}, {-120, 100}};
    for (const auto& turn : turns) {
        turnWheel(pages, turn.eighths, Qt::ControlModifier);
        EXPECT_EQ(session.preview().zoom(), (PreviewZoom{ZoomKind::Percent, turn.percent})) << turn.eighths;
        EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("%1%").arg(turn.percent));
        EXPECT_NEAR(shareOfPageAbove(), share, 0.01) << turn.eighths;
    }
    session.chooseZoom(QStringLiteral("Whole Page"));
    const double fitted = session.preview().zoomFactor();
    turnWheel(pages, 120, Qt::ControlModifier);
    EXPECT_EQ(session.preview().zoom().kind, ZoomKind::Percent);
    EXPECT_GT(session.preview().zoomFactor(), fitted);

    const int before = session.preview().scrollPosition().y();
    turnWheel(pages, -120);
    EXPECT_GT(session.preview().scrollPosition().y(), before) << "the wheel alone scrolls";
}

TEST(PreviewWindow, OpensMaximisedOnlyWhereTheReportSaysSo) {
    for (bool maximize : {true, false}) {
        PreviewSession session({.maximize = maximize});
        EXPECT_EQ(session.top().isMaximized(), maximize);
        session.closeWindow();
        EXPECT_EQ(session.printed(), false);
    }
}

TEST(PreviewWindow, KeepsItsPlaceInTheIniFile) {
    TempDirScope temp;
    ini::INICLASS ini;
    ini.INIT(QStringLiteral("Kvendar.INI"));
    const QRect left(40, 30, 700, 500);  // where the user leaves the window: frame position, inner size
    {
        PreviewSession session({.ini = &ini});
        session.top().move(left.topLeft());
        session.top().resize(left.size());
        settle();
        session.closeWindow();
    }
    const ini::WindowPlacement kept = ini.FETCH(kPreviewSection);
    EXPECT_EQ(kept.x, left.x());
    EXPECT_EQ(kept.y, left.y());
    EXPECT_EQ(kept.width, left.width());
    EXPECT_EQ(kept.height, left.height());
    EXPECT_FALSE(kept.maximized);
    {
        PreviewSession session({.ini = &ini});
        EXPECT_EQ(session.top().pos(), left.topLeft());
        EXPECT_EQ(session.top().size(), left.size());
        session.top().showMaximized();
        settle();
        session.closeWindow();
    }
    EXPECT_TRUE(ini.FETCH(kPreviewSection).maximized);
    PreviewSession reopened({.ini = &ini});
    EXPECT_TRUE(reopened.top().isMaximized());
}

TEST(PreviewWindow, TwoPreviewsOnTwoThreadsGoOnIndependently) {
    PreviewSession first({.pageCount = 3});
    PreviewSession second({.pageCount = 2, .zoom = 0});
    ASSERT_NE(first.thread(), second.thread());

    first.press(PREVIEW_LastPage);
    EXPECT_EQ(first.preview().currentPage(), 2);
    EXPECT_EQ(second.preview().zoom().kind, ZoomKind::Tiled);
    EXPECT_EQ(second.preview().currentPage(), 0);

    first.closeWindow();
    EXPECT_EQ(first.printed(), false);
    EXPECT_TRUE(second.open());
    second.chooseZoom(QStringLiteral("100%"));
    second.press(PREVIEW_NextPage);
    EXPECT_EQ(second.preview().currentPage(), 1);
    second.press(PREVIEW_Close);
    EXPECT_TRUE(second.waitForEnd());
    EXPECT_EQ(second.printed(), false);
}

}  // namespace
}  // namespace kv::test
