#pragma once
// Colours, fonts and dialog units as the layouts give them, turned into Qt's.
#include "platform/window/layout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>

namespace kv::window {

// 00BBGGRR to a colour; an invalid QColor for COLOR_NONE.
QColor qColorOf(std::int32_t bgr);

// spec over base: what spec leaves out is taken from base.
QFont fontOf(const FontSpec& spec, const QFont& base);
// The PROP_FontStyle number of a font.
int fontStyleOf(const QFont& font);
// Sets weight and flags of PROP_FontStyle on font.
void applyFontStyle(QFont& font, int style);

// The size of one dialog unit of a font, in pixels: a quarter of the
// average width of the Latin letters, an eighth of the line height rounded
// up to whole pixels.
struct DialogUnits {
    double x = 0;
    double y = 0;

    static DialogUnits of(const QFont& font);
    int toX(int units) const;
    int toY(int units) const;
    QRect toPixels(int x, int y, int width, int height) const;
};

}  // namespace kv::window
