#pragma once
// Properties of the program as a whole, read and written as numbers:
// PROP_Active (the logical thread that owns the active window) and
// PROP_CharSet (the character set the program works in).
#include "platform/window/properties.h"

namespace kv::window {

int systemProp(Prop prop);
void setSystemProp(Prop prop, int value);

}  // namespace kv::window
