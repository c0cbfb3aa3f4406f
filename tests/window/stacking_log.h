#pragma once
// The order in which top-level windows came to the front, shown or raised:
// the offscreen platform keeps no stacking of its own, so a test reads which
// window stands over which from this log.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kv::test {

class StackingLog : public QObject {
public:
    StackingLog() { qApp->installEventFilter(this); }
    ~StackingLog() override { qApp->removeEventFilter(this); }
    StackingLog(const StackingLog&) = delete;
    StackingLog& operator=(const StackingLog&) = delete;

    // Both windows show and upper came to the front after lower last did.
    bool above(const QWidget* upper, const QWidget* lower) const {
        if (!upper || !lower || !upper->isVisible() || !lower->isVisible()) return false;
        const auto last = [this](const QWidget* w) { return std::find(log_.rbegin(), log_.rend(), w); };
        return last(upper) < last(lower);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool toFront = event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange;
        if (toFront && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) log_.push_back(watched);
        return false;
    }

private:
    std::vector<const QObject*> log_;  // not owned; latest last
};

}  // namespace kv::test
