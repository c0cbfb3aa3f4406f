/*
 * Maps the preview's zooms to and from what the user sees: the preset list, the report's opening
 * zoom, the wheel's step ladder, the list's texts and the parsing of typed text. parseZoom relies
 * on zoomText, so a preset's displayed text and the text it accepts always agree.
 */
#include "platform/report/preview_zoom.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace kv::report {

const std::vector<PreviewZoom>& zoomPresets() {
    static const std::vector<PreviewZoom> presets{
        {ZoomKind::Tiled, 0},    {ZoomKind::WholePage, 0}, {ZoomKind::PageWidth, 0},
        {ZoomKind::Percent, 50}, {ZoomKind::Percent, 75},  {ZoomKind::Percent, 100},
        {ZoomKind::Percent, 150}, {ZoomKind::Percent, 200}, {ZoomKind::Percent, 300},
    };
    return presets;
}

PreviewZoom zoomOfReport(int zoom) {
    // For example, 0 gives Tiled, 500 gives 400 % and -5 gives 10 %.
    if (zoom == 0) return {ZoomKind::Tiled, 0};
    return {ZoomKind::Percent, std::clamp(zoom, kSmallestZoomPercent, kLargestZoomPercent)};
}

PreviewZoom zoomByNotches(double factor, int notches) {
    static constexpr int kLadder[] = {kSmallestZoomPercent, 25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300,
                                      kLargestZoomPercent};
    constexpr int kLast = int(std::size(kLadder)) - 1;
    // Within half a percent the scale stands on its step: the first notch
    // goes on to the next.
    const double percent = factor * 100;
    // For example, with factor 1.0 and notches +1, the step passes 10 through 100 (all ≤ 100.5)
    // and stops at 125. With -1, it walks down from 400, stops at 75, and adds 0. With +2, it
    // lands on 150.
    int step = 0;
    if (notches > 0) {
        while (step < kLast && kLadder[step] <= percent + 0.5) ++step;
        step += notches - 1;
    } else {
        step = kLast;
        while (step > 0 && kLadder[step] >= percent - 0.5) --step;
        step += notches + 1;
    }
    return {ZoomKind::Percent, kLadder[std::clamp(step, 0, kLast)]};
}

QString zoomText(const PreviewZoom& zoom) {
    switch (zoom.kind) {
    case ZoomKind::Tiled: return QStringLiteral("All Pages");
    case ZoomKind::WholePage: return QStringLiteral("Whole Page");
    case ZoomKind::PageWidth: return QStringLiteral("Page Width");
    case ZoomKind::Percent: break;
    }
    // Only Percent reaches here, for example 125 giving "125%".
    return QStringLiteral("%1%").arg(zoom.percent);
}

std::optional<PreviewZoom> parseZoom(const QString& typed) {
    const QString text = typed.trimmed();
    // Percent presets are skipped because the percentage pattern below already accepts their text.
    for (const PreviewZoom& preset : zoomPresets())
        if (preset.kind != ZoomKind::Percent && text.compare(zoomText(preset), Qt::CaseInsensitive) == 0)
            return preset;
    static const QRegularExpression percentage(QStringLiteral("^(\\d{1,4})\\s*%?$"));
    const QRegularExpressionMatch match = percentage.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int percent = match.captured(1).toInt();
    // For example, "5" or "1000" match the pattern but fall outside 10 to 400.
    if (percent < kSmallestZoomPercent || percent > kLargestZoomPercent) return std::nullopt;
    return PreviewZoom{ZoomKind::Percent, percent};
}

}  // namespace kv::report
