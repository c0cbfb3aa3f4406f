#pragma once
// The period window "За период" of the report of issued certificates: the
// first and last day of the period and the document status, edited straight
// in the program-wide D1, D2 and COMMENT, which every period window shares
// (a new one shows what was last entered in any). Each press of "Печать"
// starts the report, Rep_input1, on a new logical thread and leaves the
// window open for further reports; "Выйти" closes it. Runs on a logical
// thread of its own, as a dialog over the frame.
namespace kv {

void Rep_data();

}  // namespace kv
