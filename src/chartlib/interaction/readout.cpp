/*
 * Builds the reader's text for a hit target. readoutText picks a list of lines, one fact each, by
 * the target's kind and joins them with the empty lines dropped. A single category reads one row's
 * values. A dense column asks extremesIn for each series, so the values pass's block envelopes
 * stand for most of its rows. A slice asks PieRanks for its rank, and a sliver reads its angles
 * and widest slice from PieValues. Past kMaxListedSeries, series are only counted.
 */
#include "chartlib/interaction/readout.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "chartlib/interaction/pie_ranks.h"
#include "chartlib/interaction/series_extremes.h"
#include "chartlib/interaction/value_text.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/text/display_text.h"
#include "chartlib/values/chart_values.h"

namespace ChartLib {

using namespace Qt::StringLiterals;

namespace {

// The readouts' words, in the user's language where Qt has them.
struct Readout {
    // Gives Readout a static tr() with "Readout" as its translation context.
    Q_DECLARE_TR_FUNCTIONS(Readout)
};

// A dense column lists at most this many series, then counts the rest.
constexpr int kMaxListedSeries = 12;

// A label as a readout line names it: flush, without the blanks that pad it on the left
// (a record's label cell starts with one).
QString readoutName(QStringView label) {
    const QString text = displayText(label);
    qsizetype first = 0;
    // Only spaces are stripped, and only at the start: "  Total" reads "Total", while trailing
    // blanks stay.
    while (first < text.size() && text[first] == u' ') {
        ++first;
    }
    return text.mid(first);
}

QString rowName(const ChartModel& model, std::int64_t row) {
    return readoutName(model.rowLabel(static_cast<int>(row)));
}

QString seriesName(const ChartModel& model, std::int64_t series) {
    return readoutName(model.seriesLabel(static_cast<int>(series)));
}

QString moreSeriesLine(int listed, int count) {
    // Gives an empty line when every series is listed, and joined drops it. With 15 series and 12
    // listed it reads "+3 more series".
    return count > listed ? Readout::tr("+%1 more series").arg(countText(count - listed))
                          : QString();
}

QStringList categoryLines(const ChartModel& model, std::int64_t row) {
    const NumberFormat format = readoutFormat(model);
    QStringList lines{rowName(model, row)};
    const int listed = std::min(model.seriesCount(), kMaxListedSeries);
    for (int series = 0; series < listed; ++series) {
        // One line per listed series, its value shown with the value axis's format beside the full
        // number.
        lines << u"%1: %2"_s.arg(seriesName(model, series),
                                 valueText(model.value(static_cast<int>(row), series), format));
    }
    lines << moreSeriesLine(listed, model.seriesCount());
    return lines;
}

QString extremeText(const ChartModel& model, const RowValue& extreme, const NumberFormat& format) {
    return Readout::tr("%1 at %2")
        .arg(valueText(extreme.value, format), rowName(model, extreme.row));
}

QStringList denseLines(const ChartModel& model, const BarValues& values, std::int64_t first,
                       std::int64_t last) {
    const NumberFormat format = readoutFormat(model);
    QStringList lines{
        Readout::tr("records %1–%2 (%3)")
            .arg(countText(first + 1), countText(last + 1), countText(last - first + 1))};
    const int listed = std::min(model.seriesCount(), kMaxListedSeries);
    for (int series = 0; series < listed; ++series) {
        const SeriesExtremes extremes = extremesIn(model, values, series, first, last);
        const QString name = seriesName(model, series);
        // extremesIn leaves row -1 when the series holds no finite value in the range, and the
        // smallest is then unset too.
        if (extremes.largest.row < 0) {
            lines << Readout::tr("%1: no finite value").arg(name);
            continue;
        }
        lines << Readout::tr("%1: largest %2, smallest %3")
                     .arg(name, extremeText(model, extremes.largest, format),
                          extremeText(model, extremes.smallest, format));
    }
    lines << moreSeriesLine(listed, model.seriesCount());
    return lines;
}

// Why a slice takes no angle: its value is missing, not finite or negative.
QString notDrawnReason(std::optional<double> value) {
    if (!value) {
        return Readout::tr("empty cell");
    }
    if (!std::isfinite(*value)) {
        return Readout::tr("not a finite value");
    }
    return Readout::tr("negative value");
}

double shareOf(const PieValues& values, double value) {
    return value * values.scale() / values.total();
}

QStringList sliceLines(const ChartModel& model, const PieValues& values, PieRanks& ranks,
                       std::int64_t series) {
    const int s = static_cast<int>(series);
    // A pie's values are read from row 0; with no rows the value reads as empty.
    const std::optional<double> value = model.rowCount() > 0 ? model.value(0, s) : std::nullopt;
    QStringList lines{seriesName(model, series), valueText(value, readoutFormat(model))};
    // A series not counted takes no angle and no rank, so only the reason follows its value.
    if (!values.counted().test(s)) {
        lines << Readout::tr("not drawn and not ranked: %1").arg(notDrawnReason(value));
        return lines;
    }
    // A zero total would divide by zero in shareOf, so the share line is left out then.
    if (values.total() > 0) {
        lines << Readout::tr("%1 of the total").arg(shareText(shareOf(values, *value)));
    }
    lines << Readout::tr("%1 of %2 by value")
                 .arg(ordinalText(ranks.rankOf(model, values, s)),
                      countText(ranks.rankedCount(values)));
    return lines;
}

QStringList sliverLines(const ChartModel& model, const PieValues& values, std::int64_t first,
                        std::int64_t last) {
    const int from = static_cast<int>(first);
    const int to = static_cast<int>(last);
    // The difference of the two countBefore calls counts the counted series in [from, to]. Slices
    // 3 to 7 take countBefore(8) - countBefore(3).
    const int count = values.counted().countBefore(to + 1) - values.counted().countBefore(from);
    // The sliver's share comes from its angle: the end of `to` minus the end of the slice before
    // `from`, over 360. For example, 36 degrees reads as 10%.
    const double together = (values.endDegrees(to) - values.endDegrees(from - 1)) / 360.0;
    const int widest = values.widestIn(from, to);
    // A widest slice with no value reads 0.
    const double largest = model.value(0, widest).value_or(0);
    return {Readout::tr("slices %1–%2: %3 to %4")
                .arg(countText(first + 1), countText(last + 1), seriesName(model, first),
                     seriesName(model, last)),
            Readout::tr("%1 slices drawn as one, together %2 of the total")
                .arg(countText(count), shareText(together)),
            Readout::tr("largest: %1, %2 (%3)")
                .arg(seriesName(model, widest), valueText(largest, readoutFormat(model)),
                     shareText(shareOf(values, largest)))};
}

QString joined(QStringList lines) {
    // Empty lines, such as an absent "+N more series" line, are removed first, so no blank line
    // shows.
    lines.removeAll(QString());
    return lines.join(u'\n');
}

}  // namespace

QString readoutText(const ChartTarget& target, const ChartModel& model, const ChartValues& values,
                    PieRanks& ranks) {
    switch (target.kind) {
        case TargetKind::None:
            return {};
        case TargetKind::Category:
            // A single row is one category; a range means one pixel column holds several.
            return joined(target.first == target.last
                              ? categoryLines(model, target.first)
                              : denseLines(model, values.bar, target.first, target.last));
        case TargetKind::Slice:
            return joined(sliceLines(model, values.pie, ranks, target.first));
        case TargetKind::Sliver:
            return joined(sliverLines(model, values.pie, target.first, target.last));
        case TargetKind::CutText:
            return readoutName(target.text);
        case TargetKind::LegendEntry:
            return seriesName(model, target.first);
    }
    // Reached only for a kind outside the cases listed above.
    return {};
}

}  // namespace ChartLib
