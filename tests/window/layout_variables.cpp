#include "tests/window/layout_variables.h"

#include "platform/text/picture.h"

#include <stdexcept>

namespace kv::test {
namespace {

// A progress bar shows a percentage, a 2-byte packed decimal as the
// printouts bind it. Else a text of the picture's width for text pictures
// and patterns; a packed decimal just wide enough for a number picture's
// places; a day number for a date.
std::pair<text::ValueKind, int> shapeOf(const window::ControlLayout& control) {
    if (control.type == window::TYPE_Progress) return {text::ValueKind::Decimal, 2};
    const std::optional<text::Picture> parsed = text::parsePicture(control.picture);
    if (!parsed) return {text::ValueKind::Text, 30};
    switch (parsed->kind) {
    case text::PictureKind::Number: return {text::ValueKind::Decimal, parsed->places / 2 + 1};
    case text::PictureKind::Date: return {text::ValueKind::Date, 4};
    default: return {text::ValueKind::Text, parsed->places};
    }
}

}  // namespace

LayoutVariables::LayoutVariables(const window::WindowLayout& layout) {
    for (const window::ControlLayout& control : layout.controls) {
        if (control.use.isEmpty() || variables_.contains(control.use)) continue;
        const auto [kind, width] = shapeOf(control);
        const char fill = kind == text::ValueKind::Text ? ' ' : '\0';
        variables_.insert(control.use, Variable{kind, QByteArray(width, fill)});
    }
}

window::Binder LayoutVariables::binder() {
    return [this](const QString& use) -> std::optional<text::ValueRef> {
        if (!variables_.contains(use)) return std::nullopt;
        return value(use);
    };
}

text::ValueRef LayoutVariables::value(const QString& use) {
    auto it = variables_.find(use);
    if (it == variables_.end()) throw std::out_of_range(use.toStdString());
    return {it->kind, int(it->bytes.size()), it->bytes.data()};
}

}  // namespace kv::test
