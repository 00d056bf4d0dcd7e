/*
 * Checks that a BarValueScan, fed row by row in order or not and then finished against a model,
 * gives the same bar values as scanBarValues run over that model. The random rows mix NaN, both
 * infinities and ordinary values. Each case sets the rows and series the scan is made for, how it
 * is fed, how many series the model keeps and whether complete() must report true. The comparison
 * runs for every case, so a scan that was fed wrongly or made for other data must still finish to
 * the full pass.
 */
#include "chartlib/values/bar_value_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "support/values_checks.h"
#include "test_models.h"

namespace ChartLib {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A loader feeds the scan row by row as it places the values; the finished scan is the pass
// over the model, also once the model has dropped a series, and a scan fed wrongly or made
// for other data is made again from the model.
TEST(BarValueScan, FinishesAsThePassOverTheModel) {
    constexpr int kRows = 40000;  // blocks of 3 rows
    std::mt19937 random(29);
    std::uniform_real_distribution<double> uniform(-1000, 1000);
    std::vector<std::array<double, 2>> values(kRows);
    for (auto& row : values) {
        for (double& value : row) {
            // About one value in ten is NaN and one in ten is an infinity of random sign; the rest
            // are uniform in [-1000, 1000).
            const unsigned kind = random() % 10;
            value = kind == 0 ? kNaN : kind == 1 ? (random() % 2 ? kInf : -kInf) : uniform(random);
        }
    }
    const auto inOrder = [&](BarValueScan& scan) {
        for (int row = 0; row < kRows; ++row) {
            scan.add(row, values[std::size_t(row)]);
        }
    };
    // complete is what the feeding alone must give: a scan made for kRows + 1 rows, or for one
    // series, is still expected complete although its shape differs from the model.
    const struct {
        const char* name;
        int scanRows;
        int scanSeries;
        int modelSeries;
        std::function<void(BarValueScan&)> feed;
        bool complete;
    } cases[] = {
        {"in order", kRows, 2, 2, inOrder, true},
        {"the second series dropped since", kRows, 2, 1, inOrder, true},
        {"two rows swapped", kRows, 2, 2,
         [&](BarValueScan& scan) {
             for (int row = 0; row < kRows; ++row) {
                 const int fed = row == 5 ? 6 : row == 6 ? 5 : row;
                 scan.add(fed, values[std::size_t(fed)]);
             }
         },
         false},
        {"the last row missing", kRows, 2, 2,
         [&](BarValueScan& scan) {
             for (int row = 0; row + 1 < kRows; ++row) {
                 scan.add(row, values[std::size_t(row)]);
             }
         },
         false},
        {"made for more rows", kRows + 1, 2, 2,
         [&](BarValueScan& scan) {
             inOrder(scan);
             scan.add(kRows, std::array{1.0, 2.0});
         },
         true},
        {"made for fewer series", kRows, 1, 2,
         [&](BarValueScan& scan) {
             for (int row = 0; row < kRows; ++row) {
                 scan.add(row, std::span(values[std::size_t(row)]).first(1));
             }
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BarValueScan scan(c.scanRows, c.scanSeries);
        c.feed(scan);
        EXPECT_EQ(scan.complete(), c.complete);
        const ChartModel model = testing::generatedBarModel(
            kRows, c.modelSeries, [&](int row, int s) { return values[std::size_t(row)][s]; });
        // finish is called on an rvalue, and each case builds a fresh scan in the loop; the report
        // must be empty whether or not complete was true.
        EXPECT_EQ(testing::barValuesDifference(model, std::move(scan).finish(model),
                                               scanBarValues(model)),
                  "");
    }
}

}  // namespace
}  // namespace ChartLib
