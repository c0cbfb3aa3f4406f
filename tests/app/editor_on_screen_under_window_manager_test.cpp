// The certificate editor on an office's screen under a real window manager
// (windows_under_window_manager.sh gives the screen's size): the editor is
// taller than the frame's client area there, yet every control the keyboard
// reaches comes wholly into sight, on both pages, Tab and Shift+Tab alike.
#include "tests/app/program_under_window_manager.h"
#include "tests/window/window_test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kv::test {
namespace {

using namespace kv::window;

constexpr qint64 kCertificate = 4567;
constexpr int kChangeButton = 4;  // the register's "Изменить" of the certificates
constexpr int kSheet = 1;         // the editor's two pages
// How long a step may take to bring its control into sight.
constexpr std::chrono::seconds kStepWait{3};

QRect onScreen(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

// The frame as it first opens (most of the screen), or maximised, as the INI file keeps it.
enum class FrameState { AsOpened, Maximised };

class EditorOnScreen : public UnderWindowManager, public ::testing::WithParamInterface<FrameState> {
protected:
    void SetUp() override {
        if (GetParam() == FrameState::Maximised) {
            QFile ini(settingsFile());
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Main]\nMaximize=Yes\n");
        }
        storeCertificate(kCertificate);
    }

    // Opens the register from the menu and the certificate in the editor, as
    // the officer does; the frame's client area, and the editor.
    std::pair<QMdiArea*, Window*> openCertificate(Window& frame) {
        auto* area = qobject_cast<QMdiArea*>(qobject_cast<QMainWindow*>(frame.placementWidget())->centralWidget());
        closeSplash(frame);
        menuItem(frame, QStringLiteral("Подготовка и печать 'Форма №1'"))->trigger();
        Window* browse = nullptr;
        const auto listed = [&] {
            browse = openWindowOf(QStringLiteral("BrowseForma_1"));
            return browse && static_cast<QAbstractItemView*>(browse->widget(2))->model()->rowCount() == 1;
        };
        if (!settleUntil(listed, kWindowManagerWait)) return {area, nullptr};
        static_cast<QAbstractButton*>(browse->widget(kChangeButton))->click();
        Window* editor = nullptr;
        settleUntil([&] { return (editor = openWindowOf(QStringLiteral("UpdateForma_1"))) != nullptr; },
                    kWindowManagerWait);
        return {area, editor};
    }

    // Presses key until the focus comes back to the control it started on;
    // each control reached must come wholly into sight: inside what the
    // frame's client area shows of its windows, on the screen. Returns the
    // controls reached, in order.
    std::vector<int> walk(QMdiArea& area, Window& editor, Qt::Key key) {
        const int start = editor.focusedControl();
        std::vector<int> reached;
        for (int control = 0; control != start && reached.size() < 400;) {
            QWidget* before = QApplication::focusWidget();
            QTest::keyClick(before, key);
            const auto inSight = [&] {
                control = editor.focusedControl();
                QWidget* widget = control ? editor.widget(control) : nullptr;
                const QRect visible = onScreen(area.viewport()) & QGuiApplication::primaryScreen()->geometry();
                return QApplication::focusWidget() != before && widget && visible.contains(onScreen(widget));
            };
            if (!settleUntil(inSight, kStepWait)) {
                const QWidget* widget = control ? editor.widget(control) : QApplication::focusWidget();
                ADD_FAILURE() << "out of sight after " << reached.size() + 1 << " presses: control " << control
                              << " at " << (widget ? onScreen(widget).y() : -1)
                              << " below the screen's top, the area showing " << onScreen(area.viewport()).top()
                              << " to " << onScreen(area.viewport()).bottom();
                return reached;
            }
            reached.push_back(control);
        }
        return reached;
    }

    // The controls of the page in front that Tab reaches: shown, enabled and taking the focus by Tab.
    static std::vector<int> tabStops(const Window& editor) {
        std::vector<int> stops;
        for (int control : editor.controlNumbers()) {
            const QWidget* widget = editor.widget(control);
            if (widget && widget->isVisibleTo(editor.clientWidget()) && widget->isEnabled() &&
                (widget->focusPolicy() & Qt::TabFocus))
                stops.push_back(control);
        }
        return stops;
    }

    void walkThePage(QMdiArea& area, Window& editor, const char* page) {
        std::vector<int> forward = walk(area, editor, Qt::Key_Tab);
        std::vector<int> expected = tabStops(editor);
        std::sort(expected.begin(), expected.end());
        std::vector<int> reached = forward;
        std::sort(reached.begin(), reached.end());
        EXPECT_EQ(reached, expected) << page << ": Tab reaches every control of the page, each once";
        std::vector<int> back = walk(area, editor, Qt::Key_Backtab);
        std::reverse(forward.begin(), forward.end() - 1);
        EXPECT_EQ(back, forward) << page << ": Shift+Tab goes back the same way";
    }
};

TEST_P(EditorOnScreen, EveryControlOfBothPagesComesIntoSightAsTheKeyboardReachesIt) {
    run([this](Window& frame) {
        const auto maximised = [&] {
            return propertyOf(frame.placementWidget(), "_NET_WM_STATE")
                .contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"));
        };
        if (GetParam() == FrameState::Maximised) {
            ASSERT_TRUE(settleUntil(maximised, kWindowManagerWait));
        }
        const auto [area, editor] = openCertificate(frame);
        ASSERT_NE(editor, nullptr) << "the editor opens";
        const QWidget* sub = editor->placementWidget();
        ASSERT_GT(sub->height(), area->viewport()->height()) << "on this screen the whole editor fits: nothing to scroll to";
        EXPECT_EQ(sub->y(), 0) << "taller than the area: at its top";
        EXPECT_GE(sub->x(), 0);
        ASSERT_TRUE(settleUntil([&] { return editor->focusedControl() != 0; }, kWindowManagerWait));

        walkThePage(*area, *editor, "page 1");
        // Back up to the pages' tabs with the wheel, over the editor's margin.
        const QPoint margin(2, area->viewport()->height() / 2);
        for (int turn = 0; turn < 40 && area->verticalScrollBar()->value() > 0; ++turn) {
            wheelUp(editor->clientWidget(), editor->clientWidget()->mapFrom(area->viewport(), margin));
            settle();
        }
        ASSERT_EQ(area->verticalScrollBar()->value(), 0) << "the wheel scrolls the area";
        QTabBar* pages = editor->widget(kSheet)->findChild<QTabBar*>();
        clickAt(pages, pages->tabRect(1).center());
        ASSERT_TRUE(settleUntil([&] { return pages->currentIndex() == 1 && editor->focusedControl() != 0; },
                                kWindowManagerWait));
        walkThePage(*area, *editor, "page 2");
        editor->post(EVENT_CloseWindow, 0, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Frame, EditorOnScreen, ::testing::Values(FrameState::AsOpened, FrameState::Maximised),
                         [](const ::testing::TestParamInfo<FrameState>& info) {
                             return info.param == FrameState::Maximised ? "Maximised" : "AsOpened";
                         });

}  // namespace
}  // namespace kv::test
