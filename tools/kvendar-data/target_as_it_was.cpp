#include "tools/kvendar-data/target_as_it_was.h"

#include <QFile>
#include <QFileInfo>

namespace kv::datatool {

TargetAsItWas::TargetAsItWas(const DataPlace& target) : target_(target) {
    for (const store::TableSpec& spec : officeTables()) {
        const QStringList files = target.filesOf(spec);
        if (files.isEmpty() || QFileInfo::exists(files.front()))
            there_.push_back(spec);
        else
            made_ += files;
    }
}

// The tables that were there are rolled back first: a journal beside one of
// them is what restores it, and is never removed here.
TargetAsItWas::~TargetAsItWas() {
    if (kept_) return;
    for (const store::TableSpec& spec : there_) target_.rollBackUnfinished(spec);
    for (const QString& file : made_) QFile::remove(file);
}

}  // namespace kv::datatool
