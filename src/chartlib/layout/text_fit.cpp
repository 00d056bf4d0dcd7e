/*
 * Turns labels and counts into drawable strings: fitText fits text to a width or gives an empty
 * string, and the count helpers group digits with one format, parsed once, for the legend's notes.
 */
#include "chartlib/layout/text_fit.h"

#include "chartlib/format/number_format.h"

namespace ChartLib {

using namespace Qt::StringLiterals;

QString fitText(const QString& text, double maxWidth, const TextMetrics& metrics) {
    // This also catches NaN, where every comparison is false.
    if (!(maxWidth > 0)) {
        return QString();
    }
    QString fitted = metrics.elided(text, maxWidth);
    // If even the elided text is still too wide, nothing is shown.
    if (metrics.width(fitted) > maxWidth) {
        return QString();
    }
    return fitted;
}

QString countText(long long count) {
    static const NumberFormat grouped = parseNumberFormat(u"#,##0"_s);
    return formatNumber(static_cast<double>(count), grouped);
}

QString moreText(long long leftOut) {
    return u"+%1 more"_s.arg(countText(leftOut));
}

QString positionText(long long first, long long last, long long count) {
    return u"%1–%2 of %3"_s.arg(countText(first), countText(last), countText(count));
}

}  // namespace ChartLib
