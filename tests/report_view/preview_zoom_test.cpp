// What the preview's zoom list takes from the user and from a report.
#include "platform/report/preview_zoom.h"

#include <gtest/gtest.h>

namespace kv::report {
namespace {

// Pairs a text as typed with what parseZoom should make of it; std::nullopt stands for a text
// refused, leaving the zoom in force.
struct Typed {
    const char* text;
    std::optional<PreviewZoom> zoom;
};

TEST(ZoomTyped, PresetsAndWholePercentagesInRangeAreZooms) {
    // Spaces around the number and before "%" are taken, and preset names match in any case. 10
    // and 400 are taken while 9 and 401 are refused, which fixes both ends of the range;
    // fractions, signs, a lone "%" and empty text are refused too.
    const Typed cases[] = {
        {"125", PreviewZoom{ZoomKind::Percent, 125}}, {"125%", PreviewZoom{ZoomKind::Percent, 125}},
        {" 80 % ", PreviewZoom{ZoomKind::Percent, 80}}, {"10", PreviewZoom{ZoomKind::Percent, 10}},
        {"400%", PreviewZoom{ZoomKind::Percent, 400}},  {"all pages", PreviewZoom{ZoomKind::Tiled, 0}},
        {"Page Width", PreviewZoom{ZoomKind::PageWidth, 0}}, {"WHOLE PAGE", PreviewZoom{ZoomKind::WholePage, 0}},
        {"9", std::nullopt},    {"401", std::nullopt}, {"0", std::nullopt},    {"", std::nullopt},
        {"12.5", std::nullopt}, {"-50", std::nullopt}, {"abc", std::nullopt}, {"%", std::nullopt},
    };
    for (const Typed& c : cases) EXPECT_EQ(parseZoom(QString::fromUtf8(c.text)), c.zoom) << c.text;
}

TEST(ZoomTyped, EveryPresetReadsBackAsItself) {
    // Every preset's text fed back through parseZoom must give that same preset, so the list's
    // entries and the parser of typed zooms agree.
    for (const PreviewZoom& preset : zoomPresets()) EXPECT_EQ(parseZoom(zoomText(preset)), preset);
}

TEST(ZoomOfReport, NoneTilesThePagesAndAPercentageStaysInRange) {
    // A report's zoom of 0 tiles the pages; a percentage out of range is clamped, so 1000 gives
    // kLargestZoomPercent and -20 gives kSmallestZoomPercent.
    EXPECT_EQ(zoomOfReport(0), (PreviewZoom{ZoomKind::Tiled, 0}));
    EXPECT_EQ(zoomOfReport(100), (PreviewZoom{ZoomKind::Percent, 100}));
    EXPECT_EQ(zoomOfReport(1000), (PreviewZoom{ZoomKind::Percent, kLargestZoomPercent}));
    EXPECT_EQ(zoomOfReport(-20), (PreviewZoom{ZoomKind::Percent, kSmallestZoomPercent}));
}

// Ctrl and the wheel step from any scale, a fitted one too, to the next
// step of the ladder each notch, and stop at its ends.
TEST(ZoomByWheel, EachNotchTakesTheNextStepFromTheScaleInForce) {
    const struct {
        double factor;
        int notches;
        int percent;
    } cases[] = {
        {1.0, 1, 125},   {1.0, -1, 75},  {1.0, 3, 200},   {1.0, -3, 50},  {1.004, 1, 125}, {0.996, -1, 75},
        {0.62, 1, 67},   {0.62, -1, 50}, {1.3, 1, 150},   {1.3, -1, 125}, {0.333, 1, 50},  {0.333, -1, 25},
        {4.0, 1, 400},   {0.1, -1, 10},  {3.5, 5, 400},   {0.2, -9, 10},  {0.05, 1, 10},   {0.05, 2, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoomByNotches(c.factor, c.notches), (PreviewZoom{ZoomKind::Percent, c.percent}))
            << c.factor << " by " << c.notches;
}

}  // namespace
}  // namespace kv::report
