#pragma once
// The font faces we draw for the families that window and report layouts
// name: one table for the screen, the printer and PDF alike.
#include <QString>

namespace kv::fonts {

// The installed face for a family a layout names. Arial and Times New Roman
// (with their CYR, CE and Baltic variants) become their metric twins
// Liberation Sans and Liberation Serif; MS Sans Serif, a sans face of the
// same sizes, becomes Liberation Sans too. Any other name stays as it is.
QString familyFor(const QString& layoutName);

}  // namespace kv::fonts
