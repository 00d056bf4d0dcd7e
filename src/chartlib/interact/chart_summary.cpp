/*
 * Builds the text a reader hears for a chart. chartName joins the caption, when there is one, with
 * the chart's kind. ChartSummary::description counts groups or slices and series, names up to
 * twelve series, and gives the range of finite values in the tooltip format. description keeps its
 * text together with the model revision it was built for, and returns the kept text while that
 * revision is unchanged.
 */
#include "chartlib/interact/chart_summary.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chartlib/interact/value_text.h"
#include "chartlib/layout/chart_values.h"
#include "chartlib/layout/display_text.h"
#include "chartlib/model/chart_model.h"

namespace ChartLib {

using namespace Qt::StringLiterals;

namespace {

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

// The per-series totals of the values pass are used only when every row is counted and that pass
// kept series. Otherwise each cell of the first `rows` rows is read; an empty cell becomes NaN,
// which add skips.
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
        names << u"+%1 more"_s.arg(countText(model.seriesCount() - named));
    }
    return names.join(u", "_s);
}

QString plural(std::int64_t count, const QString& one, const QString& many) {
    return u"%1 %2"_s.arg(countText(count), count == 1 ? one : many);
}

}  // namespace

QString chartName(const QString& caption, const ChartModel& model) {
    const QString kind = model.chartType() == ChartType::Pie2d ? u"pie chart"_s : u"bar chart"_s;
    return caption.isEmpty() ? kind : u"%1, %2"_s.arg(caption, kind);
}

const QString& ChartSummary::description(const ChartModel& model, const ChartValues& values) {
    if (made_ && revision_ == model.revision()) {
        return text_;
    }
    const bool pie = model.chartType() == ChartType::Pie2d;
    // A pie reads only its first row, so rows is 0 or 1. With no rows the slice count is 0 even
    // when series exist.
    const int rows = pie ? std::min(model.rowCount(), 1) : model.rowCount();
    QString text = pie ? plural(rows > 0 ? model.seriesCount() : 0, u"slice"_s, u"slices"_s)
                       : u"%1, %2"_s.arg(plural(rows, u"group"_s, u"groups"_s),
                                         plural(model.seriesCount(), u"series"_s, u"series"_s));
    if (model.seriesCount() > 0) {
        text += u": "_s + seriesNames(model);
    }
    const Span span = spanOfRows(model, values.bar, rows);
    if (!span.empty()) {
        // As the tooltips give them, so a reader hears the same number either way.
        const NumberFormat format = readoutFormat(model);
        text += u"; values from %1 to %2"_s.arg(valueText(span.low, format),
                                                valueText(span.high, format));
    }
    // Stored only once the whole text is built. made_ keeps a model at revision 0 from matching
    // the default revision_ before any text exists.
    text_ = text;
    revision_ = model.revision();
    made_ = true;
    return text_;
}

}  // namespace ChartLib
