#pragma once
// The widgets of one list control: the table view its window built for it,
// the model of its page, the scroll bar the list moves itself, its
// right-click menu, and the user's input on them turned into events of the
// list for the logical thread that owns the window.
//
// Input becomes EVENT_AlertKey on the list with a key code: the keys the
// list acts on (unless the window alerted them for itself), a click, double
// click or right click on a line (MouseLeft, MouseLeft2, MouseRight, with
// the line's record kept for the event), the wheel and the scroll bar's
// arrows and page areas (as Up, Down, PgUp, PgDn, Home, End). A thumb
// dragged and let go, and a change of the lines that fit, become
// EVENT_NewSelection on the list.
#include "platform/browse/list_model.h"
#include "platform/browse/pager.h"
#include "platform/window/window.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTableView>
#include <deque>
#include <optional>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class QScrollBar;
class QWheelEvent;

namespace kv::browse {

class ListView : public QObject {
public:
    // The model, scroll bar and menu it makes belong to the view's widget
    // tree. window must outlive this.
    ListView(window::Window& window, int control, const ListLook& look, std::vector<ShownColumn> columns);
    ~ListView() override;
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    // Whole lines that fit in the view, at least 1.
    int visibleLines() const;
    // Shows the pager's page, highlight and thumb.
    void show(const Pager& pager);
    // Line height in dialog units.
    void setLineHeight(int dialogUnits);

    // A press on a line as its event stands for it.
    struct Click {
        int keycode = 0;
        store::Position position = 0;  // the record on the line; 0: below the last line
        QPoint global;                 // screen position, for the menu
    };
    // The click that an EVENT_AlertKey with this key code stands for.
    std::optional<Click> takeClick(int keycode);
    // Where a dragged thumb was let go (0..1), once.
    std::optional<double> takeDraggedThumb();

    // Keys the list acts on, taken before the view sees them.
    static bool isListKey(int keycode);

    QTableView* view() const { return view_; }
    QScrollBar* scrollBar() const { return bar_; }
    ListModel* model() const { return model_; }
    // "&Insert", "&Change", "&Delete", "&Print", in this order.
    QMenu* menu() const { return menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event);
    bool mousePressed(QMouseEvent* event);
    bool wheeled(QWheelEvent* event);
    void scrolled(int action);
    bool alertedByWindow(int keycode) const;
    void postKey(int keycode);

    window::Window& window_;
    int control_;
    QPointer<QTableView> view_;  // the window's widget
    ListModel* model_;           // owned by the view
    QScrollBar* bar_;            // owned by the view
    QMenu* menu_;                // owned by the view
    std::deque<Click> clicks_;
    std::optional<double> dragged_;
    int wheelTurned_ = 0;  // eighths of a degree not yet taken as a notch
    int shownLines_ = 0;
};

}  // namespace kv::browse
