#pragma once
// Every procedure the program runs by name: those the frame starts from its
// menus, those the register calls, the printouts the certificate editor
// starts and the report the period window starts.

namespace kv {

void registerProgramProcedures();

}  // namespace kv
