/*
 * Tests niceTicks, which picks a scale covering low to high in about `intervals` steps, each step
 * a mantissa of 1, 2 or 5 times a power of ten, and no step smaller than minimumStep.
 * expectSoundScale checks the facts every case must hold, including reversed, NaN, infinite and
 * denormal inputs. The other tests pin exact steps, exact decimal ticks and ends that fall on
 * ticks.
 */
#include "chartlib/axis/nice_ticks.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace ChartLib {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* name;
    double low;
    double high;
    int intervals;
    double minimumStep;
    double expectedStep;  // 0: only the general facts are checked
};

// Facts every scale must show: it covers the data, its ticks rise by one nice step, and
// there are about as many as asked.
void expectSoundScale(const Case& c, const TickScale& scale) {
    // Coverage of the data is only checked for finite, ordered input; other input must still yield
    // a finite, rising scale.
    const bool usable = std::isfinite(c.low) && std::isfinite(c.high) && c.low <= c.high;
    EXPECT_TRUE(std::isfinite(scale.minimum));
    EXPECT_TRUE(std::isfinite(scale.maximum));
    EXPECT_LT(scale.minimum, scale.maximum);
    if (usable) {
        EXPECT_LE(scale.minimum, c.low);
        EXPECT_GE(scale.maximum, c.high);
    }
    EXPECT_GE(scale.count, 1);
    // The count may exceed the intervals asked for by up to 3, since the ends are rounded out to
    // whole steps.
    EXPECT_LE(scale.count, c.intervals + 3);
    EXPECT_TRUE(scale.mantissa == 1 || scale.mantissa == 2 || scale.mantissa == 5);
    EXPECT_GE(scale.step(), c.minimumStep);
    for (int i = 0; i < scale.count; ++i) {
        const double tick = scale.tick(i);
        EXPECT_TRUE(std::isfinite(tick));
        EXPECT_GE(tick, scale.minimum);
        EXPECT_LE(tick, scale.maximum);
        if (i > 0) {
            EXPECT_GT(tick, scale.tick(i - 1));
        }
        // A minimum step of 1 means whole-number axes, so every tick must be an integer.
        if (c.minimumStep == 1) {
            EXPECT_EQ(tick, std::floor(tick)) << "tick " << i;
        }
    }
}

TEST(NiceTicks, CoverTheRangeWithNiceSteps) {
    // 97 / 10 is 9.7, rounded up to a step of 10. Over 0 to 3, ten intervals would mean 0.3 steps,
    // but the minimum step of 1 forces 1. 1234567 / 8 is about 154321, giving a step of 200000.
    const Case cases[] = {
        {"0 to 100 in 5", 0, 100, 5, 1, 20},
        {"0 to 97 in 10", 0, 97, 10, 1, 10},
        {"0 to 3 whole only", 0, 3, 10, 1, 1},
        {"0 to 0.3 general", 0, 0.3, 6, 0, 0.05},
        {"0 to 0.3 percent", 0, 0.3, 6, 0.01, 0.05},
        {"0 to 0.03 percent", 0, 0.03, 10, 0.01, 0.01},
        {"negatives", -37, 12, 5, 1, 10},
        {"all negative", -1234567, 0, 8, 1, 200000},
        {"all zero", 0, 0, 8, 1, 0},
        {"all zero general", 0, 0, 8, 0, 0},
        {"one value", 0, 5, 8, 1, 1},
        {"huge", 0, 1e308, 8, 1, 0},
        {"largest double", 0, DBL_MAX, 8, 1, 0},
        {"both largest", -DBL_MAX, DBL_MAX, 8, 1, 0},
        {"denormal", 0, 5e-324, 8, 0, 0},
        {"denormal whole", -5e-324, 0, 8, 1, 0},
        {"one interval", 0, 7, 1, 1, 10},
        {"no intervals asked", 0, 7, 0, 1, 10},
        {"reversed", 5, -5, 4, 1, 0},
        {"nan", kNaN, 3, 4, 1, 0},
        {"infinite", 0, kInf, 4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TickScale scale = niceTicks(c.low, c.high, c.intervals, c.minimumStep);
        // Zero intervals still yields a scale, since "no intervals asked" expects a step of 10
        // like one interval; the check therefore bounds the count as if 1 had been asked.
        expectSoundScale({c.name, c.low, c.high, std::max(c.intervals, 1), c.minimumStep, 0},
                         scale);
        if (c.expectedStep > 0) {
            EXPECT_DOUBLE_EQ(scale.step(), c.expectedStep);
        }
    }
}

TEST(NiceTicks, DecimalTicksAreTheDecimalValues) {
    // tick(3) must be exactly 0.3, not 3 * 0.1, which in doubles is slightly above 0.3.
    const TickScale scale = niceTicks(0, 0.3, 3, 0);
    ASSERT_EQ(scale.count, 4);
    EXPECT_EQ(scale.tick(3), 0.3);
    EXPECT_EQ(scale.tick(1), 0.1);
}

TEST(NiceTicks, NegativeRangeEndsOnTicks) {
    const TickScale scale = niceTicks(-37, 12, 5, 1);
    // -37 falls to the step of 10 below it, -40, and 12 rises to 20; the first and last ticks sit
    // on these ends.
    EXPECT_EQ(scale.minimum, -40);
    EXPECT_EQ(scale.maximum, 20);
    EXPECT_EQ(scale.tick(0), -40);
    EXPECT_EQ(scale.tick(scale.count - 1), 20);
}

}  // namespace
}  // namespace ChartLib
