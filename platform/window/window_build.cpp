// Building a window's widgets from its layout.
#include "platform/text/packed_decimal.h"
#include "platform/window/drop_list.h"
#include "platform/window/focus_in_sight.h"
#include "platform/window/frame_host.h"
#include "platform/window/icon_button.h"
#include "platform/window/picture_entry.h"
#include "platform/window/window_impl.h"
#include "platform/window/window_input.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::window {
namespace {

// Throws LayoutError naming the layout's procedure, the control's number and the fault, so a bad
// layout stops the build at the first offending control. Being [[noreturn]], callers may go on as
// if the checked condition held.
[[noreturn]] void fail(const WindowLayout& layout, const ControlLayout& c, const QString& what) {
    throw LayoutError(QStringLiteral("Layout %1, control %2: %3")
                          .arg(layout.procedure).arg(c.number).arg(what).toStdString());
}

// An empty name gives a null QIcon, so a control without an icon shows none; any other name is
// looked up as the resource ":/icons/<name>.svg".
QIcon iconNamed(const QString& name) {
    if (name.isEmpty()) return QIcon();
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(name));
}

// An ellipse outlined in the text colour and filled with the background.
class EllipseWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rectangle is shrunk by one pixel on the right and bottom so the antialiased outline
    // stays inside the widget instead of being clipped at its far edges.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
    }
};

// A sheet: a row of tabs over a framed body. The tabs' controls sit on the
// window beside the sheet and show while their tab is current.
class SheetWidget : public QWidget {
public:
    // The tab bar takes no keyboard focus and draws no base line of its own; the raised body frame
    // supplies the line under the tabs.
    explicit SheetWidget(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)), body_(new QFrame(this)) {
        bar_->setFocusPolicy(Qt::NoFocus);
        bar_->setDrawBase(false);
        body_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    }
    QTabBar* bar() const { return bar_; }

protected:
    // The body starts one pixel above the bar's bottom so the tabs sit on the frame's top edge.
    // For example, a 100-pixel-high sheet with a 24-pixel bar puts the bar at 0..24 and the body
    // at y 23 with height 77.
    void resizeEvent(QResizeEvent*) override {
        const int barHeight = bar_->sizeHint().height();
        bar_->setGeometry(0, 0, width(), barHeight);
        body_->setGeometry(0, barHeight - 1, width(), height() - barHeight + 1);
    }

private:
    QTabBar* bar_;
    QFrame* body_;
};

// Decimal alignment is shown as right alignment. Every case is centred vertically, and any
// alignment not listed falls back to left.
Qt::Alignment alignmentOf(Alignment a) {
    switch (a) {
    case Alignment::Right:
    case Alignment::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Used when a bound control's layout gives no picture: text of width w gets "s<w>", a decimal gets
// "n" with the digit count that packedDigits derives from its width, and a date gets "d6.b".
QString defaultPicture(const text::ValueRef& value) {
    switch (value.kind) {
    case text::ValueKind::Text: return QStringLiteral("s%1").arg(value.width);
    case text::ValueKind::Decimal: return QStringLiteral("n%1").arg(text::packedDigits(value.width));
    case text::ValueKind::Date: return QStringLiteral("d6.b");
    }
    return QString();
}

// An icon takes precedence and is rendered at the label's size; otherwise the control's text names
// a picture resource; with neither, the pixmap is null.
QPixmap imageOf(const ControlLayout& c, const QSize& size) {
    if (!c.icon.isEmpty()) return iconNamed(c.icon).pixmap(size);
    if (!c.text.isEmpty()) return QPixmap(QStringLiteral(":/pictures/%1").arg(c.text));
    return QPixmap();
}

// The client area of a window: its designed size is what it asks for.
class ClientArea : public QFrame {
public:
    // The client is resized to its designed pixel size at once, and sizeHint reports that same
    // size, so adjustSize on an MDI sub-window wraps its frame around the designed area.
    explicit ClientArea(const QSize& designed) : designed_(designed) { resize(designed); }
    QSize sizeHint() const override { return designed_; }

private:
    QSize designed_;  // pixels
};

// Works only during Impl::build: it holds references to the window's state and to the caller's
// binder, neither of which it owns.
class Builder {
public:
    Builder(Window::Impl& w, const Binder& binder) : w_(w), binder_(binder) {}

    // The top widget is made first because every control is parented to w_.client. Layout entries
    // numbered 0 are menu separators and get no state. Each state is stored, and indexOf updated,
    // before make runs on the stored copy, so the widget is recorded in the window's own state.
    // Widget-to-number mapping and looks are applied only once all controls exist; menus and
    // toolbars keep their own look, and controls without a widget (tabs, items, the menu bar) are
    // skipped.
    void run() {
        makeTop();
        for (const ControlLayout& c : w_.layout.controls) {
            if (c.number == 0) {
                addSeparator(c);
                continue;
            }
            ControlState state;
            state.layout = &c;
            state.number = c.number;
            state.type = c.type;
            state.hidden = c.hidden;
            state.disabled = c.disabled;
            state.readOnly = c.readOnly;
            state.required = c.required;
            state.color = c.background;
            state.fontColor = c.color;
            state.baseFont = fontOf(c.font, w_.font);
            state.fontStyle = fontStyleOf(state.baseFont);
            bind(state, c);
            w_.indexOf.insert(c.number, int(w_.controls.size()));
            w_.controls.push_back(std::move(state));
            make(w_.controls.back());
        }
        for (ControlState& c : w_.controls) {
            if (!c.widget) continue;
            w_.controlOfWidget.insert(c.widget, c.number);
            if (c.type != TYPE_Menu && c.type != TYPE_Toolbar) w_.applyLook(c);
        }
        w_.refreshVisibility();
        w_.refreshEnabled();
    }

private:
    // The window font comes from the layout, else the application font. Dialog units derive from
    // that font, so the designed size in dialog units becomes pixels. A frame becomes a
    // QMainWindow whose MDI area is the client. A child window goes into the frame's MDI area when
    // one exists; otherwise, like every other kind, it becomes a top-level window of its own.
    void makeTop() {
        const WindowLayout& l = w_.layout;
        w_.font = fontOf(l.font, QApplication::font());
        w_.units = DialogUnits::of(w_.font);
        const QSize size(w_.units.toX(l.width), w_.units.toY(l.height));
        // A window whose layout names no icon shows the program's own.
        QIcon icon = l.icon.isEmpty() ? QApplication::windowIcon() : iconNamed(l.icon);

        if (l.kind == WindowKind::Frame) {
            auto* main = new QMainWindow;
            auto* area = new QMdiArea(main);
            // A child window larger than the frame (the certificate editor's
            // whole blank) can be scrolled into view: by the scroll bars, by
            // the wheel turned over it anywhere but over a list, and as the
            // keyboard's focus moves.
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            keepFocusInSight(*area);
            main->setCentralWidget(area);
            main->setFont(w_.font);
            main->setWindowTitle(l.caption);
            main->setWindowIcon(icon);
            main->resize(size);
            // QMainWindow::statusBar() creates the bar when none exists, so the call alone adds
            // it.
            if (l.statusBar) main->statusBar();
            w_.mainWindow = main;
            w_.mdiArea = area;
            w_.top = main;
            w_.client = area;
            return;
        }
        auto* client = new ClientArea(size);
        client->setFont(w_.font);
        if (l.thinBorder) client->setFrameStyle(QFrame::Box | QFrame::Plain);
        // A palette colour alone does not paint a non-top-level widget; autoFillBackground makes
        // the client fill with it.
        if (l.background != COLOR_NONE) {
            QPalette palette = client->palette();
            palette.setColor(QPalette::Window, qColorOf(l.background));
            client->setPalette(palette);
            client->setAutoFillBackground(true);
        }
        client->setWindowTitle(l.caption);
        client->setWindowIcon(icon);
        w_.client = client;
        // When the frame host has no MDI area, a child layout falls through to the
        // window-of-its-own path below.
        QMdiArea* area = l.kind == WindowKind::MdiChild ? frame_host::mdiArea() : nullptr;
        if (area) {
            auto* sub = new QMdiSubWindow;
            sub->setWidget(client);
            area->addSubWindow(sub);
            // The sub-window stays hidden until OPEN shows it. addSubWindow turns on
            // delete-on-close, so it is switched off afterwards; closing the sub-window then does
            // not delete widgets the Window still refers to.
            sub->hide();
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint;
            if (l.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (l.minBox) flags |= Qt::WindowMinimizeButtonHint;
            if (l.maxBox) flags |= Qt::WindowMaximizeButtonHint;
            sub->setWindowFlags(flags);
            sub->setWindowIcon(icon);
            // Sizes the sub-window around the client's designed size plus its frame; a window that
            // is not resizable is then fixed at exactly that size.
            sub->adjustSize();
            if (!l.resizable) sub->setFixedSize(sub->size());
            w_.top = sub;
            return;
        }
        // Without a title bar the window is frameless. With one, CustomizeWindowHint limits the
        // title bar to the buttons the layout asks for.
        Qt::WindowFlags flags = Qt::Window;
        if (!l.titleBar) {
            flags |= Qt::FramelessWindowHint;
        } else {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (l.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (l.minBox) flags |= Qt::WindowMinimizeButtonHint;
            if (l.maxBox) flags |= Qt::WindowMaximizeButtonHint;
        }
        client->setWindowFlags(flags);
        if (!l.resizable) client->setFixedSize(size);
        w_.top = client;
    }

    // A control with no "use" stays unbound. Otherwise the binder must supply a variable, and a
    // missing binder or a nullopt answer throws. The picture, given or defaulted, must parse and
    // suit the variable's kind, else the build throws; a decimal with no picture thus gets "n"
    // plus its digit count.
    void bind(ControlState& state, const ControlLayout& c) {
        if (c.use.isEmpty()) return;
        std::optional<text::ValueRef> value = binder_ ? binder_(c.use) : std::nullopt;
        if (!value) fail(w_.layout, c, QStringLiteral("nothing is bound to \"%1\"").arg(c.use));
        const QString pictureText = c.picture.isEmpty() ? defaultPicture(*value) : c.picture;
        std::optional<text::Picture> picture = text::parsePicture(pictureText);
        if (!picture || !text::suits(*picture, value->kind))
            fail(w_.layout, c, QStringLiteral("picture \"%1\" does not suit \"%2\"").arg(pictureText, c.use));
        state.value = value;
        state.picture = picture;
    }

    // Width and height are taken as the difference between converted far and near edges rather
    // than converting the size alone, so controls designed edge to edge still meet after rounding.
    // A missing width or height uses the widget's size hint. The control must have a position.
    QRect placeOf(const ControlLayout& c, QWidget* widget) const {
        const DialogRect& at = *c.at;
        QSize hint = widget->sizeHint();
        const int x = w_.units.toX(at.x), y = w_.units.toY(at.y);
        const int width = at.width ? w_.units.toX(at.x + *at.width) - x : hint.width();
        const int height = at.height ? w_.units.toY(at.y + *at.height) - y : hint.height();
        return QRect(x, y, width, height);
    }

    // The font is set before placing because the size hint used for unsized controls depends on
    // it.
    void place(ControlState& state, QWidget* widget) {
        widget->setFont(state.baseFont);
        widget->setGeometry(placeOf(*state.layout, widget));
        if (!state.layout->tip.isEmpty()) widget->setToolTip(state.layout->tip);
        state.widget = widget;
    }

    // Every widget is parented to the client area. A sheet connects its tab changes to the input
    // handler under the sheet's number.
    void make(ControlState& state) {
        const ControlLayout& c = *state.layout;
        QWidget* parent = w_.client;
        switch (c.type) {
        case TYPE_String:
        case TYPE_Prompt: {
            // Plain text keeps a caption from being read as rich-text markup.
            auto* label = new QLabel(c.text, parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(alignmentOf(c.alignment));
            place(state, label);
            break;
        }
        case TYPE_Image: {
            auto* label = new QLabel(parent);
            label->setScaledContents(true);
            // The label is placed first so its size is known when the image is rendered for it.
            place(state, label);
            label->setPixmap(imageOf(c, label->size()));
            break;
        }
        case TYPE_Panel:
        case TYPE_Box: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(c.type == TYPE_Panel ? QFrame::Panel | QFrame::Sunken : QFrame::Box | QFrame::Plain);
            place(state, frame);
            break;
        }
        case TYPE_Ellipse: place(state, new EllipseWidget(parent)); break;
        case TYPE_Group: place(state, new QGroupBox(c.text, parent)); break;
        case TYPE_Sheet: {
            auto* sheet = new SheetWidget(parent);
            place(state, sheet);
            QObject::connect(sheet->bar(), &QTabBar::currentChanged, w_.input.get(),
                             [input = w_.input.get(), number = c.number] { input->sheetChanged(number); });
            break;
        }
        case TYPE_Tab: {
            // Tabs have no widget of their own: they only add a tab to a sheet that appears
            // earlier in the layout. The type check is what makes the static_cast valid.
            ControlState* sheet = w_.find(c.parent);
            if (!sheet || sheet->type != TYPE_Sheet) fail(w_.layout, c, QStringLiteral("a tab must belong to a sheet"));
            QTabBar* bar = static_cast<SheetWidget*>(sheet->widget.data())->bar();
            // Adding the first tab makes it current and would emit currentChanged; blocking
            // signals keeps sheetChanged from firing during the build.
            const QSignalBlocker quiet(bar);
            state.tabIndex = bar->addTab(c.text);
            break;
        }
        // A transparent entry is drawn without its thin frame.
        case TYPE_Entry: {
            auto* entry = new PictureEntry(parent);
            setUpEntry(state, entry);
            entry->setThinFrame(!c.transparent);
            place(state, entry);
            break;
        }
        case TYPE_Button: makeButton(state, parent); break;
        case TYPE_List: {
            auto* list = new QTableView(parent);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->verticalHeader()->hide();
            place(state, list);
            break;
        }
        case TYPE_DropList:
        case TYPE_DropCombo: {
            auto* combo = new DropList(parent);
            // An editable combo gets a PictureEntry as its line edit, set up like a plain entry.
            // NoInsert keeps typed text from being added to the list.
            if (c.type == TYPE_DropCombo) {
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
                auto* entry = new PictureEntry(combo);
                combo->setLineEdit(entry);
                // What is typed is kept as typed: the list completes it only
                // where the letters match, case included, never turning
                // "выдано" into "Выдано" as the entry is left.
                combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
                setUpEntry(state, entry);
            }
            // Items come from the layout's "from" text, split at '|'. Starting at index -1 leaves
            // nothing chosen, and activated reports only choices the user makes.
            if (!c.from.isEmpty()) combo->addItems(c.from.split(QLatin1Char('|')));
            if (c.drop > 0) combo->setMaxVisibleItems(c.drop);
            combo->setCurrentIndex(-1);
            place(state, combo);
            QObject::connect(combo, &QComboBox::activated, w_.input.get(),
                             [input = w_.input.get(), number = c.number] { input->choiceMade(number); });
            break;
        }
        case TYPE_Progress: {
            auto* bar = new QProgressBar(parent);
            bar->setRange(0, 100);
            bar->setValue(0);
            bar->setTextVisible(false);  // a window shows its percentage in a text of its own
            place(state, bar);
            break;
        }
        // A menu bar gets no state widget; it only checks that the window is a frame.
        case TYPE_Menubar: requireFrame(c); break;
        case TYPE_Menu: makeMenu(state); break;
        case TYPE_Item: makeItem(state); break;
        case TYPE_Toolbar: makeToolbar(state); break;
        default: fail(w_.layout, c, QStringLiteral("this kind of control cannot be built"));
        }
    }

    // Capacity follows the picture's places. A decimal variable also limits the digits typed to
    // what its packed width holds. A skipped entry takes focus only by click, so Tab passes over
    // it. An immediate entry reports every change to the input handler.
    void setUpEntry(ControlState& state, PictureEntry* entry) {
        const ControlLayout& c = *state.layout;
        if (state.picture) entry->setCapacity(state.picture->places);
        if (state.value && state.value->kind == text::ValueKind::Decimal)
            entry->setDigitLimit(text::packedDigits(state.value->width));
        entry->setAlignment(alignmentOf(c.alignment));
        entry->setReadOnly(c.readOnly);
        if (c.skip) entry->setFocusPolicy(Qt::ClickFocus);
        if (c.immediate)
            entry->setChangeReporter([input = w_.input.get(), number = c.number] { input->entryChanged(number); });
    }

    // A button whose parent is a toolbar becomes a tool button. Its size comes from the layout in
    // dialog units, 14 by 14 when not given, with an icon 4 pixels smaller each way. It is
    // registered with the frame host and bypasses place, so it gets no layout font or geometry.
    // Other buttons are placed on the client; with auto-default off, only the layout's default
    // button is a default. Both kinds report clicks as buttonPressed.
    void makeButton(ControlState& state, QWidget* parent) {
        const ControlLayout& c = *state.layout;
        QAbstractButton* button = nullptr;
        if (c.parent != 0 && w_.find(c.parent) && w_.find(c.parent)->type == TYPE_Toolbar) {
            auto* tool = new QToolButton;
            tool->setIcon(iconNamed(c.icon));
            tool->setAutoRaise(true);
            tool->setToolTip(c.tip);
            const QSize size(w_.units.toX(c.at->width.value_or(14)), w_.units.toY(c.at->height.value_or(14)));
            tool->setFixedSize(size);
            tool->setIconSize(size - QSize(4, 4));
            static_cast<QToolBar*>(w_.find(c.parent)->widget.data())->addWidget(tool);
            frame_host::addToolbarButton(c.number, tool);
            state.widget = tool;
            button = tool;
        } else {
            auto* push = new IconButton(c.text, iconNamed(c.icon), parent);
            push->setDefault(c.isDefault);
            push->setAutoDefault(false);
            place(state, push);
            button = push;
        }
        QObject::connect(button, &QAbstractButton::clicked, w_.input.get(),
                         [input = w_.input.get(), number = c.number] { input->buttonPressed(number); });
    }

    void requireFrame(const ControlLayout& c) {
        if (!w_.mainWindow) fail(w_.layout, c, QStringLiteral("menus and toolbars belong to a frame"));
    }

    // Items and separators must name an earlier menu as their parent, else the build throws.
    QMenu* menuOf(const ControlLayout& c) {
        ControlState* parent = w_.find(c.parent);
        if (!parent || parent->type != TYPE_Menu) fail(w_.layout, c, QStringLiteral("an item must belong to a menu"));
        return static_cast<QMenu*>(parent->widget.data());
    }

    // The menu bar takes the font of the menu bar control when the menu's parent is one, and the
    // menu copies the bar's font. The menu is kept both as widget and as action.
    void makeMenu(ControlState& state) {
        const ControlLayout& c = *state.layout;
        requireFrame(c);
        QMenuBar* bar = w_.mainWindow->menuBar();
        if (ControlState* menubar = w_.find(c.parent); menubar && menubar->type == TYPE_Menubar)
            bar->setFont(menubar->baseFont);
        // A menu bar would show a menu's icon in place of its text: the bar's menus show text only.
        QMenu* menu = bar->addMenu(c.text);
        menu->setFont(bar->font());
        menu->menuAction()->setStatusTip(c.message);
        state.widget = menu;
        state.action = menu->menuAction();
    }

    // An item has only an action and no widget; triggering it is reported exactly like a button
    // press.
    void makeItem(ControlState& state) {
        const ControlLayout& c = *state.layout;
        QMenu* menu = menuOf(c);
        QAction* action = menu->addAction(iconNamed(c.icon), c.text);
        action->setStatusTip(c.message);
        state.action = action;
        QObject::connect(action, &QAction::triggered, w_.input.get(),
                         [input = w_.input.get(), number = c.number] { input->buttonPressed(number); });
    }

    void addSeparator(const ControlLayout& c) { menuOf(c)->addSeparator(); }

    // A toolbar is fixed in the top area. Preventing its context menu keeps the main window's
    // toolbar menu, which could hide it, from appearing. Zero spacing puts its buttons side by
    // side.
    void makeToolbar(ControlState& state) {
        const ControlLayout& c = *state.layout;
        requireFrame(c);
        auto* toolbar = new QToolBar(w_.mainWindow);
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
        toolbar->setFont(state.baseFont);
        toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
        toolbar->layout()->setSpacing(0);
        w_.mainWindow->addToolBar(Qt::TopToolBarArea, toolbar);
        state.widget = toolbar;
    }

    Window::Impl& w_;
    const Binder& binder_;
};

}  // namespace

// The input handler must exist before the build, since widgets connect their signals to it. It
// starts watching only after every widget has been made.
void Window::Impl::build(const Binder& binder) {
    input = std::make_unique<WindowInput>(*this);
    Builder(*this, binder).run();
    input->watch();
}

}  // namespace kv::window
