#pragma once
// A copy's target left as it was unless the copy is done: the data files the
// copy made are removed with the files SQLite kept beside them, and each
// table that was there before is opened once with write access, which rolls
// back whatever a failed write left unfinished in it, and gives a full disk
// its space back.
#include "tools/kvendar-data/data_place.h"

#include <QStringList>
#include <vector>

namespace kv::datatool {

class TargetAsItWas {
public:
    // Notes the office's tables the target holds now; made before the copy
    // opens any of them.
    explicit TargetAsItWas(const DataPlace& target);
    // Restores the target unless kept; every table of the copy must be
    // closed by then.
    ~TargetAsItWas();
    TargetAsItWas(const TargetAsItWas&) = delete;
    TargetAsItWas& operator=(const TargetAsItWas&) = delete;

    // The copy is done: the target stays as it is now.
    void keep() { kept_ = true; }

private:
    const DataPlace& target_;
    std::vector<store::TableSpec> there_;  // tables whose data file was there
    QStringList made_;                      // the files of the tables whose data file was not
    bool kept_ = false;
};

}  // namespace kv::datatool
