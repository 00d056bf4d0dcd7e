#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "chartlib/format/number_format.h"

namespace ChartLib {

// A cell's value for a reader: as `axisFormat` writes it and, where that is not already the
// full value, the shortest text that reads back to the same double in brackets
// ("1,612,900 (1612900.25)"); the full form alone where the format gives no text; "NaN",
// "Infinity", "-Infinity" and "empty" spelled out.
QString valueText(std::optional<double> value, const NumberFormat& axisFormat);

// A count with thousands grouping: "12,480".
QString countText(std::int64_t count);

// A share of 1 as a percentage with one decimal, halves away from zero: "12.4%".
QString shareText(double share);

// "1st", "2nd", "3rd", "4th", "11th", "21st", ...
QString ordinalText(std::int64_t place);

}  // namespace ChartLib
