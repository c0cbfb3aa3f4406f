#include "platform/window/owned_window.h"

#include "platform/window/frame_host.h"
#include "platform/window/shown_geometry.h"
#include "platform/window/window.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace kv::window {
namespace {

// The X server's connection under the xcb platform; nullptr elsewhere
// (offscreen, Wayland). Owned by Qt.
xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* x, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The value of a property of a window, as bytes; empty when it has none.
QByteArray propertyOf(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, 1024), nullptr), &std::free);
    if (!reply || reply->type != type) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The name the running window manager gives itself (_NET_WM_NAME of its
// check window); empty when none says.
QByteArray windowManagerName(xcb_connection_t* x) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const QByteArray check = propertyOf(x, root, atomNamed(x, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t)) return {};
    xcb_window_t manager = 0;
    std::memcpy(&manager, check.constData(), sizeof manager);
    return propertyOf(x, manager, atomNamed(x, "_NET_WM_NAME"), atomNamed(x, "UTF8_STRING"));
}

// What marks a window as a torn-off toolbar for openbox: the property and
// its types, most wanted first.
struct ToolbarMark {
    xcb_atom_t property;
    std::array<xcb_atom_t, 3> types;
};

// The mark, when the window manager is openbox; nullopt under any other.
// Asked of the X server once per process (a dozen round trips): the window
// manager is taken to stay the same while the program runs.
const std::optional<ToolbarMark>& openboxToolbarMark(xcb_connection_t* x) {
    static const std::optional<ToolbarMark> mark = [x]() -> std::optional<ToolbarMark> {
        if (windowManagerName(x) != "Openbox") return std::nullopt;
        return ToolbarMark{atomNamed(x, "_NET_WM_WINDOW_TYPE"),
                           {atomNamed(x, "_NET_WM_WINDOW_TYPE_TOOLBAR"), atomNamed(x, "_NET_WM_WINDOW_TYPE_DIALOG"),
                            atomNamed(x, "_NET_WM_WINDOW_TYPE_NORMAL")}};
    }();
    return mark;
}

// The type of a window that belongs to another.
constexpr Qt::WindowFlags kOwnedType = Qt::Dialog | Qt::CustomizeWindowHint;

// Whether Qt tells the window manager of a window of this kind that it
// belongs to its transient parent.
bool ownerNamedByQt(Qt::WindowType type) {
    return type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool || type == Qt::SplashScreen ||
           type == Qt::Drawer || type == Qt::Popup || type == Qt::ToolTip;
}

// Tells the window manager that a plain window belongs to its owner each
// time the window has come up: as Qt shows a window of that kind, it takes
// any owner named before away. Lives as long as the window.
class OwnerNamer : public QObject {
public:
    OwnerNamer(QWidget& window, QWidget& owner) : QObject(&window), window_(window), owner_(&owner) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The show event comes before Qt maps the window; the name goes on after.
        if (event->type() == QEvent::Show) QMetaObject::invokeMethod(this, [this] { name(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void name() {
        xcb_connection_t* x = xConnection();
        if (!x || !owner_ || !window_.isVisible()) return;
        const auto ownerId = xcb_window_t(owner_->winId());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, xcb_window_t(window_.winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &ownerId);
        xcb_flush(x);
    }

    QWidget& window_;  // the parent
    QPointer<QWidget> owner_;
};

// Offers no minimise to each dialog Qt opens from inside a dialog of ours
// as it comes up, before the window manager sees it; lives as long as that
// dialog.
class InnerDialogs : public QObject {
public:
    explicit InnerDialogs(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* inner = qobject_cast<QDialog*>(watched); inner && opensFromTheDialog(*inner))
                offerNoMinimise(*inner);
        return false;
    }

private:
    bool opensFromTheDialog(const QWidget& inner) const {
        for (const QWidget* parent = inner.parentWidget(); parent; parent = parent->parentWidget())
            if (parent == &dialog_) return true;
        return false;
    }

    QWidget& dialog_;  // the parent
};

}  // namespace

void makeOwned(QWidget& window, QWidget& owner) {
    const Qt::WindowFlags kept = window.windowFlags() & (Qt::FramelessWindowHint | Qt::WindowTitleHint |
                                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowFlags(kOwnedType | kept);
    keepAbove(window, owner);
}

void keepAbove(QWidget& window, QWidget& owner) {
    window.winId();
    owner.winId();
    window.windowHandle()->setTransientParent(owner.windowHandle());
    if (!ownerNamedByQt(window.windowType())) new OwnerNamer(window, owner);
}

void offerNoMinimise(QWidget& window) {
    xcb_connection_t* x = xConnection();
    if (!x) return;
    const std::optional<ToolbarMark>& mark = openboxToolbarMark(x);
    if (!mark) return;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), mark->property, XCB_ATOM_ATOM, 32,
                        std::uint32_t(mark->types.size()), mark->types.data());
    xcb_flush(x);
}

void makeDialog(QWidget& dialog, QWidget* owner) {
    dialog.setWindowFlags(kOwnedType | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (owner) keepAbove(dialog, *owner);
    offerNoMinimise(dialog);
    settleAsItShows(dialog);
    new InnerDialogs(dialog);
}

QWidget* frameOnScreen() {
    Window* frame = frame_host::frame();
    return frame && frame->placementWidget()->isVisible() ? frame->placementWidget() : nullptr;
}

}  // namespace kv::window
