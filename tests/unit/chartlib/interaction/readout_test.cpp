/*
 * Tests the readout text a chart gives for whatever lies under a point: each series value of a bar
 * chart's category, full labels behind cut category labels, and the span and extremes of a dense
 * column of records. For pies it covers the share and rank of slices, why a slice is not drawn,
 * and the slices merged into one sliver, in English and with Japanese installed. Each point goes
 * through targetAt to a target, and readoutOf turns that target into text. The value, share,
 * ordinal and count formatters it uses are also checked directly.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "chart_fixtures.h"
#include "chartlib/interaction/chart_summary.h"
#include "chartlib/interaction/hit_test.h"
#include "chartlib/interaction/value_text.h"
#include "chartlib/pie/pie_slices.h"
#include "support/installed_language.h"

namespace ChartLib::testing {
namespace {

using namespace Qt::StringLiterals;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two series over four categories, mixing a fractional value, a negative one, NaN, an empty cell
// and values of ±0.25.
std::unique_ptr<Chart> salesChart() {
    return makeChart({u"2025"_s, u"2024"_s}, {{u"Jan"_s, {1612900.25, 1180250}},
                                              {u"Feb"_s, {-250000, kNaN}},
                                              {u"Mar"_s, {std::nullopt, 0.25}},
                                              {u"Apr"_s, {1960300, -0.25}}});
}

// The y at which the second axis line starts; the Mar case and the dense column point at this
// height or just above it.
double zeroY(const Chart& chart) {
    return chart.chartGeometry().bar.axisLines.at(1).y1();
}

QPointF legendEntry(const Chart& chart, int index) {
    return chart.chartGeometry().legend.labels.at(static_cast<std::size_t>(index)).box.center();
}

struct PointCase {
    const char* name;
    std::function<QPointF(const Chart&)> point;
    QString expected;
};

TEST(Readout, TellsWhatIsUnderThePointerOfABarChart) {
    const PointCase cases[] = {
        {"two series, axis text and full value", [](const Chart& c) { return barCentre(c, 0, 0); },
         u"Jan\n2025: 1,612,900 (1612900.25)\n2024: 1,180,250"_s},
        {"negative bar and NaN", [](const Chart& c) { return barCentre(c, 1, 0); },
         u"Feb\n2025: -250,000\n2024: NaN"_s},
        {"empty cell and a value the axis writes as nothing",
         [](const Chart& c) {
             // Mar has an empty 2025 cell and a 2024 bar of only 0.25, so the point is the middle
             // of the category's area at that height rather than a bar centre.
             return QPointF(categoryTarget(c.chartGeometry(), c.model(), 2).area.center().x(),
                            zeroY(c));
         },
         u"Mar\n2025: empty\n2024: 0.25"_s},
        {"-0.25 next to a tall bar", [](const Chart& c) { return barCentre(c, 3, 0); },
         u"Apr\n2025: 1,960,300\n2024: -0.25"_s},
        {"above the short bars of a category",
         [](const Chart& c) {
             // Two pixels below the plot top, above Feb's bars, the readout is empty.
             return QPointF(barCentre(c, 1, 0).x(), c.chartGeometry().bar.plot.top() + 2);
         },
         QString()},
        {"the margin", [](const Chart&) { return QPointF(2, 2); }, QString()},
        {"a legend entry", [](const Chart& c) { return legendEntry(c, 1); }, u"2024"_s},
    };
    const auto chart = salesChart();
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF point = c.point(*chart);
        // Guards against a case function returning the origin (0, 0), which isNull reports.
        ASSERT_FALSE(point.isNull());
        EXPECT_EQ(chart->readoutOf(chart->targetAt(point)), c.expected);
    }
}

TEST(Readout, OneSeriesAndACutLabel) {
    std::vector<Row> rows;
    for (int i = 0; i < 12; ++i) {
        rows.push_back({u"m%1 is a label far too long to fit under its category"_s.arg(i),
                        {double(i + 1) * 1000}});
    }
    // Bar 2 holds 3 × 1000, written as 3,000, and its readout gives the whole label rather than
    // the cut one.
    const auto chart = makeChart({u"Units"_s}, rows);
    EXPECT_EQ(chart->readoutOf(chart->targetAt(barCentre(*chart, 2, 0))),
              rows[2].label + u"\nUnits: 3,000"_s);
    const auto& labels = chart->chartGeometry().bar.categoryLabels;
    ASSERT_FALSE(labels.empty());
    for (const TextBox& label : labels) {
        SCOPED_TRACE(label.text.toStdString());
        ASSERT_TRUE(label.text.endsWith(u'…'));
        const QString shown = label.text.chopped(1);
        // The text before the ellipsis must begin some row's label, and hovering over the cut
        // label must give that label whole.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const Row& r) { return r.label.startsWith(shown); });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(chart->readoutOf(chart->targetAt(label.box.center())), row->label);
    }
}

TEST(Readout, ALabelCutInTheMiddleShowsWhole) {
    std::vector<Row> rows;
    for (int i = 1; i <= 12; ++i) {
        rows.push_back({u"Quarterly revenue of the consolidated company division %1"_s.arg(i),
                        {double(i) * 1000}});
    }
    const auto chart = makeChart({u"Units"_s}, rows);
    const auto& labels = chart->chartGeometry().bar.categoryLabels;
    ASSERT_FALSE(labels.empty());
    for (const TextBox& label : labels) {
        SCOPED_TRACE(label.text.toStdString());
        // These labels are cut without a trailing ellipsis, so the row is taken from label.row,
        // and the point is the centre of the bounding rectangle of the label's drawn corners.
        ASSERT_FALSE(label.text.endsWith(u'…'));
        EXPECT_EQ(chart->readoutOf(chart->targetAt(drawnCorners(label).boundingRect().center())),
                  rows[std::size_t(label.row)].label);
    }
}

TEST(Readout, ADenseColumnNamesItsRecordsAndTheirExtremes) {
    std::vector<Row> rows;
    for (int i = 0; i < 1000; ++i) {
        // Row 2, for example, holds 15,838 % 1000 = 838 in a and -(209,458 % 997) = -88 in b.
        rows.push_back({u"L%1"_s.arg(i), {double((i * 7919) % 1000), -double((i * 104729) % 997)}});
    }
    // At 200 × 300 the plot is at most 120 px wide for 1000 records, so one category target spans
    // a range of records, from first to last.
    const auto chart = makeChart({u"a"_s, u"b"_s}, rows, false, QSize(200, 300));
    const QRectF plot = chart->chartGeometry().bar.plot;
    ASSERT_LE(plot.width(), 120);
    const ChartTarget target = chart->targetAt(QPointF(plot.left() + 40.5, zeroY(*chart) - 1));
    ASSERT_EQ(target.kind, TargetKind::Category);
    ASSERT_GT(target.last, target.first);
    // The largest and smallest of each series over the records named, found by reading them.
    QStringList expected{u"records %1–%2 (%3)"_s.arg(countText(target.first + 1),
                                                     countText(target.last + 1),
                                                     countText(target.last - target.first + 1))};
    for (int s = 0; s < 2; ++s) {
        // low and high start at the first record and move only on a strictly smaller or larger
        // value, so among equal values the earliest record is named.
        std::int64_t low = target.first;
        std::int64_t high = target.first;
        for (std::int64_t row = target.first; row <= target.last; ++row) {
            const auto& v = rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(s)];
            low = *v < *rows[static_cast<std::size_t>(low)].values[static_cast<std::size_t>(s)]
                      ? row
                      : low;
            high = *v > *rows[static_cast<std::size_t>(high)].values[static_cast<std::size_t>(s)]
                       ? row
                       : high;
        }
        const auto text = [&](std::int64_t row) {
            const double v =
                *rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(s)];
            // Values use the axis format #,### and a record is named by its zero-based row, as in
            // the labels L0 to L999, while the heading counts records from 1.
            return u"%1 at L%2"_s.arg(valueText(v, parseNumberFormat(u"#,###"_s))).arg(row);
        };
        expected << u"%1: largest %2, smallest %3"_s.arg(s == 0 ? u"a"_s : u"b"_s, text(high),
                                                         text(low));
    }
    EXPECT_EQ(chart->readoutOf(target), expected.join(u'\n'));
}

TEST(Readout, SlicesTellShareAndRankAndWhyOthersAreNotDrawn) {
    const auto chart = makeChart({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s},
                                 {{u"Pie"_s, {50, 30, 20, kNaN, -4, 20}}}, true);
    // The four slices 50, 30, 20 and 20 total 120, so 50 is 41.7% and each 20 is 16.7%; NaN and -4
    // are neither drawn nor ranked.
    const PieValues& pie = chart->chartValues().pie;
    EXPECT_EQ(chart->readoutOf(chart->targetAt(sliceMiddle(*chart, 0))),
              u"A\n50\n41.7% of the total\n1st of 4 by value"_s);
    // Equal values rank in series order.
    EXPECT_EQ(chart->readoutOf(chart->targetAt(sliceMiddle(*chart, 2))),
              u"C\n20\n16.7% of the total\n3rd of 4 by value"_s);
    EXPECT_EQ(chart->readoutOf(chart->targetAt(sliceMiddle(*chart, 5))),
              u"F\n20\n16.7% of the total\n4th of 4 by value"_s);
    // D and E have no drawn area to point at, so their targets come straight from sliceTarget.
    EXPECT_EQ(chart->readoutOf(sliceTarget(chart->chartGeometry(), pie, 3)),
              u"D\nNaN\nnot drawn and not ranked: not a finite value"_s);
    EXPECT_EQ(chart->readoutOf(sliceTarget(chart->chartGeometry(), pie, 4)),
              u"E\n-4\nnot drawn and not ranked: negative value"_s);
    const QPointF centre = chart->chartGeometry().pie.center;
    const double radius = chart->chartGeometry().pie.radius;
    // A point beyond the radius on both axes lies outside the disc and gives no readout.
    EXPECT_EQ(chart->readoutOf(chart->targetAt(centre + QPointF(radius + 3, radius + 3))),
              QString());
}

// In Japanese every word changes and every number stays as the chart writes it.
TEST(Readout, JapaneseWordsAroundTheSameNumbers) {
    // The test stops unless the Japanese translation is loaded.
    const chartview::testing::InstalledLanguage japanese(chartview::testing::kJapanese);
    ASSERT_TRUE(japanese.loaded());
    const auto pie = makeChart({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s},
                               {{u"Pie"_s, {50, 30, 20, kNaN, -4, 20}}}, true);
    EXPECT_EQ(pie->readoutOf(pie->targetAt(sliceMiddle(*pie, 0))),
              u"A\n50\n全体の 41.7%\n値の大きさで 4 個中 1 位"_s);
    EXPECT_EQ(pie->readoutOf(sliceTarget(pie->chartGeometry(), pie->chartValues().pie, 3)),
              u"D\nNaN\n描画も順位付けもしない: 有限の値ではない"_s);
    EXPECT_EQ(chartName(u"売上"_s, pie->model()), u"売上、円グラフ"_s);
    // The pie's range runs from -4 to 50, so the summary takes in the unranked -4.
    EXPECT_EQ(ChartSummary().description(pie->model(), pie->chartValues()),
              u"扇形 6 個: A, B, C, D, E, F。値は -4 から 50"_s);

    const auto bars = salesChart();
    EXPECT_EQ(bars->readoutOf(bars->targetAt(barCentre(*bars, 0, 0))),
              u"Jan\n2025: 1,612,900 (1612900.25)\n2024: 1,180,250"_s);
    // The value range keeps the same grouping as in English: -250,000 to 1,960,300.
    EXPECT_EQ(ChartSummary().description(bars->model(), bars->chartValues()),
              u"項目 4 個、系列 2 個: 2025, 2024。値は -250,000 から 1,960,300"_s);
}

TEST(Readout, AMergedSliverNamesItsSlices) {
    std::vector<QString> names{u"Big"_s};
    std::vector<std::optional<double>> values{1000};
    for (int i = 1; i <= 50; ++i) {
        names.push_back(u"s%1"_s.arg(i));
        // The small values 0.0005 to 0.025 sum to 0.6375, about 0.06% of the total 1000.6375,
        // which shows as 0.1%; the largest of them, 0.025, shows as 0.0%.
        values.push_back(0.0005 * i);
    }
    const auto chart = makeChart(names, {{u"Pie"_s, values}}, true);
    const PieGeometry& pie = chart->chartGeometry().pie;
    // Big and one sliver standing for the 50 small slices are the only drawn slices.
    ASSERT_EQ(pie.slices.size(), 2u);
    const FilledSlice& sliver = pie.slices[1];
    // Nine tenths of the radius along the sliver's middle angle lies inside the sliver.
    const QPointF inside =
        pointOnCircle(pie.center, pie.radius * 0.9, sliver.startDegrees + sliver.spanDegrees / 2);
    EXPECT_EQ(chart->readoutOf(chart->targetAt(inside)),
              u"slices 2–51: s1 to s50\n50 slices drawn as one, together 0.1% of the total\n"
              "largest: s50, 0.025 (0.0%)"_s);
}

TEST(ValueText, SpellsOutWhatTheAxisCannotShow) {
    // With #,### the axis drops fractions, so a value it cannot show whole gets its full value in
    // parentheses, and values with no whole part are written in full.
    const NumberFormat axis = parseNumberFormat(u"#,###"_s);
    const struct {
        std::optional<double> value;
        QString expected;
    } cases[] = {
        {1612900.25, u"1,612,900 (1612900.25)"_s},
        {1180250, u"1,180,250"_s},
        {0, u"0"_s},
        {0.4, u"0.4"_s},
        {-0.4, u"-0.4"_s},
        {kNaN, u"NaN"_s},
        {std::numeric_limits<double>::infinity(), u"Infinity"_s},
        {-std::numeric_limits<double>::infinity(), u"-Infinity"_s},
        {std::nullopt, u"empty"_s},
        {0.1 + 0.2, u"0.30000000000000004"_s},
    };
    for (const auto& c : cases) {
        // 0.1 + 0.2 comes back with all its digits, 0.30000000000000004, rather than rounded.
        EXPECT_EQ(valueText(c.value, axis), c.expected);
    }
    EXPECT_EQ(shareText(0.0625), u"6.3%"_s);
    // 0.0625 is 6.25%, and both signs round to 6.3%, away from zero.
    EXPECT_EQ(shareText(-0.0625), u"-6.3%"_s);
    EXPECT_EQ(shareText(0.124), u"12.4%"_s);
    // Counts and ranks are grouped like the totals beside them.
    const std::pair<int, const char*> ordinals[] = {{1, "1st"},
                                                    {2, "2nd"},
                                                    {3, "3rd"},
                                                    {4, "4th"},
                                                    {11, "11th"},
                                                    {12, "12th"},
                                                    {13, "13th"},
                                                    {21, "21st"},
                                                    {112, "112th"},
                                                    {1001, "1,001st"},
                                                    {236117, "236,117th"},
                                                    {1000012, "1,000,012th"}};
    for (const auto& [place, text] : ordinals) {
        // 11, 12 and 13 take th, while 21 and 1,001 take st, and ranks of four or more digits are
        // grouped with commas.
        EXPECT_EQ(ordinalText(place), QString::fromLatin1(text));
    }
    EXPECT_EQ(countText(952155), u"952,155"_s);
    EXPECT_EQ(moreText(1204), u"+1,204 more"_s);
}

}  // namespace
}  // namespace ChartLib::testing
