/*
 * Builds the preview's toolbar, canvas and status line inside a window's client area, and keeps
 * the toolbar in step with the canvas. Buttons, the page field, the zoom list and the Escape, Home
 * and End keys carry nothing out themselves. Each posts its control number to the window as an
 * accepted event, and the view's public methods (goToPage, setZoom, takeTypedPage, takeTypedZoom)
 * carry a choice out. Page Up and Page Down scroll the canvas directly. refreshPageState runs
 * after each change of page, zoom or permission: it enables the paging controls only outside the
 * tiled view and rewrites the page field and the zoom text.
 */
#include "platform/report/preview_view.h"

#include "platform/report/preview_canvas.h"
#include "platform/window/events.h"
#include "platform/window/window.h"

#include <QAction>
#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace kv::report {
namespace {

// Tells buildToolbar what each toolbar entry becomes.
enum class ItemKind { Button, PageField, ZoomList, Separator };

struct ToolbarItem {
    ItemKind kind;
    // The PREVIEW_ control number that command posts; 0 for a separator.
    int control;
    const char* text;  // a button's text, else the caption before the field
    const char* icon;  // one of Qt's own print-preview pictures; nullptr: text only
};

// The toolbar's entries in order, from left to right.
constexpr ToolbarItem kToolbar[] = {
    {ItemKind::Button, PREVIEW_FirstPage, "First Page", "go-first"},
    {ItemKind::Button, PREVIEW_PreviousPage, "Previous Page", "go-previous"},
    {ItemKind::PageField, PREVIEW_PageNumber, "Page", nullptr},
    {ItemKind::Button, PREVIEW_NextPage, "Next Page", "go-next"},
    {ItemKind::Button, PREVIEW_LastPage, "Last Page", "go-last"},
    {ItemKind::Separator, 0, nullptr, nullptr},
    {ItemKind::ZoomList, PREVIEW_Zoom, "Zoom", nullptr},
    {ItemKind::Separator, 0, nullptr, nullptr},
    {ItemKind::Button, PREVIEW_Print, "Print...", "printer"},
    {ItemKind::Button, PREVIEW_Close, "Close", nullptr},
};

// Qt's print-preview pictures, built into its print support library.
QIcon previewIcon(const char* name) {
    QIcon icon;
    if (!name) return icon;
    // Each picture is added in two sizes, each file under its own size.
    for (int size : {24, 32})
        icon.addFile(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png")
                         .arg(QLatin1String(name))
                         .arg(size),
                     QSize(size, size));
    return icon;
}

// Paging buttons show only their pictures; every other button shows its text beside its picture.
bool isPaging(int control) {
    return control == PREVIEW_FirstPage || control == PREVIEW_PreviousPage || control == PREVIEW_NextPage ||
           control == PREVIEW_LastPage;
}

// Keys by which the zoom list steps to the next or the previous zoom.
bool stepsZooms(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// Learns of each key a widget gets before the widget acts on it; lives as
// long as the widget.
class KeyWatch : public QObject {
public:
    // The widget owns the watch as its QObject child.
    KeyWatch(QWidget& widget, std::function<void(int key)> pressed) : QObject(&widget), pressed_(std::move(pressed)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) pressed_(static_cast<QKeyEvent*>(event)->key());
        // Returning false passes every key on, so the widget still handles it after pressed_ has
        // run.
        return false;
    }

private:
    std::function<void(int key)> pressed_;
};

QLabel* captionOf(const ToolbarItem& item, QWidget* parent) {
    // A space on each side keeps the caption off its neighbours.
    return new QLabel(QStringLiteral(" %1 ").arg(QLatin1String(item.text)), parent);
}

}  // namespace

PreviewView::PreviewView(window::Window& window, const PageSource& source) : window_(window), source_(source) {
    QWidget* client = window.clientWidget();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new QToolBar(client);
    // The canvas keeps the source by reference, so the source must outlive this view.
    canvas_ = new PreviewCanvas(source, client);
    auto* statusBar = new QStatusBar(client);
    status_ = new QLabel(statusBar);
    statusBar->addWidget(status_, 1);
    layout->addWidget(toolbar_);
    // A stretch of 1 gives the canvas all the height that the toolbar and the status bar leave.
    layout->addWidget(canvas_, 1);
    layout->addWidget(statusBar);
    // This must run before refreshPageState, which reads pageField_ and zoomList_.
    buildToolbar();
    addKeys();
    canvas_->setFocus();
    // Scrolling brings another page into view; a field the user types in keeps its text.
    canvas_->setPageInViewChanged([this] { refreshPageState(false); });
    canvas_->setZoomWheeled([this](int notches) { zoomByWheel(notches); });
    // Starts the toolbar in step with the first page and the zoom in force.
    refreshPageState(true);
}

PreviewView::~PreviewView() {
    // The canvas refers to the pages and the toolbar and the keys to this
    // view: they go now, before the window's widgets are deleted later.
    for (QShortcut* key : keys_) delete key;
    // Deleting the toolbar also deletes the captions, the page field and the zoom list, which are
    // its children, and drops the connections that use it as context.
    delete canvas_.data();
    delete toolbar_.data();
}

void PreviewView::buildToolbar() {
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolbarItem& item : kToolbar) {
        switch (item.kind) {
        case ItemKind::Separator: toolbar_->addSeparator(); break;
        case ItemKind::Button: {
            // The action's data carries its control; refreshPageState reads it back to enable the
            // action.
            QAction* action = toolbar_->addAction(previewIcon(item.icon), QLatin1String(item.text));
            action->setToolTip(QLatin1String(item.text));
            action->setData(item.control);
            if (item.control == PREVIEW_Print) action->setShortcut(QKeySequence::Print);
            // The toolbar's own widget for the action is restyled only when it is a tool button.
            if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action)))
                button->setToolButtonStyle(isPaging(item.control) ? Qt::ToolButtonIconOnly
                                                                  : Qt::ToolButtonTextBesideIcon);
            // With toolbar_ as context, the connection goes when the toolbar goes.
            QObject::connect(action, &QAction::triggered, toolbar_, [this, control = item.control] { command(control); });
            break;
        }
        case ItemKind::PageField: {
            toolbar_->addWidget(captionOf(item, toolbar_));
            pageField_ = new QLineEdit(toolbar_);
            pageField_->setAlignment(Qt::AlignRight);
            // Only 1 to the page count can be typed; an empty report still allows 1, so the range
            // is never empty.
            pageField_->setValidator(new QIntValidator(1, std::max(1, source_.pageCount), pageField_));
            // Room for five digits plus 8 pixels of margin.
            pageField_->setFixedWidth(pageField_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
            pageField_->setToolTip(QStringLiteral("Current Page"));
            toolbar_->addWidget(pageField_);
            // The total is written once, since the page count of the source stays fixed here.
            pageTotal_ = new QLabel(QStringLiteral(" of %1 ").arg(source_.pageCount), toolbar_);
            toolbar_->addWidget(pageTotal_);
            // Leaving the field or pressing Return posts the page field's control, whose number
            // takeTypedPage then reads.
            QObject::connect(pageField_, &QLineEdit::editingFinished, toolbar_,
                             [this, control = item.control] { command(control); });
            // Return also gives the focus back to the canvas.
            QObject::connect(pageField_, &QLineEdit::returnPressed, toolbar_, [this] { backToPages(); });
            break;
        }
        case ItemKind::ZoomList: {
            toolbar_->addWidget(captionOf(item, toolbar_));
            zoomList_ = new QComboBox(toolbar_);
            zoomList_->setEditable(true);
            // A zoom is taken as typed: completed from the presets, "10"
            // would become "100%" as it is typed.
            zoomList_->setCompleter(nullptr);
            zoomList_->setInsertPolicy(QComboBox::NoInsert);
            // The list starts with the presets, written as zoomText writes them.
            for (const PreviewZoom& preset : zoomPresets()) zoomList_->addItem(zoomText(preset));
            zoomList_->setMinimumContentsLength(10);
            zoomList_->setToolTip(QStringLiteral("Zoom"));
            toolbar_->addWidget(zoomList_);
            // activated comes both from a pick and from an arrow-key step. Only a pick sends the
            // focus back to the pages, so the keys can go on stepping through the zooms.
            QObject::connect(zoomList_, &QComboBox::activated, toolbar_, [this, control = item.control] {
                command(control);
                if (!steppingZooms_) backToPages();
            });
            // A typed zoom is posted when editing finishes, and takeTypedZoom then parses it.
            QObject::connect(zoomList_->lineEdit(), &QLineEdit::editingFinished, toolbar_,
                             [this, control = item.control] { command(control); });
            QObject::connect(zoomList_->lineEdit(), &QLineEdit::returnPressed, toolbar_, [this] { backToPages(); });
            watchZoomSteps();
            break;
        }
        }
    }
}

void PreviewView::addKeys() {
    QWidget* client = window_.clientWidget();
    // Each key is a shortcut for the whole window, kept in keys_ so that setBusy can disable it
    // and the destructor can delete it.
    const auto add = [&](Qt::Key key, std::function<void()> act) {
        auto* shortcut = new QShortcut(QKeySequence(key), client);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, client, std::move(act));
        keys_.push_back(shortcut);
    };
    add(Qt::Key_Escape, [this] { command(PREVIEW_Close); });
    add(Qt::Key_Home, [this] { command(PREVIEW_FirstPage); });
    add(Qt::Key_End, [this] { command(PREVIEW_LastPage); });
    // Paging by the window's height goes straight to the canvas rather than being posted.
    add(Qt::Key_PageUp, [this] { canvas_->pageUp(); });
    add(Qt::Key_PageDown, [this] { canvas_->pageDown(); });
}

// Every control reaches the window as an accepted event that carries the control number, with 0 as
// its last argument.
void PreviewView::command(int control) { window_.post(window::EVENT_Accepted, control, 0); }

void PreviewView::watchZoomSteps() {
    new KeyWatch(*zoomList_, [this](int key) {
        if (!stepsZooms(key)) return;
        // The list chooses the zoom while it handles the key; once it is done,
        // a choice is the user's own again.
        steppingZooms_ = true;
        // Queued, the reset runs only after the list has handled the key and emitted activated, so
        // that handler still sees steppingZooms_ set.
        QMetaObject::invokeMethod(zoomList_, [this] { steppingZooms_ = false; }, Qt::QueuedConnection);
    });
}

// Returns the focus to the canvas, so the canvas takes the keys and the wheel again.
void PreviewView::backToPages() {
    // Once the field or the list has finished with the key that chose.
    QMetaObject::invokeMethod(canvas_, [this] { canvas_->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void PreviewView::zoomByWheel(int notches) {
    // The wheel does nothing while zooming is not allowed, while the view is busy, or when there
    // are no pages. Otherwise the step starts from the canvas's actual scale, so a fitted zoom
    // steps from the size it shows.
    if (!zoomAllowed_ || busy_ || pageCount() == 0) return;
    // zoomInPlace keeps the spot at the window's top where it is, where setZoom would jump to the
    // page's top.
    canvas_->zoomInPlace(zoomByNotches(canvas_->zoomFactor(), notches));
    refreshPageState(true);
}

int PreviewView::pageCount() const { return source_.pageCount; }

int PreviewView::currentPage() const { return canvas_->currentPage(); }

void PreviewView::goToPage(int page) {
    canvas_->goToPage(page);
    refreshPageState(true);
}

std::optional<int> PreviewView::takeTypedPage() {
    bool number = false;
    // The field is put back to the page in view whatever was typed. Text that is not a number
    // gives nullopt; otherwise "3" gives page 2, not clamped here.
    const int typed = pageField_->text().trimmed().toInt(&number);
    refreshPageState(true);
    if (!number) return std::nullopt;
    return typed - 1;
}

PreviewZoom PreviewView::zoom() const { return canvas_->zoom(); }

void PreviewView::setZoom(const PreviewZoom& zoom) {
    canvas_->setZoom(zoom);
    refreshPageState(true);
}

std::optional<PreviewZoom> PreviewView::takeTypedZoom() {
    // After parsing, the list shows the zoom in force again until a new zoom is set.
    const std::optional<PreviewZoom> typed = parseZoom(zoomList_->currentText());
    refreshPageState(true);
    return typed;
}

void PreviewView::allowZoomChange(bool allowed) {
    zoomAllowed_ = allowed;
    refreshPageState(true);
}

void PreviewView::setBusy(const QString& status) {
    // An empty status means the view is not busy, and it brings the toolbar and every key back.
    busy_ = !status.isEmpty();
    status_->setText(status);
    toolbar_->setEnabled(!busy_);
    for (QShortcut* key : keys_) key->setEnabled(!busy_);
}

void PreviewView::refreshPageState(bool rewriteFields) {
    const int count = pageCount();
    const int current = currentPage();
    // The page buttons and the page field work only when there are pages and one page is shown at
    // a time; the tiled view disables them.
    const bool paging = count > 0 && zoom().kind != ZoomKind::Tiled;
    for (QAction* action : toolbar_->actions()) {
        switch (action->data().toInt()) {
        case PREVIEW_FirstPage:
        case PREVIEW_PreviousPage: action->setEnabled(paging && current > 0); break;
        case PREVIEW_NextPage:
        case PREVIEW_LastPage: action->setEnabled(paging && current < count - 1); break;
        case PREVIEW_Print: action->setEnabled(count > 0); break;
        default: break;
        }
    }
    pageField_->setEnabled(paging);
    zoomList_->setEnabled(zoomAllowed_ && count > 0);
    // Unless told to rewrite, a field that has the focus keeps what is being typed in it;
    // scrolling calls this with false.
    if (rewriteFields || !pageField_->hasFocus())
        pageField_->setText(count > 0 ? QString::number(current + 1) : QString());
    if (rewriteFields || !zoomList_->lineEdit()->hasFocus()) zoomList_->setEditText(zoomText(zoom()));
}

}  // namespace kv::report
