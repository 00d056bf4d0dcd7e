/*
 * Checks launchText. It builds the eight-field launch line for a file: its path, its base name as
 * both captions, 0 as the choice, 0 for a bar or 1 for a pie, the two series names, and 1. A |
 * anywhere in the path, in a folder or in the name, gives no line at all.
 */
#include <gtest/gtest.h>

#include "open/launch_text.h"

namespace chartview::open {
namespace {

using namespace Qt::StringLiterals;

TEST(LaunchText, NamesTheFileByItsBaseNameAndRefusesTheSeparator) {
    const SeriesNames names{u"Value 1"_s, u"Value 2"_s};
    struct Case {
        const char* name;
        QString file;
        ChartChoice chart;
        std::optional<QString> text;
    };
    // Blanks and non-Latin characters are kept unchanged, in the path and in the base name.
    const Case cases[] = {
        {"ordinary path, bar", u"/home/u/sales.chartview"_s, ChartChoice::Bar,
         u"/home/u/sales.chartview|sales.chartview|sales.chartview|0|0|Value 1|Value 2|1"_s},
        {"relative name, pie", u"shares.dat"_s, ChartChoice::Pie,
         u"shares.dat|shares.dat|shares.dat|0|1|Value 1|Value 2|1"_s},
        {"blanks kept as they are", u"/tmp/my data/Q1 sales .dat"_s, ChartChoice::Bar,
         u"/tmp/my data/Q1 sales .dat|Q1 sales .dat|Q1 sales .dat|0|0|Value 1|Value 2|1"_s},
        {"Japanese name", u"/d/売上.chartview"_s, ChartChoice::Bar,
         u"/d/売上.chartview|売上.chartview|売上.chartview|0|0|Value 1|Value 2|1"_s},
        {"separator in the name", u"/tmp/a|b.dat"_s, ChartChoice::Bar, std::nullopt},
        {"separator in a folder", u"/tmp/x|y/b.dat"_s, ChartChoice::Pie, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(launchText(c.file, c.chart, names), c.text);
    }
}

TEST(LaunchText, SeriesNamesAreTheCallersWords) {
    // The series names are copied as passed.
    EXPECT_EQ(launchText(u"a.dat"_s, ChartChoice::Bar, {u"値 1"_s, u"値 2"_s}),
              u"a.dat|a.dat|a.dat|0|0|値 1|値 2|1"_s);
}

}  // namespace
}  // namespace chartview::open
