#pragma once
// Helpers for driving logical threads from a plain test, which runs in the
// native context with Qt's core application but no running event loop.
#include <QCoreApplication>
#include <string>
#include <vector>

namespace kv::test {

using Log = std::vector<std::string>;

// Lets Qt deliver everything queued so far, and what that queues in turn.
inline void settle() {
    for (int round = 0; round < 20; ++round) QCoreApplication::processEvents();
}

inline std::string numbered(const std::string& text, int number) { return text + " " + std::to_string(number); }

}  // namespace kv::test
