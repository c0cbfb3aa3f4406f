#include "platform/report/report_fonts.h"

#include "platform/report/device_scale.h"
#include "platform/fonts/font_families.h"

#include <QFontMetricsF>
#include <QImage>

namespace kv::report {
namespace {

constexpr int kReferenceDpi = 1200;

// A device at printer resolution that fonts are measured on.
const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(kReferenceDpi / kMmPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

QFontMetricsF metricsOf(const ReportFont& font) { return QFontMetricsF(qFontOf(font), &referenceDevice()); }

double toMm(qreal pixels) { return pixels / DeviceScale(referenceDevice()).pixelsPerMmX(); }

}  // namespace

QFont qFontOf(const ReportFont& font) {
    QFont qfont(fonts::familyFor(font.name));
    qfont.setPointSizeF(font.size);
    qfont.setWeight(QFont::Weight(font.weight));
    qfont.setItalic(font.italic);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    return qfont;
}

double textWidthMm(const ReportFont& font, const QString& text) { return toMm(metricsOf(font).horizontalAdvance(text)); }

double lineHeightMm(const ReportFont& font) { return toMm(metricsOf(font).height()); }

double ascentMm(const ReportFont& font) { return toMm(metricsOf(font).ascent()); }

}  // namespace kv::report
