/*
 * Ranks a pie slice by counting the counted series that stand ahead of it. The last answer is
 * kept, keyed by series and model revision, so a pointer resting on one slice reads no values
 * again.
 */
#include "chartlib/interaction/pie_ranks.h"

#include "chartlib/model/chart_model.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib {

int PieRanks::rankOf(const ChartModel& model, const PieValues& values, int series) {
    if (series < 0 || series >= values.seriesCount() || !values.counted().test(series)) {
        return 0;
    }
    // The first call always counts, since last_ starts at series -1 and series is at least 0 here.
    if (last_.series != series || last_.revision != model.revision()) {
        last_ = {model.revision(), series, count(model, values, series)};
    }
    return last_.rank;
}

int PieRanks::rankedCount(const PieValues& values) const {
    return values.counted().count();
}

int PieRanks::count(const ChartModel& model, const PieValues& values, int series) {
    // Ahead of `series` stand the larger values, and the equal ones of earlier series.
    const RankedBits& counted = values.counted();
    const double value = *model.value(0, series);
    int ahead = 0;
    for (int s = 0; s < series; ++s) {
        // Example: values 5, 7, 5 in series 0 to 2. For series 2, series 0 (5 >= 5) and series 1
        // (7 > 5) stand ahead, so its rank is 3.
        ahead += counted.test(s) && *model.value(0, s) >= value ? 1 : 0;
    }
    for (int s = series + 1; s < values.seriesCount(); ++s) {
        ahead += counted.test(s) && *model.value(0, s) > value ? 1 : 0;
    }
    return ahead + 1;
}

}  // namespace ChartLib
