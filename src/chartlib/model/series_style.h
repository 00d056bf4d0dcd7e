#pragma once

#include <cstdint>

#include "chartlib/model/chart_codes.h"

namespace ChartLib {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// Which settings of a series were made, so that defaults stay apart from set values.
enum SeriesSetting : std::uint8_t {
    kFillSet = 1 << 0,
    kStyleSet = 1 << 1,
    kIndexSet = 1 << 2,
    kPatternColorSet = 1 << 3,
    kLocationSet = 1 << 4,
    kComponentSet = 1 << 5,
    kPercentFormatSet = 1 << 6,
};

// The settings of one series' series-wide data point (its brush and its label). Kept small
// and flat: a pie may have a million series. Read values through ChartModel, which supplies
// the defaults of settings never made.
struct SeriesStyle {
    Rgb fill;
    Rgb patternColor;
    BrushStyle brushStyle = BrushStyle::Solid;
    std::uint8_t patternCode = 0;
    LabelLocation labelLocation = LabelLocation::None;
    LabelComponent labelComponent = LabelComponent::Value;
    std::uint8_t setMask = 0;
    std::uint32_t percentFormatId = 0;  // into ChartModel's format texts; 0 = ""
    friend bool operator==(const SeriesStyle&, const SeriesStyle&) = default;
};
static_assert(sizeof(SeriesStyle) <= 16, "a million-series pie keeps its settings in 16 MB");

}  // namespace ChartLib
