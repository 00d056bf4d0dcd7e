/*
 * Builds the text a reader hears for a chart, with every word passed through Qt's translation.
 * chartName joins the caption, when there is one, with the chart's kind. ChartSummary::description
 * counts categories or slices and series, names up to twelve series, and gives the range of finite
 * values in the readout format. description keeps its text with the model revision it was built
 * for and returns it unchanged while that revision holds. Translatable strings carry their count
 * as %1, so a translation can place the number.
 */
#include "chartlib/interaction/chart_summary.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chartlib/interaction/value_text.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/text/display_text.h"
#include "chartlib/values/chart_values.h"

namespace ChartLib {

using namespace Qt::StringLiterals;

namespace {

// The chart's spoken summary, in the user's language where Qt has it.
struct Words {
    // The translation context is ChartSummary, so translators find these strings under that name
    // rather than under Words.
    Q_DECLARE_TR_FUNCTIONS(ChartSummary)
};

constexpr int kMaxNamed = 12;

// Running minimum and maximum of finite values only. It starts inverted (low +inf, high -inf), so
// empty() holds until the first finite value is added.
struct Span {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double value) {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    bool empty() const { return low > high; }
};

// Per-series totals of the values pass are used only when every row counts and that pass kept
// series. Otherwise each cell of the first `rows` rows is read; an empty cell becomes NaN, which
// add skips.
Span spanOfRows(const ChartModel& model, const BarValues& values, int rows) {
    Span span;
    if (rows == model.rowCount() && !values.series.empty()) {
        for (const BlockEnvelopes& series : values.series) {
            const ColumnEnvelope total = series.total();
            if (!total.empty()) {
                span.add(total.low);
                span.add(total.high);
            }
        }
        return span;
    }
    for (int row = 0; row < rows; ++row) {
        for (int series = 0; series < model.seriesCount(); ++series) {
            span.add(model.value(row, series).value_or(std::nan("")));
        }
    }
    return span;
}

QString seriesNames(const ChartModel& model) {
    QStringList names;
    // Past twelve series the rest are only counted: 15 series give twelve names, then "+3 more".
    const int named = std::min(model.seriesCount(), kMaxNamed);
    for (int series = 0; series < named; ++series) {
        names << displayText(model.seriesLabel(series));
    }
    if (model.seriesCount() > named) {
        names << Words::tr("+%1 more").arg(countText(model.seriesCount() - named));
    }
    return names.join(u", "_s);
}

// `one` or `many`, whichever reads with `count`, holding it as %1.
QString counted(std::int64_t count, const QString& one, const QString& many) {
    // The chosen string must hold %1 for the grouped count: 12480 with "%1 categories" gives
    // "12,480 categories". A count of 0 takes the plural form.
    return (count == 1 ? one : many).arg(countText(count));
}

}  // namespace

QString chartName(const QString& caption, const ChartModel& model) {
    const QString kind =
        model.chartType() == ChartType::Pie2d ? Words::tr("pie chart") : Words::tr("bar chart");
    return caption.isEmpty() ? kind : Words::tr("%1, %2").arg(caption, kind);
}

const QString& ChartSummary::description(const ChartModel& model, const ChartValues& values) {
    if (made_ && revision_ == model.revision()) {
        return text_;
    }
    const bool pie = model.chartType() == ChartType::Pie2d;
    // A pie reads only its first row, so rows is 0 or 1. With no rows the slice count is 0 even
    // when series exist.
    const int rows = pie ? std::min(model.rowCount(), 1) : model.rowCount();
    QString text =
        pie ? counted(rows > 0 ? model.seriesCount() : 0, Words::tr("%1 slice"),
                      Words::tr("%1 slices"))
            : Words::tr("%1, %2").arg(
                  counted(rows, Words::tr("%1 category"), Words::tr("%1 categories")),
                  counted(model.seriesCount(), Words::tr("%1 series"), Words::tr("%1 series")));
    if (model.seriesCount() > 0) {
        text += u": "_s + seriesNames(model);
    }
    const Span span = spanOfRows(model, values.bar, rows);
    if (!span.empty()) {
        // As the tooltips give them, so a reader hears the same number either way.
        const NumberFormat format = readoutFormat(model);
        // Both ends are formatted with the same format, so a reader hears each number as its
        // tooltip gives it.
        text += Words::tr("; values from %1 to %2")
                    .arg(valueText(span.low, format), valueText(span.high, format));
    }
    // Stored only once the whole text is built. made_ keeps a model at revision 0 from matching
    // the default revision_ before any text exists.
    text_ = text;
    revision_ = model.revision();
    made_ = true;
    return text_;
}

}  // namespace ChartLib
