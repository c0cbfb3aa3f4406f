/*
 * Defines the copy buffer's slot table and its storage. buildSlots lists the slots once, in
 * copying order, and copySlots keeps that list for the whole process. Each CopyBuffer holds one
 * space-filled QByteArray per entry, at the same index. slot() finds an entry by a linear search
 * on its name and exposes that storage as a text value.
 */
#include "globals/copy_buffer.h"

#include <QtGlobal>

namespace kv {
namespace {

void addRow(std::vector<CopySlot>& table, int row, std::initializer_list<int> widths) {
    // The first part keeps the row's name, and later parts append their index. For example, row 17
    // with four widths gives F17, F171, F172 and F173.
    const QString base = QStringLiteral("F%1").arg(row);
    int part = 0;
    for (int width : widths) {
        table.push_back({part == 0 ? base : base + QString::number(part), width});
        ++part;
    }
}

std::vector<CopySlot> buildSlots() {
    std::vector<CopySlot> table;
    // Covers a run of consecutive field numbers with one width. For example, add(2, 3, 91) gives
    // F2 and F3, each 91 characters wide.
    auto add = [&](int from, int to, int width) {
        for (int n = from; n <= to; ++n) table.push_back({QStringLiteral("F%1").arg(n), width});
    };
    add(1, 1, 20);
    add(2, 3, 91);
    add(4, 6, 30);
    add(7, 7, 67);
    add(8, 9, 91);
    add(10, 10, 42);
    add(11, 12, 91);
    add(13, 13, 30);
    add(14, 14, 50);
    add(15, 15, 91);
    add(16, 16, 79);
    for (int row = 17; row <= 22; ++row) addRow(table, row, {23, 20, 20, 23});
    for (int row = 23; row <= 31; ++row) addRow(table, row, {48, 2, 24, 2});
    add(32, 32, 69);
    add(33, 33, 91);
    add(34, 34, 36);
    add(35, 35, 2);
    // F351 and F352 follow F35 directly, which keeps the copying order.
    table.push_back({QStringLiteral("F351"), 8});
    table.push_back({QStringLiteral("F352"), 4});
    add(36, 36, 87);
    add(37, 37, 81);
    add(38, 38, 91);
    add(39, 39, 78);
    add(40, 46, 91);
    add(47, 50, 39);
    return table;
}

}  // namespace

const std::vector<CopySlot>& copySlots() {
    static const std::vector<CopySlot> table = buildSlots();
    return table;
}

CopyBuffer::CopyBuffer() {
    // storage_[i] matches copySlots()[i] and has exactly that slot's width, filled with spaces.
    for (const CopySlot& s : copySlots()) storage_.emplace_back(s.width, ' ');
}

void CopyBuffer::clear() {
    // fill without a size keeps each array's length, so every slot keeps its width.
    for (QByteArray& bytes : storage_) bytes.fill(' ');
}

text::ValueRef CopyBuffer::slot(const QString& name) {
    const auto& table = copySlots();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name)
            return {text::ValueKind::Text, table[i].width, storage_[i].data()};
    // qFatal ends the process, so an unknown name never returns.
    qFatal("The copy buffer has no slot %s", qPrintable(name));
}

}  // namespace kv
