#pragma once

#include <cstdint>
#include <vector>

namespace ChartLib {

class ChartModel;
class PieValues;

// Each counted slice's rank by value, largest first, ties in series order: made by one
// ordering of the values the first time a rank is asked for, then answered at once.
class PieRanks {
public:
    // The 1-based rank of counted series `series`; 0 for a series not counted. `values` is
    // PieValues::scan of `model`; the ordering is made again after the model's revision moved.
    int rankOf(const ChartModel& model, const PieValues& values, int series);
    // How many slices are ranked.
    int rankedCount(const PieValues& values) const;

private:
    void order(const ChartModel& model, const PieValues& values);

    std::vector<std::int32_t> ranks_;  // per series, 0: not ranked
    std::uint64_t revision_ = 0;
    bool made_ = false;
};

}  // namespace ChartLib
