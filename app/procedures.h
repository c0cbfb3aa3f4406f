#pragma once
// The window procedures the frame starts by name from its menus.

namespace kv {

void registerProgramProcedures();

}  // namespace kv
