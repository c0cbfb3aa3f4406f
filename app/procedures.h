#pragma once
// Every procedure the program runs by name: those the frame starts from its
// menus, those the register calls, the printouts the certificate editor
// starts.

namespace kv {

void registerProgramProcedures();

}  // namespace kv
