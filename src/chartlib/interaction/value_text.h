#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "chartlib/format/number_format.h"
#include "chartlib/text/text_fit.h"

namespace ChartLib {

class ChartModel;

// The number format readouts, tooltips and the chart's description give its values: the
// value axis's for a bar chart; the general one for a pie, which draws no value axis.
NumberFormat readoutFormat(const ChartModel& model);

// A cell's value for a reader: as `axisFormat` writes it and, where that is not already the
// full value, the shortest text that reads back to the same double in brackets
// ("1,612,900 (1612900.25)"); the full form alone where the format gives no text; "NaN",
// "Infinity", "-Infinity" and "empty" spelled out.
QString valueText(std::optional<double> value, const NumberFormat& axisFormat);

// A share of 1 as a percentage with one decimal, halves away from zero: "12.4%".
QString shareText(double share);

// "1st", "2nd", "3rd", "4th", "11th", "21st", ..., grouped as counts are: "236,117th".
QString ordinalText(std::int64_t place);

}  // namespace ChartLib
