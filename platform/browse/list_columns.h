#pragma once
// How a list control shows its lines, as its layout declares it: the
// columns with their fields, widths, alignment, headers and pictures, the
// line height and the colours of the highlighted line.
//
//   "columns": [{"field": "FRM:NOMSV", "width": 89, "align": "right",
//                "indent": 31, "header": "...", "headerAlign": "center",
//                "picture": "n_8"}, ...],
//   "lineHeight": 13, "selectedColor": "00080FFh", "selectedBackground": ...
#include "platform/text/picture.h"
#include "platform/window/layout.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kv::browse {

struct ListColumn {
    QString field;  // the record's field, "FRM:NOMSV"
    int width = 0;  // dialog units
    window::Alignment alignment = window::Alignment::Left;
    int indent = 0;  // dialog units from the edge the text is aligned to
    QString header;
    window::Alignment headerAlignment = window::Alignment::Center;
    text::Picture picture;
};

struct ListLook {
    std::vector<ListColumn> columns;
    int lineHeight = 0;  // dialog units; 0 = as the font needs
    std::int32_t selectedColor = window::COLOR_NONE;       // text of the highlighted line, 00BBGGRR
    std::int32_t selectedBackground = window::COLOR_NONE;  // its fill
};

// Reads a list control's declaration; throws window::LayoutError naming
// what is wrong.
ListLook listLookOf(const window::ControlLayout& list);

}  // namespace kv::browse
