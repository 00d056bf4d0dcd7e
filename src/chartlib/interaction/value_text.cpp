/*
 * Turns values, shares and places into text for a reader. readoutFormat picks the value axis's
 * label format, and valueText shows that axis form beside the full number wherever the two differ.
 * Words are translated in the ValueText context.
 */
#include "chartlib/interaction/value_text.h"

#include <QCoreApplication>

#include <cmath>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

using namespace Qt::StringLiterals;

namespace {

// Words of the values' texts, in the user's language where Qt has them.
struct ValueText {
    Q_DECLARE_TR_FUNCTIONS(ValueText)
};

}  // namespace

NumberFormat readoutFormat(const ChartModel& model) {
    // For a pie the default format is used instead of the value axis's label format.
    if (model.chartType() == ChartType::Pie2d) {
        return NumberFormat{};
    }
    return parseNumberFormat(model.axis(AxisId::Value).labelFormat);
}

QString valueText(std::optional<double> value, const NumberFormat& axisFormat) {
    if (!value) {
        return ValueText::tr("empty");
    }
    if (std::isnan(*value)) {
        return u"NaN"_s;
    }
    if (std::isinf(*value)) {
        return *value > 0 ? u"Infinity"_s : u"-Infinity"_s;
    }
    const QString full = formatNumber(*value, NumberFormat{});
    const QString axis = formatNumber(*value, axisFormat);
    if (axis.isEmpty() || axis == full) {
        return full;
    }
    // Grouping alone adds nothing to read back.
    if (QString(axis).remove(u',') == full) {
        return axis;
    }
    // Otherwise both stand: the axis text first, then the full number in brackets.
    return u"%1 (%2)"_s.arg(axis, full);
}

QString shareText(double share) {
    static const NumberFormat percent = parseNumberFormat(u"0.0%"_s);
    return formatNumber(share, percent);
}

QString ordinalText(std::int64_t place) {
    const QString count = countText(place);
    const std::int64_t lastTwo = place % 100;
    // Places ending in 11, 12 or 13 take "th": 112 gives "112th", while 22 gives "22nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
            case 1:
                return ValueText::tr("%1st").arg(count);
            case 2:
                return ValueText::tr("%1nd").arg(count);
            case 3:
                return ValueText::tr("%1rd").arg(count);
            default:
                break;
        }
    }
    return ValueText::tr("%1th").arg(count);
}

}  // namespace ChartLib
