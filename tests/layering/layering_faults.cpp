/*
 * Holds the collected sources against the layer table: first each file outside every folder, in
 * collected order, then each include the table refuses, worded with file, line, header and the
 * table's reason.
 */
#include "tests/layering/layering_faults.h"

namespace kv::test {

QStringList layeringFaults(const LayerTable& table, const SourceFiles& sources) {
    QStringList faults;
    for (const QString& file : sources.files)
        if (table.folderOf(file).isEmpty())
            faults.append(QStringLiteral("%1: lies in no folder of the layer table").arg(file));
    for (const SourceInclude& include : sources.includes) {
        const QString folder = table.folderOf(include.file);
        // A file outside every folder was already reported above, so its includes are not judged
        // again.
        if (folder.isEmpty()) continue;
        const QString refusal = table.refusal(folder, include.header);
        if (!refusal.isEmpty())
            faults.append(QStringLiteral("%1:%2: includes %3: %4").arg(include.file).arg(include.line).arg(include.header, refusal));
    }
    return faults;
}

}  // namespace kv::test
