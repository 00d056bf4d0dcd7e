#pragma once

#include <cstdint>

// The chart control's codes: each has one name here, and its number is what the control's
// callers and `--describe` read and write.
namespace ChartLib {

// What the chart draws. The table it is given is read the same way for both.
enum class ChartType : std::uint8_t { Bar2d = 1, Pie2d = 14 };

// The axes of a bar chart: category (x), value (y) and secondary value (y2).
enum class AxisId : std::uint8_t { Category = 0, Value = 1, SecondaryValue = 2 };
inline constexpr int kAxisCount = 3;

// How a series is filled: not at all, in its fill colour, or in its fill colour with a
// hatch pattern (its pattern code) drawn over it in its pattern colour.
enum class BrushStyle : std::uint8_t { Null = 0, Solid = 1, Pattern = 2 };
// Pattern codes the control accepts as a brush's `Index`: 0 .. kPatternCodeCount-1.
inline constexpr int kPatternCodeCount = 18;

// Where a data point label goes; the control accepts codes 0 .. kLabelLocationMax, of which
// these two are drawn.
enum class LabelLocation : std::uint8_t { None = 0, Outside = 6 };
inline constexpr int kLabelLocationMax = 8;

// What a data point label shows: a bit set of these components, 0 .. kLabelComponentMax.
enum class LabelComponent : std::uint8_t { Value = 1, Percent = 2 };
inline constexpr int kLabelComponentMax = 15;

constexpr LabelComponent operator|(LabelComponent a, LabelComponent b) {
    return LabelComponent(std::uint8_t(a) | std::uint8_t(b));
}
// Whether the set `components` holds `component`.
constexpr bool shows(LabelComponent components, LabelComponent component) {
    return (std::uint8_t(components) & std::uint8_t(component)) != 0;
}

// The number a code stands for, as callers and `--describe` write it.
template <typename Code>
constexpr int codeOf(Code code) {
    return static_cast<int>(code);
}

}  // namespace ChartLib
