#pragma once
// The zooms of the print preview: the presets the user picks from, a zoom the
// user types, and the zoom a report asks for when its preview opens.
#include <QString>
#include <optional>
#include <vector>

namespace kv::report {

enum class ZoomKind {
    Tiled,      // every page at once, tiled to fit the window
    WholePage,  // one page fitted into the window
    PageWidth,  // one page as wide as the window
    Percent,    // one page at a scale; 100 % is the sheet's real size
};

struct PreviewZoom {
    ZoomKind kind = ZoomKind::Tiled;
    int percent = 0;  // ZoomKind::Percent only

    bool operator==(const PreviewZoom&) const = default;
};

inline constexpr int kSmallestZoomPercent = 10;
inline constexpr int kLargestZoomPercent = 400;

// The presets in the order the zoom list shows them.
const std::vector<PreviewZoom>& zoomPresets();

// The zoom a report asks for: 0 tiles the pages, any other value is a
// percentage, brought within the range the preview can show.
PreviewZoom zoomOfReport(int zoom);

// What the zoom list shows for a zoom: "All Pages", "Whole Page",
// "Page Width" or "125%".
QString zoomText(const PreviewZoom& zoom);

// The zoom the wheel turned with Ctrl gives from a scale (1.0 at 100 %):
// notches (not 0) steps up (positive) or down the ladder 10 %, 25 %, 33 %,
// 50 %, 67 %, 75 %, 100 %, 125 %, 150 %, 200 %, 250 %, 300 %, 400 %, the
// first step the next beyond the scale itself, stopping at either end.
PreviewZoom zoomByNotches(double factor, int notches);

// Reads what the user chose or typed: a preset's text, or a whole
// percentage with or without its "%" sign ("125", "125 %"), whatever the
// case and surrounding spaces. nullopt for anything else or a percentage
// out of range.
std::optional<PreviewZoom> parseZoom(const QString& typed);

}  // namespace kv::report
