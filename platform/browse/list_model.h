#pragma once
// The lines a list control shows: its page of records, each column's field
// through its picture, the highlighted line in its own colours.
#include "platform/browse/browse_record.h"
#include "platform/browse/list_columns.h"
#include "platform/store/table.h"

#include <QAbstractTableModel>
#include <QColor>
#include <vector>

namespace kv::browse {

// A column with the place of its field in the record.
struct ShownColumn {
    ListColumn column;
    FieldSpot spot;
    bool isKey = false;  // shows the table's key field
};

class ListModel : public QAbstractTableModel {
public:
    ListModel(std::vector<ShownColumn> columns, const ListLook& look, QObject* parent);

    // The rows to show and the highlighted one (-1: none). Lines that stay
    // are changed in place, so the columns keep the widths the user gave them.
    void show(const std::vector<store::Row>& rows, int highlighted);

    const std::vector<ShownColumn>& columns() const { return columns_; }
    // The record on a line; 0 when there is none.
    store::Position positionAt(int line) const;
    int highlighted() const { return highlighted_; }
    // A cell as its picture shows it. A damaged record shows its key value
    // alone, since nothing else of it can be trusted.
    QString text(int line, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ShownColumn> columns_;
    QColor selectedText_;  // the layout's, else the palette's highlight
    QColor selectedFill_;
    std::vector<store::Row> rows_;
    int highlighted_ = -1;
};

// Qt's alignment for a layout's.
Qt::Alignment qAlignmentOf(window::Alignment alignment);

}  // namespace kv::browse
