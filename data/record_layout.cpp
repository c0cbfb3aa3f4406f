/*
 * Numbers fields from 1 in declaration order and places each one directly after the previous one.
 * An upper-cased name index serves lookups by name.
 */
#include "data/record_layout.h"

#include <utility>

namespace kv {

RecordLayout::RecordLayout(QString tableName, QString prefix, const std::vector<FieldDecl>& fields)
    : tableName_(std::move(tableName)), prefix_(std::move(prefix)) {
    fields_.reserve(fields.size());
    for (const FieldDecl& decl : fields) {
        const int number = int(fields_.size()) + 1;
        indexByName_.insert(decl.name.toUpper(), number - 1);
        // The offset is the running size before this field's width is added. For example, widths 4
        // then 6 give offsets 0 and 4 and a record size of 10.
        fields_.push_back({decl.name, number, size_, decl.kind, decl.width});
        size_ += decl.width;
    }
}

const FieldDef* RecordLayout::field(QStringView name) const {
    auto it = indexByName_.constFind(name.toString().toUpper());
    return it == indexByName_.cend() ? nullptr : &fields_[*it];
}

const FieldDef* RecordLayout::field(int number) const {
    if (number < 1 || number > int(fields_.size())) return nullptr;
    return &fields_[number - 1];
}

}  // namespace kv
