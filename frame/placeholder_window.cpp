/*
 * Makes a procedure for a given name that shows an empty, resizable window captioned with that
 * name on its own thread, run by a PlainWindowManager.
 */
#include "frame/placeholder_window.h"

#include "frame/plain_window.h"
#include "globals/thread_globals.h"

namespace kv {
namespace {

using namespace kv::window;

// The caption and procedure name are both the given name, so the manager keeps the window's
// placement in the INI file under that name.
WindowLayout emptyLayout(const QString& name) {
    WindowLayout layout;
    layout.procedure = name;
    layout.caption = name;
    layout.width = 228;
    layout.height = 120;
    layout.font.name = QStringLiteral("Arial CYR");
    layout.font.pointSize = 8;
    layout.kind = WindowKind::Window;
    layout.resizable = true;
    layout.icon = QStringLiteral("app");
    return layout;
}

}  // namespace

threads::Procedure placeholderProcedure(const QString& procedureName) {
    // procedureName is captured by value, so the closure stays valid after the caller's string is
    // gone; each run builds a fresh window.
    return [procedureName] {
        Window window(emptyLayout(procedureName), {});
        TOOLBARCLASS toolbar;
        PlainWindowManager manager(window, toolbar, procedureName);
        GLOBALRESPONSE() = quint8(manager.RUN());
    };
}

}  // namespace kv
