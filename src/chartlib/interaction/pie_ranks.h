#pragma once

#include <cstdint>

namespace ChartLib {

class ChartModel;
class PieValues;

// Each counted slice's rank by value, largest first, ties in series order. A rank is counted
// in one pass over the values, never by ordering them all, so that the first hover of a pie of
// millions of slices answers within a frame; the last answer is kept for the pointer resting
// on the same slice.
class PieRanks {
public:
    // The 1-based rank of counted series `series`; 0 for a series not counted. `values` is
    // PieValues::scan of `model`; counted again after the model's revision moved.
    int rankOf(const ChartModel& model, const PieValues& values, int series);
    // How many slices are ranked.
    int rankedCount(const PieValues& values) const;

private:
    struct Answer {
        std::uint64_t revision;
        int series;
        int rank;
    };
    static int count(const ChartModel& model, const PieValues& values, int series);

    Answer last_{0, -1, 0};
};

}  // namespace ChartLib
