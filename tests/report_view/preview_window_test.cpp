// The print preview driven as a user would: paging, zoom, the tiled view,
// maximised or not, its place kept in the INI file, two previews at once,
// and leaving it without printing.
#include "platform/ini/ini_class.h"
#include "platform/report/preview_window.h"
#include "tests/report_view/preview_session.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QScrollBar>
#include <cmath>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using report::PreviewControl;
using namespace report;

TEST(PreviewPaging, TheButtonsAndThePageFieldBringPagesIntoView) {
    PreviewSession session({.pageCount = 4});
    EXPECT_EQ(session.window().propText(0, window::PROP_Text), QStringLiteral("Report Preview"));
    EXPECT_EQ(session.preview().pageCount(), 4);
    EXPECT_EQ(session.preview().currentPage(), 1);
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
        EXPECT_EQ(session.preview().currentPage(), step.page);
        EXPECT_EQ(session.pageField().text(), QString::number(step.page));
    }

    session.typePage(QStringLiteral("3"));
    EXPECT_EQ(session.preview().currentPage(), 3);
    session.press(PREVIEW_LastPage);
    EXPECT_FALSE(session.enabled(PREVIEW_NextPage));
    EXPECT_FALSE(session.enabled(PREVIEW_LastPage));
    EXPECT_TRUE(session.enabled(PREVIEW_PreviousPage));
}

// The sheet's top-left corner is in view, as a page is read.
bool showsTopLeftOfPage(const PreviewSession& session, int page) {
    QGraphicsView* view = session.preview().findChild<QGraphicsView*>();
    const QScrollBar* vertical = view->verticalScrollBar();
    const double pagePixels =  // each page with the grey border around it
        (vertical->maximum() - vertical->minimum() + view->viewport()->height()) / double(session.preview().pageCount());
    return view->horizontalScrollBar()->value() == view->horizontalScrollBar()->minimum() &&
           std::abs(vertical->value() - page * pagePixels) <= 20;
}

TEST(PreviewZoom, OpensOnePageAtItsRealSizeAndTakesPresetsAndTypedZooms) {
    PreviewSession session;
    EXPECT_EQ(session.preview().viewMode(), QPrintPreviewWidget::SinglePageView);
    EXPECT_EQ(session.preview().zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.0);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("100%"));
    EXPECT_TRUE(showsTopLeftOfPage(session, 0));

    session.chooseZoom(QStringLiteral("Page Width"));
    EXPECT_EQ(session.preview().zoomMode(), QPrintPreviewWidget::FitToWidth);
    session.chooseZoom(QStringLiteral("Whole Page"));
    EXPECT_EQ(session.preview().zoomMode(), QPrintPreviewWidget::FitInView);
    EXPECT_EQ(session.preview().viewMode(), QPrintPreviewWidget::SinglePageView);

    session.typeZoom(QStringLiteral("125"));
    EXPECT_EQ(session.preview().zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.25);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("125%"));
    session.press(PREVIEW_NextPage);
    EXPECT_TRUE(showsTopLeftOfPage(session, 1));

    session.typeZoom(QStringLiteral("huge"));
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.25);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("125%"));
}

TEST(PreviewZoom, AllPagesTiledLeavesNothingToPageThrough) {
    PreviewSession session({.pageCount = 5});
    session.chooseZoom(QStringLiteral("All Pages"));
    EXPECT_EQ(session.preview().viewMode(), QPrintPreviewWidget::AllPagesView);
    EXPECT_EQ(session.preview().zoomMode(), QPrintPreviewWidget::FitInView);
    for (PreviewControl paging : {PREVIEW_FirstPage, PREVIEW_PreviousPage, PREVIEW_NextPage, PREVIEW_LastPage})
        EXPECT_FALSE(session.enabled(paging));
    EXPECT_FALSE(session.pageField().isEnabled());

    session.chooseZoom(QStringLiteral("75%"));
    EXPECT_EQ(session.preview().viewMode(), QPrintPreviewWidget::SinglePageView);
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 0.75);
    EXPECT_TRUE(session.enabled(PREVIEW_NextPage));
}

TEST(PreviewZoom, AReportWithoutZoomOpensTiled) {
    PreviewSession session({.pageCount = 6, .zoom = 0});
    EXPECT_EQ(session.preview().viewMode(), QPrintPreviewWidget::AllPagesView);
    EXPECT_EQ(session.preview().zoomMode(), QPrintPreviewWidget::FitInView);
    EXPECT_EQ(session.zoomList().currentText(), QStringLiteral("All Pages"));
}

TEST(PreviewZoom, AZoomTheUserMayNotChangeStaysAsTheReportSetIt) {
    PreviewSession session({.allowUserZoom = false});
    EXPECT_FALSE(session.zoomList().isEnabled());
    session.window().post(window::EVENT_Accepted, PREVIEW_Zoom, 0);
    settle();
    EXPECT_DOUBLE_EQ(session.preview().zoomFactor(), 1.0);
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
    EXPECT_EQ(first.preview().currentPage(), 3);
    EXPECT_EQ(second.preview().viewMode(), QPrintPreviewWidget::AllPagesView);
    EXPECT_EQ(second.preview().currentPage(), 1);

    first.closeWindow();
    EXPECT_EQ(first.printed(), false);
    EXPECT_TRUE(second.open());
    second.chooseZoom(QStringLiteral("100%"));
    second.press(PREVIEW_NextPage);
    EXPECT_EQ(second.preview().currentPage(), 2);
    second.press(PREVIEW_Close);
    EXPECT_TRUE(second.waitForEnd());
    EXPECT_EQ(second.printed(), false);
}

}  // namespace
}  // namespace kv::test
