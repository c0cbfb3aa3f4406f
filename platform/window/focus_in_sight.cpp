#include "platform/window/focus_in_sight.h"

#include "platform/window/window.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

namespace kv::window {
namespace {

// How far a view that shows [0, view) must scroll to show [start, start +
// length): not at all when it is in sight; else just far enough, its start
// first where it is longer than the view.
int scrollToShow(int start, int length, int view) {
    if (start < 0) return start;
    if (start + length > view) return std::min(start + length - view, start);
    return 0;
}

// The widget that stands for the control holding the focus: the whole of an
// editable drop-down list, not only its line.
QWidget* controlWidgetOf(QWidget* focus) {
    Window* window = windowOf(focus);
    QWidget* control = window ? window->widget(window->focusedControl()) : nullptr;
    return control && (control == focus || control->isAncestorOf(focus)) ? control : focus;
}

class FocusInSight : public QObject {
public:
    explicit FocusInSight(QMdiArea& area) : QObject(&area), area_(area) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // After the focus has settled: a turn of tabs or a new window
            // lays its controls out on the way.
            if (now && area_.viewport()->isAncestorOf(now))
                QMetaObject::invokeMethod(this, [this] { follow(); }, Qt::QueuedConnection);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && waitingForRelease_) {
            waitingForRelease_ = false;
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { follow(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void follow() {
        QWidget* focus = QApplication::focusWidget();
        QWidget* viewport = area_.viewport();
        // An open drop-down list stands where its control was: nothing moves under it.
        if (!focus || !viewport->isAncestorOf(focus) || QApplication::activePopupWidget()) return;
        if (QApplication::mouseButtons() != Qt::NoButton) {
            if (!waitingForRelease_) qApp->installEventFilter(this);
            waitingForRelease_ = true;
            return;
        }
        const QWidget* control = controlWidgetOf(focus);
        const QRect seen(control->mapTo(viewport, QPoint(0, 0)), control->size());
        QScrollBar* across = area_.horizontalScrollBar();
        QScrollBar* down = area_.verticalScrollBar();
        across->setValue(across->value() + scrollToShow(seen.x(), seen.width(), viewport->width()));
        down->setValue(down->value() + scrollToShow(seen.y(), seen.height(), viewport->height()));
    }

    QMdiArea& area_;  // the parent
    bool waitingForRelease_ = false;
};

}  // namespace

void keepFocusInSight(QMdiArea& area) { new FocusInSight(area); }

}  // namespace kv::window
