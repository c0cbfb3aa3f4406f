#pragma once
// A report font as it is drawn on one paint device: its face, the face's
// metrics there, and the widths of texts in it in the device's pixels.
//
// A face's width of a text kept a byte a letter is the sum of its letters'
// advances, each measured once, the first time the letter is met: the faces
// are unhinted and not kerned and join no letters, so the sum is the width
// shaping gives, for a small share of its cost. A text kept in UTF-16, or
// holding a control character, is shaped in full.
//
// Each device rounds a face's size to its own pixels, so a text is not
// exactly as wide on the screen, on a printer and in a PDF file: every
// resolution has faces of its own. Made the first time a font and a
// resolution meet, and kept for the process: a report draws many texts in
// few fonts, on few devices.
#include "platform/report/report_layout.h"
#include "platform/report/text_blocks.h"

#include <QFont>
#include <QFontMetricsF>
#include <array>

class QPaintDevice;

namespace kv::report {

class DeviceFace {
public:
    DeviceFace(const ReportFont& font, const QPaintDevice& device);

    const QFont& face() const { return face_; }
    const QFontMetricsF& metrics() const { return metrics_; }
    // Its metrics that place every text, kept: asking Qt costs a lookup of
    // the face's engine each time.
    double ascent() const { return ascent_; }
    double xHeight() const { return xHeight_; }
    // Whether this is font's face on a device of that resolution.
    bool isFace(const ReportFont& font, const QPaintDevice& device) const;

    // The width of a text kept in a report's blocks, in pixels.
    double width(const StoredText& text) const;
    // The width of a text shaped in full, in pixels.
    double width(const QString& text) const { return metrics_.horizontalAdvance(text); }

private:
    double advance(unsigned char letter) const;

    ReportFont font_;
    int dpiX_, dpiY_;  // the device's logical resolution
    QFont face_;
    QFontMetricsF metrics_;
    double ascent_, xHeight_;  // pixels
    mutable std::array<double, 256> advances_;  // pixels, by Windows-1251 byte; negative until first met
};

// The face of font on device.
const DeviceFace& deviceFace(const ReportFont& font, const QPaintDevice& device);

// A device at printer resolution, which texts are laid out by; its pixels
// in a millimetre, and the face of font on it.
const QPaintDevice& layoutDevice();
double layoutPixelsPerMm();
const DeviceFace& layoutFace(const ReportFont& font);

}  // namespace kv::report
