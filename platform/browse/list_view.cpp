/*
 * Wraps the table view that the window built for a list control. At construction it installs a
 * ListModel, an indenting delegate and a width per column, and puts its own vertical scroll bar in
 * place of the view's. It then filters the view's input: keys, clicks, wheel notches and
 * scroll-bar actions become EVENT_AlertKey posts to the window. Thumb releases and changes in how
 * many lines fit post EVENT_NewSelection. Click details and drag positions are kept until the
 * handler takes them with takeClick and takeDraggedThumb, and show() pushes a Pager's page,
 * highlight and thumb back onto the widgets.
 */
#include "platform/browse/list_view.h"

#include "platform/window/keycodes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>
#include <cmath>

namespace kv::browse {
namespace {

using namespace kv::window;

// The scroll bar's positions from top to bottom.
constexpr int kThumbSteps = 1000;
// Alert slots a window has per control.
constexpr int kAlertSlots = 255;
// Wheel turn of one notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

// Draws a cell's text indented from the edge it is aligned to, its
// background (the highlight) over the whole cell.
class IndentDelegate : public QStyledItemDelegate {
public:
    // Indents are pixel offsets indexed by column, one for each model column.
    IndentDelegate(std::vector<int> indents, QObject* parent)  // pixels, per column
        : QStyledItemDelegate(parent), indents_(std::move(indents)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant fill = index.data(Qt::BackgroundRole);
        // The fill covers the whole option.rect before the text rect is narrowed, so the indent
        // leaves no unhighlighted strip at the cell's edge.
        if (fill.canConvert<QColor>()) painter->fillRect(option.rect, fill.value<QColor>());
        QStyleOptionViewItem indented = option;
        const int indent = indents_[std::size_t(index.column())];
        const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // Right-aligned text is pulled in from the right edge and left-aligned text from the left,
        // while centred text ignores the indent. For example, a 12 px indent on a right-aligned
        // 100 px cell ends the text at pixel 88.
        if (alignment & Qt::AlignRight) indented.rect.adjust(0, 0, -indent, 0);
        else if (alignment & Qt::AlignLeft) indented.rect.adjust(indent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = Qt::NoBrush;  // filled over the whole cell in paint
        // The highlighted line is the list's whole cursor: no cell of it gets
        // a focus frame of its own.
        option->state &= ~QStyle::State_HasFocus;
    }

private:
    std::vector<int> indents_;
};

}  // namespace

ListView::ListView(Window& window, int control, const ListLook& look, std::vector<ShownColumn> columns)
    : window_(window), control_(control), view_(qobject_cast<QTableView*>(window.widget(control))) {
    // A control whose widget is not a QTableView cannot host the list, so this is reported as a
    // layout error.
    if (!view_) throw LayoutError(QStringLiteral("control %1 is no list").arg(control).toStdString());
    std::vector<int> indents;
    // Dialog units become pixels with the window's horizontal scale. For example, an indent of 31
    // units at 1.5 px per unit gives lround(46.5), which is 47 px.
    for (const ShownColumn& shown : columns) indents.push_back(int(std::lround(shown.column.indent * window.dialogUnitX())));
    model_ = new ListModel(std::move(columns), look, view_);
    view_->setModel(model_);
    view_->setItemDelegate(new IndentDelegate(std::move(indents), view_));
    // There is no Qt selection or editing. The highlight is drawn from the model's highlighted
    // line, and every change to it goes through posted events.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    for (int i = 0; i < int(model_->columns().size()); ++i)
        view_->horizontalHeader()->resizeSection(i, int(std::lround(model_->columns()[std::size_t(i)].column.width * window.dialogUnitX())));
    // A line height of 0 keeps the view's default section size.
    if (look.lineHeight > 0) setLineHeight(look.lineHeight);

    // The list places the thumb itself: its own bar stands where the view's
    // would, which stays hidden.
    bar_ = new QScrollBar(Qt::Vertical);
    // The bar's range is a fixed 0 to 1000 whatever the row count. Its value stands for a fraction
    // of the way through the rows and is set in show().
    bar_->setRange(0, kThumbSteps);
    bar_->setPageStep(kThumbSteps / 10);
    // ScrollBarAlwaysOn keeps the scroll-bar area reserved, so the added bar has room while the
    // view's own bar stays hidden.
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->addScrollBarWidget(bar_, Qt::AlignTop);
    view_->verticalScrollBar()->hide();
    // Arrow and page-area clicks become keys. A drag is taken only on release, as a fraction kept
    // for takeDraggedThumb: for example, slider position 250 gives 0.25.
    connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) { scrolled(action); });
    connect(bar_, &QScrollBar::sliderReleased, this, [this] {
        dragged_ = double(bar_->sliderPosition()) / kThumbSteps;
        window_.post(EVENT_NewSelection, control_, 0);
    });

    menu_ = new QMenu(view_);
    // The menu's actions are only created here. Popping it up, at a Click's global position, is
    // left to the caller.
    for (const char* item : {"&Insert", "&Change", "&Delete", "&Print"}) menu_->addAction(QString::fromLatin1(item));

    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
}

ListView::~ListView() {
    // The QPointer is null once the window's widget is gone, and then there are no filters left to
    // remove.
    if (!view_) return;
    view_->removeEventFilter(this);
    view_->viewport()->removeEventFilter(this);
}

void ListView::setLineHeight(int dialogUnits) {
    // At least one pixel, so lines never collapse and visibleLines never divides by zero.
    const int pixels = std::max(1, int(std::lround(dialogUnits * window_.dialogUnitY())));
    QHeaderView* lines = view_->verticalHeader();
    lines->setMinimumSectionSize(pixels);
    lines->setDefaultSectionSize(pixels);
    lines->setSectionResizeMode(QHeaderView::Fixed);
}

int ListView::visibleLines() const {
    // A partly visible line does not count. For example, a 200 px viewport with 18 px lines fits
    // 11 lines.
    return std::max(1, view_->viewport()->height() / std::max(1, view_->verticalHeader()->defaultSectionSize()));
}

void ListView::show(const Pager& pager) {
    model_->show(pager.page(), pager.line());
    // Blocking the bar's signals keeps setValue from triggering actions that would post keys back
    // to the list.
    const QSignalBlocker quiet(bar_);
    bar_->setValue(int(std::lround(pager.thumb() * kThumbSteps)));
    bar_->setEnabled(pager.scrollable());
    // The count is remembered so that a later resize can tell whether the lines that fit now
    // differ from what the pager was sized for.
    shownLines_ = pager.lines();
}

std::optional<ListView::Click> ListView::takeClick(int keycode) {
    // Clicks are taken strictly in arrival order. A key code that does not match the oldest click
    // returns nothing and leaves the queue alone.
    if (clicks_.empty() || clicks_.front().keycode != keycode) return std::nullopt;
    const Click click = clicks_.front();
    clicks_.pop_front();
    return click;
}

// The thumb is handed out once and cleared, so a later EVENT_NewSelection, such as one from a
// resize, does not relocate the same drag.
std::optional<double> ListView::takeDraggedThumb() { return std::exchange(dragged_, std::nullopt); }

bool ListView::isListKey(int keycode) {
    switch (keycode) {
    case UpKey:
    case DownKey:
    case PgUpKey:
    case PgDnKey:
    case HomeKey:
    case EndKey:
    // Ctrl+Home and Ctrl+End are list keys. So are Ctrl+Enter and unmodified digits, which feed
    // the locators.
    case CtrlBit | HomeKey:
    case CtrlBit | EndKey:
    case InsertKey:
    case DeleteKey:
    case EnterKey:
    case CtrlBit | EnterKey:
    case BSKey: return true;
    default: return digitOf(keycode).has_value();
    }
}

bool ListView::eventFilter(QObject* watched, QEvent* event) {
    if (!view_) return false;
    // While its window waits for a window it called, the list is disabled
    // and takes no input: nothing given meanwhile may act once it is back.
    const bool takesInput = view_->isEnabled();
    // Key presses arrive on the view itself, and mouse and wheel events on its viewport. Returning
    // true swallows an event, so the view's own navigation never runs on it.
    if (watched == view_ && event->type() == QEvent::KeyPress)
        return takesInput && keyPressed(static_cast<QKeyEvent*>(event));
    if (watched != view_->viewport()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return takesInput && mousePressed(static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: return takesInput && wheeled(static_cast<QWheelEvent*>(event));
    case QEvent::Resize:
        // A resize asks the thread to repage only after a first show() has set shownLines_ and
        // only when the number of lines that fit has changed.
        if (shownLines_ != 0 && visibleLines() != shownLines_) window_.post(EVENT_NewSelection, control_, 0);
        return false;
    default: return false;
    }
}

bool ListView::keyPressed(QKeyEvent* event) {
    const int code = keyCodeOf(*event);
    // A key alerted by the window is let through, so the window's own handling takes it instead of
    // the list.
    if (!isListKey(code) || alertedByWindow(code)) return false;
    postKey(code);
    return true;
}

bool ListView::mousePressed(QMouseEvent* event) {
    const int code = keyCodeOf(*event);
    // A code of 0 means the press is not one of the list's mouse keys, so the view handles it as
    // usual.
    if (code == 0 || alertedByWindow(code)) return false;
    view_->setFocus(Qt::MouseFocusReason);
    const int line = view_->rowAt(event->position().toPoint().y());
    // The click is queued before its event is posted, so takeClick finds it when the event is
    // handled.
    clicks_.push_back({code, model_->positionAt(line), event->globalPosition().toPoint()});
    postKey(code);
    return true;
}

bool ListView::wheeled(QWheelEvent* event) {
    // Partial turns add up: two 60-unit touchpad steps make one notch. Each notch posts as many
    // keys as the system's wheel-scroll lines, with Up for a positive turn. For example, one notch
    // with 3 lines posts three UpKeys.
    wheelTurned_ += event->angleDelta().y();
    const int notches = wheelTurned_ / kWheelNotch;
    wheelTurned_ -= notches * kWheelNotch;
    for (int i = 0; i < std::abs(notches) * QApplication::wheelScrollLines(); ++i) postKey(notches > 0 ? UpKey : DownKey);
    // The wheel event is swallowed even when no whole notch has built up yet.
    return true;
}

void ListView::scrolled(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: postKey(DownKey); break;
    case QAbstractSlider::SliderSingleStepSub: postKey(UpKey); break;
    case QAbstractSlider::SliderPageStepAdd: postKey(PgDnKey); break;
    case QAbstractSlider::SliderPageStepSub: postKey(PgUpKey); break;
    case QAbstractSlider::SliderToMinimum: postKey(HomeKey); break;
    case QAbstractSlider::SliderToMaximum: postKey(EndKey); break;
    // Slider moves post nothing here, since a drag is taken when the slider is released.
    default: break;
    }
}

// Both the list's own alert slots and the window's (control 0) are checked, slots 1 through 255.
bool ListView::alertedByWindow(int keycode) const {
    for (int slot = 1; slot <= kAlertSlots; ++slot)
        if (window_.propAt(control_, PROP_Alrt, slot) == keycode || window_.propAt(0, PROP_Alrt, slot) == keycode)
            return true;
    return false;
}

void ListView::postKey(int keycode) { window_.post(EVENT_AlertKey, control_, keycode); }

}  // namespace kv::browse
