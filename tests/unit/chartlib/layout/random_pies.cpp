/*
 * Builds random pie inputs for layout tests from a caller's mt19937, so a fixed seed reproduces
 * them. randomPieValues draws optional values whose kinds are picked by the shares in a
 * PieValueMix. randomPieModel puts those values into a one-row pie model and gives each series a
 * label setting: outside with its share for about labelledShare of them, otherwise one of three
 * other settings. Both functions consume the same generator, so changing their order or count of
 * calls changes every later draw.
 */
#include "random_pies.h"

#include <cmath>
#include <limits>

namespace ChartLib::testing {

using namespace Qt::StringLiterals;

std::vector<std::optional<double>> randomPieValues(std::mt19937& random, int count,
                                                   const PieValueMix& mix) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::optional<double>> values;
    for (int i = 0; i < count; ++i) {
        // Two draws are made per value whatever its kind; only a non-finite value takes a third.
        double pick = unit(random);
        // ordinary is a whole number in 0..999.
        const double ordinary = std::floor(unit(random) * 1000);
        // take subtracts each share from pick in turn, so the kinds split [0, 1) into consecutive
        // ranges. With zero 0.1 and negative 0.2, a pick of 0.25 passes zero (0.15 left) and lands
        // in negative. Whatever the shares leave under 1 goes to ordinary values.
        auto take = [&](double share) { return (pick -= share) < 0; };
        if (take(mix.zero)) {
            values.push_back(0.0);
        } else if (take(mix.negative)) {
            // Subtracting 1 keeps negatives at -1 or below, so this branch never yields 0 or -0.
            values.push_back(-ordinary - 1);
        } else if (take(mix.notFinite)) {
            const double inf = std::numeric_limits<double>::infinity();
            values.push_back(unit(random) < 0.5 ? std::numeric_limits<double>::quiet_NaN() : inf);
        } else if (take(mix.empty)) {
            values.push_back(std::nullopt);
        } else if (take(mix.sliver)) {
            // Slivers are at most 999e-10, and exactly 0 when ordinary is 0.
            values.push_back(ordinary * 1e-10);
        } else {
            values.push_back(ordinary);
        }
    }
    return values;
}

ChartModel randomPieModel(std::mt19937& random, const std::vector<std::optional<double>>& values,
                          double labelledShare) {
    const int count = static_cast<int>(values.size());
    // One row with a label column at index 0, so series s sits in column s + 1.
    DataArray data(1, count + 1);
    data.setText(0, 0, u" Pie");  // a label column, so that series 0 stays a series
    for (int s = 0; s < count; ++s) {
        // An empty entry leaves its cell unset.
        if (values[static_cast<std::size_t>(s)]) {
            data.setNumber(0, s + 1, *values[static_cast<std::size_t>(s)]);
        }
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setChartType(ChartType::Pie2d);
    std::uniform_real_distribution<double> unit(0, 1);
    constexpr LabelLocation kInside{2};
    struct Label {
        LabelLocation location;
        LabelComponent component;
    };
    // Shown outside with the share; else nowhere, outside without the share, or inside.
    constexpr Label kAsked{LabelLocation::Outside, LabelComponent::Percent};
    constexpr Label kNotAsked[] = {{LabelLocation::None, LabelComponent::Percent},
                                   {LabelLocation::Outside, LabelComponent::Value},
                                   {kInside, LabelComponent::Percent | LabelComponent::Value}};
    for (int s = 0; s < count; ++s) {
        const Label label = unit(random) < labelledShare
                                ? kAsked
                                : kNotAsked[static_cast<std::size_t>(random() % 3)];
        model.setLabelLocation(s, label.location);
        model.setLabelComponent(s, label.component);
        // Every series gets the 0% format, whatever its label setting.
        model.setPercentFormat(s, u"0%"_s);
    }
    return model;
}

}  // namespace ChartLib::testing
