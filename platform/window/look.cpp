/*
 * Turns the layouts' colours, fonts and dialog units into Qt colours, fonts and pixels. fontOf
 * lays a FontSpec over a base font, and applyFontStyle and fontStyleOf convert between style
 * numbers and QFont settings. DialogUnits::of measures a font once, so that toX, toY and toPixels
 * can scale layout positions with that measure.
 */
#include "platform/window/look.h"

#include "platform/fonts/font_families.h"

#include <QFontMetricsF>
#include <cmath>

namespace kv::window {

// Red is the low byte: 0x0BBFAFD gives red FD, green FA and blue BB.
QColor qColorOf(std::int32_t bgr) {
    if (bgr == COLOR_NONE) return QColor();
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void applyFontStyle(QFont& font, int style) {
    const int weight = style & FONT_WeightMask;
    // Every weight collapses to two: 600 and above is bold, anything lower is normal. fontStyleOf
    // therefore returns FONT_Bold or FONT_Normal, never the weight the style first held.
    font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(style & FONT_Italic);
    font.setUnderline(style & FONT_Underline);
    font.setStrikeOut(style & FONT_Strikeout);
}

int fontStyleOf(const QFont& font) {
    int style = font.weight() >= QFont::DemiBold ? FONT_Bold : FONT_Normal;
    if (font.italic()) style |= FONT_Italic;
    if (font.underline()) style |= FONT_Underline;
    if (font.strikeOut()) style |= FONT_Strikeout;
    return style;
}

QFont fontOf(const FontSpec& spec, const QFont& base) {
    QFont font = base;
    if (!spec.name.isEmpty()) font.setFamily(fonts::familyFor(spec.name));
    if (spec.pointSize > 0) font.setPointSize(spec.pointSize);
    if (spec.style != 0) applyFontStyle(font, spec.style);
    return font;
}

// x is the advance of the 52 letters divided by 52 and then by 4. y rounds the line height up
// first: a height of 13.2 px becomes 14 / 8 = 1.75 px per unit.
DialogUnits DialogUnits::of(const QFont& font) {
    static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF metrics(font);
    // A font's height in whole pixels, as Windows measures it: a box of n
    // lines then holds n lines of the font whole.
    return {metrics.horizontalAdvance(kLetters) / kLetters.size() / 4.0, std::ceil(metrics.height()) / 8.0};
}

int DialogUnits::toX(int units) const { return int(std::lround(units * x)); }
int DialogUnits::toY(int units) const { return int(std::lround(units * y)); }

// The right and bottom edges are rounded from the summed units, not from the width, so
// neighbouring rectangles meet without gaps. With x = 1.5 px per unit, ux = 1 and width = 1 give
// left lround(1.5) = 2, right lround(3.0) = 3 and a width of 1.
QRect DialogUnits::toPixels(int ux, int uy, int width, int height) const {
    const int left = toX(ux), top = toY(uy);
    return QRect(left, top, toX(ux + width) - left, toY(uy + height) - top);
}

}  // namespace kv::window
