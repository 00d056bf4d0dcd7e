/*
 * Runs the whole load sequence from a launch line to a filled chart, and checks its outcome, the
 * caption it reports and the chart it leaves. The helper load splits the line into its eight
 * fields and records the caption through the callback; an outcome with no value means the load
 * succeeded. Cases cover files that cannot make a table, a short read, the bar and pie layouts,
 * and a file of one half record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "load/load_sequence.h"
#include "support/host_files.h"
#include "support/record_files.h"

namespace chartview {
namespace {

using namespace Qt::StringLiterals;
using chartview::testing::encodeFile;
using chartview::testing::fileHoldingLessThanItsLength;
using chartview::testing::numberedRecords;
using chartview::testing::TempFiles;

struct Loaded {
    LoadOutcome outcome;
    // A caption no test passes, so a test can tell whether the callback ran.
    QString caption = u"Form1"_s;
};

// Runs the load sequence for `path` with the other seven fields from `rest`
// ("|CaptionA|CaptionB|choice|kind|name1|name2|second").
Loaded load(ChartLib::Chart& chart, const std::string& path, const std::string& rest) {
    const auto fields = LaunchFields::split(path + rest);
    EXPECT_TRUE(fields.has_value());
    Loaded loaded;
    loaded.outcome = runLoadSequence(*fields, chart, [&](const QString& c) { loaded.caption = c; });
    return loaded;
}

TEST(LoadSequenceTest, RefusesFilesThatCannotMakeATable) {
    TempFiles files;
    // One byte under the 200 that make a file of one empty record.
    files.write(u"short"_s, QByteArray(199, 'x'));
    files.write(u"empty"_s, QByteArray());
    struct Case {
        const char* name;
        std::string path;
        ExitStatus status;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", files.path(u"nothing"_s), ExitStatus::NoInput, "No such file"},
        {"empty path", "", ExitStatus::NoInput, "No such file"},
        {"directory", files.path(u"."_s), ExitStatus::NoInput, "Is a directory"},
        {"trailing blank", files.path(u"short "_s), ExitStatus::NoInput, "No such file"},
        {"199 bytes", files.path(u"short"_s), ExitStatus::DataError, "too short"},
        {"0 bytes", files.path(u"empty"_s), ExitStatus::DataError, "too short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartLib::Chart chart;
        // The choice field, 0, picks the first caption.
        const Loaded loaded = load(chart, c.path, "|Caption A|Caption B|0|0|S1|S2|1");
        ASSERT_TRUE(loaded.outcome.has_value());
        EXPECT_EQ(loaded.outcome->status, c.status);
        EXPECT_NE(loaded.outcome->message.find(c.reason), std::string::npos)
            << loaded.outcome->message;
        EXPECT_EQ(loaded.caption, u"Caption A"_s);  // chosen before the file is looked at
        EXPECT_EQ(chart.model().seriesCount(), 0);  // nothing half-built reaches the chart
    }
}

// A read that ends early fails the load without a message, before the chart is touched.
TEST(LoadSequenceTest, AFileHoldingLessThanItsLengthFailsSilently) {
    // Empty when the host has no such file, in which case the test skips.
    const std::optional<std::string> path = fileHoldingLessThanItsLength();
    if (!path) {
        GTEST_SKIP() << "this host has no sysfs file that holds less than its length";
    }
    ChartLib::Chart chart;
    const Loaded loaded = load(chart, *path, "|Caption A|Caption B|0|0|S1|S2|1");
    ASSERT_TRUE(loaded.outcome.has_value());
    EXPECT_EQ(loaded.outcome->status, ExitStatus::IoError);
    EXPECT_TRUE(loaded.outcome->message.empty()) << loaded.outcome->message;
    EXPECT_EQ(chart.model().seriesCount(), 0);
}

TEST(LoadSequenceTest, BarSeriesFollowSecondSeries) {
    TempFiles files;
    const std::string path = files.write(u"d.dat"_s, encodeFile(numberedRecords(3)));
    struct Case {
        const char* second;
        int series;
        QString secondLabel;
    };
    // Only exactly "0" leaves one series, and only exactly "1" labels the second series with
    // name2; "2", an empty field and "00" keep it under the default label.
    const Case cases[] = {{"0", 1, {}},
                          {"1", 2, u"Second"_s},
                          {"2", 2, u"Series 2"_s},
                          {"", 2, u"Series 2"_s},
                          {"00", 2, u"Series 2"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        ChartLib::Chart chart;
        // choice 1 picks caption B, and kind 0 a bar chart.
        const Loaded loaded = load(chart, path, std::string("|A|B|1|0|First|Second|") + c.second);
        ASSERT_FALSE(loaded.outcome.has_value());
        const ChartLib::ChartModel& model = chart.model();
        EXPECT_EQ(loaded.caption, u"B"_s);
        EXPECT_EQ(model.chartType(), ChartLib::ChartType::Bar2d);
        EXPECT_TRUE(model.showLegend());
        ASSERT_EQ(model.seriesCount(), c.series);
        // One row per record of the three-record file.
        EXPECT_EQ(model.rowCount(), 3);
        EXPECT_EQ(model.seriesLabel(0), u"First"_s);
        if (c.series == 2) {
            EXPECT_EQ(model.seriesLabel(1), c.secondLabel);
            // Record 2 holds 2.0 as value1 and 4.0 as value2.
            EXPECT_EQ(model.value(2, 1), 4.0);
        }
        // Row labels start with a blank before the record's label text.
        EXPECT_EQ(model.rowLabel(1).left(3), u" R1"_s);
        EXPECT_EQ(model.value(2, 0), 2.0);
        EXPECT_EQ(model.axis(ChartLib::AxisId::Value).labelFormat, u"#,###"_s);
        EXPECT_TRUE(model.axis(ChartLib::AxisId::SecondaryValue).hidden);
    }
}

TEST(LoadSequenceTest, PieHasOneLabelledSlicePerRecord) {
    TempFiles files;
    // 20 records and a 250-byte tail; the tail adds a 21st slice, which is empty.
    const std::string path = files.write(u"d.dat"_s, encodeFile(numberedRecords(20), 250));
    ChartLib::Chart chart;
    // kind 1 makes a pie, which uses neither name2 nor second.
    const Loaded loaded = load(chart, path, "|A|B|0|1|Sales|ignored|0");
    ASSERT_FALSE(loaded.outcome.has_value());
    const ChartLib::ChartModel& model = chart.model();
    EXPECT_EQ(model.chartType(), ChartLib::ChartType::Pie2d);
    // A pie has a single row, labelled with name1, and one series per record.
    EXPECT_EQ(model.rowCount(), 1);
    ASSERT_EQ(model.seriesCount(), 21);  // 8250 bytes: N = 20, the last slice empty
    EXPECT_EQ(model.rowLabel(0), u"Sales"_s);
    EXPECT_EQ(model.seriesLabel(19).left(4), u" R19"_s);
    EXPECT_FALSE(model.value(0, 20).has_value());
    // Every slice, the empty one included, gets outside percent labels.
    for (int series = 0; series < model.seriesCount(); ++series) {
        const ChartLib::SeriesStyle& style = model.seriesStyle(series);
        EXPECT_EQ(style.labelLocation, ChartLib::LabelLocation::Outside);
        EXPECT_EQ(style.labelComponent, ChartLib::LabelComponent::Percent);
        EXPECT_EQ(model.percentFormat(series), u"0%"_s);
    }
}

TEST(LoadSequenceTest, AFileOfOneEmptyRecordGivesOneEmptyRowOrSlice) {
    TempFiles files;
    // 200 bytes of a non-zero byte make exactly one half record.
    const std::string path = files.write(u"half"_s, QByteArray(200, '\x7f'));
    for (const char* kind : {"0", "1"}) {
        SCOPED_TRACE(kind);
        ChartLib::Chart chart;
        const Loaded loaded = load(chart, path, std::string("|A|B|0|") + kind + "|S1|S2|0");
        ASSERT_FALSE(loaded.outcome.has_value());
        EXPECT_EQ(chart.model().rowCount(), 1);
        EXPECT_EQ(chart.model().seriesCount(), 1);
        // The half record's cell has no value, for a bar row and a pie slice alike.
        EXPECT_FALSE(chart.model().value(0, 0).has_value());
    }
}

}  // namespace
}  // namespace chartview
