/*
 * Turns numbers into text for a reader: cell values in the axis format with the full form
 * alongside, counts with grouping, shares as percentages, and English ordinals. The count and
 * share formats are parsed once, on first use, and kept in function statics.
 */
#include "chartlib/interact/value_text.h"

#include <cmath>

namespace ChartLib {

using namespace Qt::StringLiterals;

QString valueText(std::optional<double> value, const NumberFormat& axisFormat) {
    if (!value) {
        return u"empty"_s;
    }
    if (std::isnan(*value)) {
        return u"NaN"_s;
    }
    if (std::isinf(*value)) {
        return *value > 0 ? u"Infinity"_s : u"-Infinity"_s;
    }
    const QString full = formatNumber(*value, NumberFormat{});
    const QString axis = formatNumber(*value, axisFormat);
    // The full form alone is used when the axis format gives no text or gives the same text.
    if (axis.isEmpty() || axis == full) {
        return full;
    }
    // Grouping alone adds nothing to read back.
    if (QString(axis).remove(u',') == full) {
        return axis;
    }
    return u"%1 (%2)"_s.arg(axis, full);
}

QString countText(std::int64_t count) {
    static const NumberFormat grouped = parseNumberFormat(u"#,##0"_s);
    return formatNumber(static_cast<double>(count), grouped);
}

QString shareText(double share) {
    static const NumberFormat percent = parseNumberFormat(u"0.0%"_s);
    return formatNumber(share, percent);
}

QString ordinalText(std::int64_t place) {
    // Places ending in 11, 12 or 13 take "th": 112 has lastTwo 12 and becomes "112th", while 21
    // becomes "21st".
    const std::int64_t lastTwo = place % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return QString::number(place) + QLatin1StringView(suffix);
}

}  // namespace ChartLib
