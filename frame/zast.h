#pragma once
// The splash and about window: a small window of its own beside the frame,
// which closes on a click (left, left double, right) anywhere in it or when
// it loses the focus. Runs on a thread of its own.
namespace kv {

void Zast();

}  // namespace kv
