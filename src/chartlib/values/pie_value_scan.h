#pragma once

#include <cstdint>
#include <vector>

#include "chartlib/data/zeroed_array.h"
#include "chartlib/values/largest_ranked.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib {

class ChartModel;

// The pass PieValues::scan makes, fed the values of data row 0 one series after another as
// they arrive: a loader hands each value over as it places it, so that little of the pass is
// left once the last one is in. It ranks every counted series for a share label; the ranking
// is kept when every series asks for one, and made again otherwise.
class PieValueScan {
public:
    PieValueScan() = default;
    // For `count` series, their memory taken now. Throws std::bad_alloc.
    explicit PieValueScan(int count);

    int count() const { return count_; }
    // The value of series `series` (NaN where the cell holds no number: neither is a slice).
    // Series must come in order from 0, each once; any other order leaves the scan incomplete
    // for good. Inline: a loader calls it for each of a million records.
    void add(int series, double value) {
        addRun(series, 1, [value](int) { return value; });
    }
    // The values of series first .. first + count - 1, valueOf(series) each, as add() takes them
    // one by one; the running sum stays in a register the while.
    template <class ValueOf>
    void addRun(int first, int count, ValueOf&& valueOf) {
        if (first != next_ || first < 0 || count > count_ - first) {
            next_ = -1;
            return;
        }
        double running = running_;
        for (int series = first; series < first + count; ++series) {
            const double value = valueOf(series);
            const bool slice = PieValues::isSlice(value);
            const double before = running;
            running += slice ? value : 0;
            sums_[static_cast<std::size_t>(series)] = running;
            leaves_.add(series, running - before);
            if (slice) {
                counted_[static_cast<std::size_t>(series) / 64] |= std::uint64_t{1}
                                                                   << (series % 64);
                largest_.offer({value, series});
            }
        }
        running_ = running;
        next_ = first + count;
    }
    // Adds every series not added yet as empty (a loader's records that never came); does
    // nothing once the order was broken.
    void addEmptyToEnd();
    // Every series was added, in order.
    bool complete() const { return next_ == count_; }

    // The pass over `model`, whose data row 0 holds the values added (read again only when a
    // total too large or small needs them scaled). An incomplete scan makes the whole pass.
    PieValues finish(const ChartModel& model) &&;

private:
    int count_ = 0;
    int next_ = 0;  // the series expected next; -1 once the order was broken
    double running_ = 0;
    ZeroedArray<double> sums_;
    std::vector<std::uint64_t> counted_;  // flag i is bit i % 64 of word i / 64
    WidestLeaves leaves_;
    LargestRanked largest_;
};

}  // namespace ChartLib
