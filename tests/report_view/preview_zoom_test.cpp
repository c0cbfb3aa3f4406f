// What the preview's zoom list takes from the user and from a report.
#include "platform/report/preview_zoom.h"

#include <gtest/gtest.h>

namespace kv::report {
namespace {

struct Typed {
    const char* text;
    std::optional<PreviewZoom> zoom;
};

TEST(ZoomTyped, PresetsAndWholePercentagesInRangeAreZooms) {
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
    for (const PreviewZoom& preset : zoomPresets()) EXPECT_EQ(parseZoom(zoomText(preset)), preset);
}

TEST(ZoomOfReport, NoneTilesThePagesAndAPercentageStaysInRange) {
    EXPECT_EQ(zoomOfReport(0), (PreviewZoom{ZoomKind::Tiled, 0}));
    EXPECT_EQ(zoomOfReport(100), (PreviewZoom{ZoomKind::Percent, 100}));
    EXPECT_EQ(zoomOfReport(1000), (PreviewZoom{ZoomKind::Percent, kLargestZoomPercent}));
    EXPECT_EQ(zoomOfReport(-20), (PreviewZoom{ZoomKind::Percent, kSmallestZoomPercent}));
}

}  // namespace
}  // namespace kv::report
