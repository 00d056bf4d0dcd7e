#include "chartlib/model/series_styles.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ChartLib::Rgb;
using ChartLib::SeriesStyle;
using ChartLib::SeriesStyles;

// A different style for every series up to 2^24: its number spelt as a fill colour.
SeriesStyle styleFor(std::size_t series) {
    SeriesStyle style;
    style.fill = Rgb{std::uint8_t(series), std::uint8_t(series >> 8), std::uint8_t(series >> 16)};
    style.setMask = ChartLib::kFillSet;
    style.percentFormatId = std::uint32_t(series % 3);
    return style;
}

TEST(SeriesStyles, EverySeriesStartsWithTheDefaults) {
    SeriesStyles styles;
    styles.reset(5);
    ASSERT_EQ(styles.size(), 5u);
    for (std::size_t series = 0; series < 5; ++series) {
        EXPECT_EQ(styles[series], SeriesStyle{});
    }
}

TEST(SeriesStyles, KeepsEachSeriesOwnSettingsPastSixtyFiveThousandDistinctOnes) {
    // Past 65,536 distinct settings the numbers of the series widen; none may be lost then.
    constexpr std::size_t kCount = 70'000;
    SeriesStyles styles;
    styles.reset(kCount);
    for (std::size_t series = 0; series < kCount; ++series) {
        styles.set(series, styleFor(series));
    }
    styles.set(3, SeriesStyle{});            // back to the defaults
    styles.set(kCount - 1, styleFor(1234));  // shared with another series
    for (std::size_t series = 0; series < kCount; ++series) {
        SCOPED_TRACE(series);
        const SeriesStyle expected =
            series == 3 ? SeriesStyle{} : styleFor(series == kCount - 1 ? 1234 : series);
        ASSERT_EQ(styles[series], expected);
    }
}

TEST(SeriesStyles, TheSameChangeOfDifferentSettingsKeepsWhatElseEachHad) {
    const auto paintRed = [](SeriesStyle& style) { style.fill = Rgb{255, 0, 0}; };
    for (const bool asOneRun : {false, true}) {
        SCOPED_TRACE(asOneRun);
        SeriesStyles styles;
        styles.reset(4);
        styles.set(1, styleFor(5));
        if (asOneRun) {
            styles.change(0, 4, 42, paintRed);
        } else {
            for (std::size_t series = 0; series < 4; ++series) {
                styles.change(series, 1, 42, paintRed);
            }
        }
        SeriesStyle red;
        red.fill = Rgb{255, 0, 0};
        SeriesStyle fiveInRed = styleFor(5);
        fiveInRed.fill = Rgb{255, 0, 0};
        EXPECT_EQ(styles[0], red);
        EXPECT_EQ(styles[1], fiveInRed);
        EXPECT_EQ(styles[2], red);
        EXPECT_EQ(styles[3], red);
    }
}

TEST(SeriesStyles, ARunChangesOnlyItsSeriesAndWidensOnTheWay) {
    // 35,000 settings shared by two series each; changing all but the first and last series
    // as one run makes 35,000 more, past what two-byte numbers hold.
    constexpr std::size_t kCount = 70'000;
    constexpr std::size_t kDistinct = 35'000;
    SeriesStyles styles;
    styles.reset(kCount);
    for (std::size_t series = 0; series < kCount; ++series) {
        styles.set(series, styleFor(series % kDistinct));
    }
    const auto outside = [](SeriesStyle& style) {
        style.labelLocation = ChartLib::LabelLocation::Outside;
    };
    styles.change(1, kCount - 2, 7, outside);
    for (std::size_t series = 0; series < kCount; ++series) {
        SCOPED_TRACE(series);
        SeriesStyle expected = styleFor(series % kDistinct);
        if (series != 0 && series != kCount - 1) {
            outside(expected);
        }
        ASSERT_EQ(styles[series], expected);
    }
}

TEST(SeriesStyles, AChangeOfEverySeriesKeepsLaterChangesAndResetsRight) {
    // Changed in place: what is looked up and remembered afterwards must see the new settings.
    const auto paint = [](Rgb color) {
        return [color](SeriesStyle& style) { style.fill = color; };
    };
    const Rgb red{255, 0, 0};
    const Rgb blue{0, 0, 255};
    SeriesStyles styles;
    styles.reset(3);
    styles.set(1, styleFor(5));
    styles.change(0, 1, 1, paint(red));   // remembered: the defaults painted red
    styles.change(0, 3, 2, paint(blue));  // every series
    SeriesStyle blueStyle;
    blueStyle.fill = blue;
    EXPECT_EQ(styles[0], blueStyle);
    EXPECT_EQ(styles[2], blueStyle);
    styles.change(2, 1, 1, paint(red));  // the same change, now of blue settings
    SeriesStyle redStyle;
    redStyle.fill = red;
    EXPECT_EQ(styles[2], redStyle);
    styles.set(1, SeriesStyle{});
    EXPECT_EQ(styles[1], SeriesStyle{});

    styles.reset(2);
    EXPECT_EQ(styles[0], SeriesStyle{});
    EXPECT_EQ(styles[1], SeriesStyle{});
}

TEST(SeriesStyles, RepeatGivesLaterSeriesTheSettingsOfAPeriodBefore) {
    SeriesStyles styles;
    styles.reset(9);
    for (std::size_t series = 0; series < 5; ++series) {
        styles.set(series, styleFor(series));
    }
    styles.repeat(2, 3);  // series 5 to 8 take those of 2, 3, 4, 2
    const std::size_t source[] = {0, 1, 2, 3, 4, 2, 3, 4, 2};
    for (std::size_t series = 0; series < 9; ++series) {
        EXPECT_EQ(styles[series], styleFor(source[series])) << series;
    }
}

TEST(SeriesStyles, ChangesAfterARepeatReachEachSeriesOnce) {
    // Counts up the red of each series it reaches: a series changed twice shows it.
    const auto redden = [](SeriesStyle& style) { ++style.fill.red; };
    struct Case {
        const char* name;
        void (*change)(SeriesStyles&, void (*)(SeriesStyle&));
        std::size_t first;
        std::size_t count;
    };
    const Case cases[] = {
        {"one series past the period", [](SeriesStyles& s, auto c) { s.change(6, 1, 1, c); }, 6, 1},
        {"a run across the period", [](SeriesStyles& s, auto c) { s.change(1, 7, 1, c); }, 1, 7},
        {"a run of one series each", [](SeriesStyles& s, auto c) { s.change(3, 2, 1, c); }, 3, 2},
        {"set past the period",
         [](SeriesStyles& s, auto c) {
             SeriesStyle style = s[7];
             c(style);
             s.set(7, style);
         },
         7, 1},
    };
    // A few series, and more than are stored before one past them is set.
    for (const std::size_t count : {std::size_t{9}, std::size_t{10'000}}) {
        for (const Case& test : cases) {
            SeriesStyles styles;
            styles.reset(count);
            for (std::size_t series = 0; series < 5; ++series) {
                styles.set(series, styleFor(series));
            }
            styles.repeat(2, 3);  // series 5, 6, 7, ... take those of 2, 3, 4, 2, ...
            test.change(styles, redden);
            for (std::size_t series = 0; series < count; ++series) {
                SeriesStyle expected = styleFor(series < 5 ? series : 2 + (series - 2) % 3);
                if (series >= test.first && series < test.first + test.count) {
                    ++expected.fill.red;
                }
                ASSERT_EQ(styles[series], expected) << test.name << ", series " << series;
            }
        }
    }
}

TEST(SeriesStyles, WhereAsksEachDistinctSettingsOnceAndAnswersEverySeries) {
    constexpr std::size_t kCount = 1000;
    SeriesStyles styles;
    styles.reset(kCount);
    for (std::size_t series = 0; series < kCount; ++series) {
        styles.set(series, styleFor(series % 4));  // four settings, each fill distinct
    }
    int asked = 0;
    const ChartLib::SeriesFlags odd = styles.where([&](const SeriesStyle& style) {
        ++asked;
        return style.fill.red % 2 == 1;
    });
    EXPECT_LE(asked,
              5);  // once for each distinct settings (the defaults may count), not per series
    for (std::size_t series = 0; series < kCount; ++series) {
        ASSERT_EQ(odd[series], series % 2 == 1) << series;
    }
}

TEST(SeriesStyles, ResetForgetsEarlierSettings) {
    SeriesStyles styles;
    styles.reset(70'000);
    for (std::size_t series = 0; series < 70'000; ++series) {
        styles.set(series, styleFor(series));
    }
    styles.reset(2);
    EXPECT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[1], SeriesStyle{});
    styles.set(1, styleFor(7));
    EXPECT_EQ(styles[1], styleFor(7));
    EXPECT_EQ(styles[0], SeriesStyle{});
}

}  // namespace
