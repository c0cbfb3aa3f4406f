/*
 * Answers the program-wide properties: PROP_Active asks the frame host for the active window's
 * thread, else the calling logical thread's number; PROP_CharSet is one process-wide number, 0
 * until set. Other properties read 0 and their writes are ignored.
 */
#include "platform/window/system_props.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/frame_host.h"
#include "platform/window/window.h"

namespace kv::window {
namespace {

int& charSet() {
    static int value = 0;
    return value;
}

}  // namespace

int systemProp(Prop prop) {
    switch (prop) {
    case PROP_Active: {
        Window* active = frame_host::activeWindow();
        return active ? active->thread() : threads::currentThread().number();
    }
    case PROP_CharSet: return charSet();
    default: return 0;
    }
}

void setSystemProp(Prop prop, int value) {
    if (prop == PROP_CharSet) charSet() = value;
}

}  // namespace kv::window
