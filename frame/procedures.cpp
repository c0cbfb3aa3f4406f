/*
 * Keeps a process-wide map from procedure names to callables, and starts a registered one on a new
 * logical thread.
 */
#include "frame/procedures.h"

#include "platform/threads/logical_thread.h"

#include <QHash>

namespace kv {
namespace {

QHash<QString, Procedure>& registry() {
    // A function-local static is built on first use, so any registration finds the map
    // constructed.
    static QHash<QString, Procedure> procedures;
    return procedures;
}

}  // namespace

void registerProcedure(const QString& name, Procedure procedure) { registry().insert(name, std::move(procedure)); }

int startProcedure(const QString& name, std::size_t stackBytes) {
    auto it = registry().constFind(name);
    // An unknown name starts no thread.
    if (it == registry().constEnd()) return 0;
    return threads::START(*it, stackBytes);
}

}  // namespace kv
