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

// Room in millimetres, measured at printer resolution.
double textWidthMm(const ReportFont& font, const QString& text);
double lineHeightMm(const ReportFont& font);  // ascent plus descent
double ascentMm(const ReportFont& font);      // from a line's top to its baseline

// What a sketch of a text needs of its font, in millimetres: where its
// small letters stand above the baseline, and how wide a letter is on
// average.
struct SketchMeasures {
    double ascent = 0;
    double xHeight = 0;
    double averageAdvance = 0;
};
SketchMeasures sketchMeasuresOf(const ReportFont& font);

}  // namespace kv::report
