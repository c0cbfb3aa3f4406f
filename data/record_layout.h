#pragma once
// The declared layout of a table's record: its fields in order, each with its
// number (1-based), byte offset from the start of the record, kind and width
// in bytes. Fields follow each other without gaps.
#include "platform/text/value_ref.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

namespace kv {

using FieldKind = text::ValueKind;

struct FieldDef {
    QString name;  // with the record prefix, "FRM:NOMSV"
    int number = 0;
    int offset = 0;  // bytes from the start of the record
    FieldKind kind = FieldKind::Text;
    int width = 0;  // bytes
};

// One field as a declaration lists it; number and offset follow from the
// order.
struct FieldDecl {
    QString name;
    FieldKind kind;
    int width;  // bytes
};

class RecordLayout {
public:
    RecordLayout(QString tableName, QString prefix, const std::vector<FieldDecl>& fields);

    const QString& tableName() const { return tableName_; }  // "FORMA1"
    const QString& prefix() const { return prefix_; }        // "FRM"
    int size() const { return size_; }                       // bytes of the whole record
    const std::vector<FieldDef>& fields() const { return fields_; }

    // The field of that name, in any letter case; nullptr when there is none.
    // The pointer stays valid as long as the layout.
    const FieldDef* field(QStringView name) const;
    // The field of that number (1-based); nullptr when there is none.
    const FieldDef* field(int number) const;

private:
    QString tableName_;
    QString prefix_;
    int size_ = 0;
    std::vector<FieldDef> fields_;
    QHash<QString, int> indexByName_;  // upper-case name -> index into fields_
};

}  // namespace kv
