#pragma once
// The faces reports are drawn in, and the room a text takes in them, in
// millimetres, measured with the faces' real metrics.
#include "platform/report/report_layout.h"

#include <QFont>
#include <QString>

namespace kv::report {

// The font to draw a report font with on any paint device: the face that
// stands in for the family, its size in points, without hinting, so that a
// text is as wide on the screen as on paper.
QFont qFontOf(const ReportFont& font);

// Room in millimetres, measured at the resolution texts are laid out at
// (device_faces.h).
double textWidthMm(const ReportFont& font, const QString& text);
double lineHeightMm(const ReportFont& font);  // ascent plus descent
double ascentMm(const ReportFont& font);      // from a line's top to its baseline

}  // namespace kv::report
