#include "platform/report/device_faces.h"

#include "platform/report/device_scale.h"
#include "platform/report/report_fonts.h"
#include "platform/text/cp1251.h"

#include <QImage>
#include <QPaintDevice>
#include <deque>

namespace kv::report {
namespace {

// The resolution texts are laid out at: a printer's, where a face's size
// rounds to pixels far finer than any letter.
constexpr int kLayoutDpi = 1200;

// The first byte that is no control character.
constexpr unsigned char kFirstLetter = 0x20;

}  // namespace

DeviceFace::DeviceFace(const ReportFont& font, const QPaintDevice& device)
    : font_(font),
      dpiX_(device.logicalDpiX()),
      dpiY_(device.logicalDpiY()),
      face_(qFontOf(font)),
      metrics_(face_, &device),
      ascent_(metrics_.ascent()),
      xHeight_(metrics_.xHeight()) {
    advances_.fill(-1);
}

bool DeviceFace::isFace(const ReportFont& font, const QPaintDevice& device) const {
    return dpiX_ == device.logicalDpiX() && dpiY_ == device.logicalDpiY() && font_ == font;
}

double DeviceFace::advance(unsigned char letter) const {
    double& known = advances_[letter];
    if (known < 0) {
        const char byte = char(letter);
        known = metrics_.horizontalAdvance(text::fromCp1251(QByteArrayView(&byte, 1)));
    }
    return known;
}

double DeviceFace::width(const StoredText& text) const {
    if (text.wide) return width(text.text());
    double sum = 0;
    for (std::uint32_t i = 0; i < text.length; ++i) {
        const auto letter = static_cast<unsigned char>(text.chars[i]);
        // A control character is as wide as where it stands makes it (a tab
        // reaches the next tab stop): the text is shaped in full.
        if (letter < kFirstLetter) return width(text.text());
        sum += advance(letter);
    }
    return sum;
}

const DeviceFace& deviceFace(const ReportFont& font, const QPaintDevice& device) {
    static std::deque<DeviceFace> faces;  // none ever moves
    for (const DeviceFace& known : faces)
        if (known.isFace(font, device)) return known;
    return faces.emplace_back(font, device);
}

const QPaintDevice& layoutDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(kLayoutDpi / kMmPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

const DeviceFace& layoutFace(const ReportFont& font) { return deviceFace(font, layoutDevice()); }

double layoutPixelsPerMm() { return DeviceScale(layoutDevice()).pixelsPerMmX(); }

}  // namespace kv::report
