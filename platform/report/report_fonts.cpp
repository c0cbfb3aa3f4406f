/*
 * Turns report fonts into QFonts, and measures texts by dividing the layout face's pixel metrics
 * by the layout resolution. For example, at 10 pixels per millimetre, a width of 250 pixels gives
 * 25 mm.
 */
#include "platform/report/report_fonts.h"

#include "platform/fonts/font_families.h"
#include "platform/report/device_faces.h"

namespace kv::report {
namespace {

double toMm(qreal pixels) { return pixels / layoutPixelsPerMm(); }

}  // namespace

QFont qFontOf(const ReportFont& font) {
    QFont qfont(fonts::familyFor(font.name));
    qfont.setPointSizeF(font.size);
    qfont.setWeight(QFont::Weight(font.weight));
    qfont.setItalic(font.italic);
    // Kerning is turned off along with hinting.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    return qfont;
}

double textWidthMm(const ReportFont& font, const QString& text) { return toMm(layoutFace(font).width(text)); }

double lineHeightMm(const ReportFont& font) { return toMm(layoutFace(font).metrics().height()); }

double ascentMm(const ReportFont& font) { return toMm(layoutFace(font).ascent()); }

}  // namespace kv::report
