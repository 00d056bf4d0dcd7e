#include "chartlib/interaction/pie_ranks.h"

#include <algorithm>
#include <numeric>

#include "chartlib/model/chart_model.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib {

int PieRanks::rankOf(const ChartModel& model, const PieValues& values, int series) {
    if (!made_ || revision_ != model.revision() ||
        ranks_.size() != static_cast<std::size_t>(values.seriesCount())) {
        order(model, values);
    }
    if (series < 0 || static_cast<std::size_t>(series) >= ranks_.size()) {
        return 0;
    }
    return ranks_[static_cast<std::size_t>(series)];
}

int PieRanks::rankedCount(const PieValues& values) const {
    return values.counted().count();
}

void PieRanks::order(const ChartModel& model, const PieValues& values) {
    const RankedBits& counted = values.counted();
    std::vector<std::int32_t> series;
    series.reserve(static_cast<std::size_t>(counted.count()));
    for (int s = counted.next(0); s < counted.size(); s = counted.next(s + 1)) {
        series.push_back(s);
    }
    std::vector<double> value(series.size());
    std::transform(series.begin(), series.end(), value.begin(),
                   [&](std::int32_t s) { return model.value(0, s).value_or(0); });
    std::vector<std::int32_t> order(series.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal values in series order.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return value[static_cast<std::size_t>(a)] > value[static_cast<std::size_t>(b)];
    });
    ranks_.assign(static_cast<std::size_t>(values.seriesCount()), 0);
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::int32_t s = series[static_cast<std::size_t>(order[place])];
        ranks_[static_cast<std::size_t>(s)] = static_cast<std::int32_t>(place + 1);
    }
    revision_ = model.revision();
    made_ = true;
}

}  // namespace ChartLib
