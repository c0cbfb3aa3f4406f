#include "platform/window/shown_geometry.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace kv::window {
namespace {

// Settles the window as it shows: the show event comes just before Qt maps
// it. Lives until then, as a child of the window, where a placement made
// meanwhile finds it.
class SettleOnShow : public QObject {
public:
    explicit SettleOnShow(QWidget& top) : QObject(&top), top_(top) { top.installEventFilter(this); }

    // Of the window that already waits to show, if any.
    static SettleOnShow& of(QWidget& top) {
        for (QObject* child : top.children())
            if (auto* waiting = dynamic_cast<SettleOnShow*>(child)) return *waiting;
        return *new SettleOnShow(top);
    }

    void placeOuterFrameAt(const QPoint& corner) { corner_ = corner; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (top_.layout()) top_.layout()->activate();
        // A maximised or minimised window is placed by its state.
        const bool placedByState =
            top_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
        if (QWindow* native = top_.windowHandle(); native && corner_ && !placedByState) {
            native->resize(top_.size());
            native->setFramePosition(*corner_);
        }
        // Done: a later placement waits for a later show.
        top_.removeEventFilter(this);
        setParent(nullptr);
        deleteLater();
        return false;
    }

private:
    QWidget& top_;  // the parent
    std::optional<QPoint> corner_;
};

}  // namespace

void settleAsItShows(QWidget& top) { SettleOnShow::of(top); }

void moveOuterFrameTo(QWidget& top, const QPoint& corner) {
    top.move(corner);
    SettleOnShow::of(top).placeOuterFrameAt(corner);
}

}  // namespace kv::window
