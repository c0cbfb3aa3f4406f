/*
 * Keeps a name-to-procedure registry and runs its entries either on a new logical thread through
 * START or directly on the caller's thread. Plain procedures are stored wrapped so that every
 * entry takes a number.
 */
#include "platform/threads/procedures.h"

#include "platform/threads/logical_thread.h"

#include <QHash>
#include <optional>

namespace kv::threads {
namespace {

QHash<QString, NumberedProcedure>& registry() {
    static QHash<QString, NumberedProcedure> procedures;
    return procedures;
}

// A copy, so that a procedure that registers others while it runs runs on whole.
std::optional<NumberedProcedure> find(const QString& name) {
    const auto it = registry().constFind(name);
    if (it == registry().constEnd()) return std::nullopt;
    return *it;
}

}  // namespace

void registerProcedure(const QString& name, Procedure procedure) {
    registry().insert(name, [procedure = std::move(procedure)](qint64) { procedure(); });
}

void registerProcedure(const QString& name, NumberedProcedure procedure) {
    registry().insert(name, std::move(procedure));
}

int startProcedure(const QString& name, std::size_t stackBytes, qint64 number) {
    std::optional<NumberedProcedure> procedure = find(name);
    if (!procedure) return 0;
    // The copy goes into the thread's closure along with number, so the started thread keeps its
    // procedure even if the name is replaced later.
    return START([procedure = std::move(*procedure), number] { procedure(number); }, stackBytes);
}

bool callProcedure(const QString& name) {
    const std::optional<NumberedProcedure> procedure = find(name);
    if (!procedure) return false;
    (*procedure)(0);
    return true;
}

}  // namespace kv::threads
