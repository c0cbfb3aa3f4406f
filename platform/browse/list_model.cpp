/*
 * Serves a list's page of store rows to a Qt table view. show() replaces the rows and the
 * highlighted line. data() derives each cell's text through its column's picture, and also the
 * alignment, tooltip and colours. The highlighted line's colours come from the layout, with the
 * application palette standing in at construction when they are not valid. Damaged rows show only
 * their key column, rebuilt from the row's key number, in dark red with a tooltip.
 */
#include "platform/browse/list_model.h"

#include "platform/window/look.h"

#include <QGuiApplication>
#include <QPalette>

namespace kv::browse {

namespace {

// How a damaged record's line stands out.
const QString kDamagedTip = QStringLiteral("This record is damaged: it can only be deleted.");
const QColor kDamagedColor(Qt::darkRed);

}  // namespace

// Decimal is shown right-aligned and Default as left. Every case is vertically centred, so text
// sits mid-line whatever the line height.
Qt::Alignment qAlignmentOf(window::Alignment alignment) {
    switch (alignment) {
    case window::Alignment::Right:
    case window::Alignment::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
    case window::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case window::Alignment::Default:
    case window::Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

ListModel::ListModel(std::vector<ShownColumn> columns, const ListLook& look, QObject* parent)
    : QAbstractTableModel(parent),
      columns_(std::move(columns)),
      selectedText_(window::qColorOf(look.selectedColor)),
      selectedFill_(window::qColorOf(look.selectedBackground)) {
    // When qColorOf yields no valid colour, the palette's highlight colours are used, so the
    // highlighted line still stands out.
    if (!selectedText_.isValid()) selectedText_ = QGuiApplication::palette().highlightedText().color();
    if (!selectedFill_.isValid()) selectedFill_ = QGuiApplication::palette().highlight().color();
}

void ListModel::show(const std::vector<store::Row>& rows, int highlighted) {
    const int before = int(rows_.size());
    const int after = int(rows.size());
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rows_.resize(std::size_t(after));
        endRemoveRows();
    }
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        rows_.insert(rows_.end(), rows.begin() + before, rows.end());
        endInsertRows();
    }
    // Every row is then replaced, including the tail just inserted. One dataChanged over all cells
    // covers content and highlight changes on lines that stayed.
    rows_ = rows;
    highlighted_ = highlighted;
    if (after > 0) emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
}

// Out-of-range lines map to position 0, the "no record" value. This includes -1, which rowAt gives
// below the last line.
store::Position ListModel::positionAt(int line) const {
    return line >= 0 && line < int(rows_.size()) ? rows_[std::size_t(line)].position : 0;
}

QString ListModel::text(int line, int column) const {
    const ShownColumn& shown = columns_[std::size_t(column)];
    const store::Row& row = rows_[std::size_t(line)];
    // Only the key column of a damaged row shows anything. The key number is written into a zeroed
    // scratch buffer of the field's width and then formatted like any stored value.
    if (row.damaged) {
        if (!shown.isKey) return QString();
        QByteArray field(shown.spot.width, '\0');
        const text::ValueRef key{shown.spot.kind, shown.spot.width, field.data()};
        key.setNumber(row.key);
        return text::format(shown.column.picture, key);
    }
    const QByteArray& bytes = row.bytes;
    // When the record's bytes end before the field does, the cell is empty rather than read past
    // the bytes.
    if (shown.spot.offset + shown.spot.width > bytes.size()) return QString();
    // Formatting only reads through the view.
    const text::ValueRef value{shown.spot.kind, shown.spot.width, const_cast<char*>(bytes.constData()) + shown.spot.offset};
    return text::format(shown.column.picture, value);
}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Only the highlighted line gets explicit colours. A damaged row on the highlighted line takes
    // the highlight's text colour, not dark red.
    const bool isHighlighted = index.row() == highlighted_;
    const bool damaged = rows_[std::size_t(index.row())].damaged;
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(qAlignmentOf(columns_[std::size_t(index.column())].column.alignment));
    case Qt::ToolTipRole: return damaged ? QVariant(kDamagedTip) : QVariant();
    case Qt::ForegroundRole:
        if (isHighlighted) return QVariant(selectedText_);
        return damaged ? QVariant(kDamagedColor) : QVariant();
    case Qt::BackgroundRole: return isHighlighted ? QVariant(selectedFill_) : QVariant();
    default: return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and out-of-range sections get no data, so lines carry no header text from
    // the model.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size())) return {};
    const ListColumn& column = columns_[std::size_t(section)].column;
    if (role == Qt::DisplayRole) return column.header;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(qAlignmentOf(column.headerAlignment));
    return {};
}

}  // namespace kv::browse
