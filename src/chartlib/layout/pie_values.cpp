#include "chartlib/layout/pie_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <ranges>

#include "chartlib/model/chart_model.h"

namespace ChartLib {

namespace {

constexpr int kBlock = 16;  // series per leaf of the widest-span tree

// The value a series adds to the pie, or nullopt when it is no slice.
std::optional<double> sliceValue(const ChartModel& model, int series) {
    const std::optional<double> value = model.value(0, series);
    if (!value || !std::isfinite(*value) || *value < 0) {
        return std::nullopt;
    }
    return *value;
}

bool wantsShareLabel(const SeriesStyle& style) {
    return style.labelLocation == LabelLocation::Outside &&
           shows(style.labelComponent, LabelComponent::Percent);
}

// The order of the ranking: the larger value first, of equal values the earlier series. An
// object, so that sorting inlines it.
constexpr auto larger = [](const PieValues::Ranked& a, const PieValues::Ranked& b) {
    return a.value > b.value || (a.value == b.value && a.series < b.series);
};

// The scale that keeps a total and 360 / total finite: 1 but for values near the largest
// double (their small neighbours then vanish, as they would in any share anyway) or totals
// near the smallest.
double scaleFor(double total) {
    if (!std::isfinite(total)) {
        return std::ldexp(1.0, -64);
    }
    return total > 0 && !std::isfinite(360.0 / total) ? std::ldexp(1.0, 64) : 1.0;
}

// The labelled series of the largest values, chosen as they are offered: candidates gather
// until there are twice as many as are kept, then the kept ones are picked out, and the
// smallest of them is the bar a later series must pass. About O(n) whatever the order of the
// values.
class LargestLabelled {
public:
    void offer(const PieValues::Ranked& ranked) {
        if (bar_ && !larger(ranked, *bar_)) {
            return;
        }
        if (candidates_.empty()) {
            candidates_.reserve(2 * kKeep);
        }
        candidates_.push_back(ranked);
        if (candidates_.size() == 2 * kKeep) {
            pick();
        }
    }
    // The largest, largest first.
    std::vector<PieValues::Ranked> take() && {
        pick();
        std::ranges::sort(candidates_, larger);
        return std::move(candidates_);
    }

private:
    static constexpr auto kKeep = static_cast<std::size_t>(PieValues::kMaxRanked);
    void pick() {
        if (candidates_.size() > kKeep) {
            std::ranges::nth_element(candidates_, candidates_.begin() + kKeep - 1, larger);
            candidates_.resize(kKeep);
            bar_ = candidates_.back();  // the smallest kept: nth_element put it there
        }
    }

    std::vector<PieValues::Ranked> candidates_;
    std::optional<PieValues::Ranked> bar_;
};

}  // namespace

PieValues PieValues::scan(const ChartModel& model) {
    PieValues pie;
    const int count = model.rowCount() > 0 ? model.seriesCount() : 0;
    pie.sums_.reserve(static_cast<std::size_t>(count));
    // The share labels are ranked in the same pass, so that each value is read once.
    const SeriesFlags wanted = model.seriesWhere(wantsShareLabel);
    const std::size_t words = (static_cast<std::size_t>(count) + 63) / 64;
    std::vector<std::uint64_t> counted(words);
    std::vector<std::uint64_t> labelled(words);
    LargestLabelled largest;
    double running = 0;
    for (int series = 0; series < count; ++series) {
        const std::optional<double> value = sliceValue(model, series);
        running += value.value_or(0);
        pie.sums_.push_back(running);
        if (value) {
            const auto word = static_cast<std::size_t>(series) / 64;
            const std::uint64_t bit = std::uint64_t{1} << (series % 64);
            counted[word] |= bit;
            if (wanted[static_cast<std::size_t>(series)]) {
                labelled[word] |= bit;
                largest.offer({*value, series});
            }
        }
    }
    pie.counted_ = RankedBits(std::move(counted), count);
    pie.labelled_ = RankedBits(std::move(labelled), count);
    pie.largest_ = std::move(largest).take();
    pie.scale_ = scaleFor(running);
    if (pie.scale_ != 1) {
        running = 0;
        for (int series = 0; series < count; ++series) {
            if (pie.counted_.test(series)) {
                running += *sliceValue(model, series) * pie.scale_;
            }
            pie.sums_[static_cast<std::size_t>(series)] = running;
        }
    }
    pie.total_ = running;
    pie.perValue_ = running > 0 ? 360.0 / running : 0;
    pie.buildWidestTree();
    return pie;
}

void PieValues::readLabelSettings(const ChartModel& model) {
    const SeriesFlags wanted = model.seriesWhere(wantsShareLabel);
    LargestLabelled largest;
    labelled_ = RankedBits::of(seriesCount(), [&](int series) {
        if (!counted_.test(series) || !wanted[static_cast<std::size_t>(series)]) {
            return false;
        }
        largest.offer({*sliceValue(model, series), series});
        return true;
    });
    largest_ = std::move(largest).take();
}

int PieValues::wider(int earlier, int later) const {
    if (earlier < 0 || later < 0) {
        return std::max(earlier, later);
    }
    return spanDegrees(later) > spanDegrees(earlier) ? later : earlier;
}

void PieValues::buildWidestTree() {
    const int count = seriesCount();
    const auto blocks = static_cast<std::size_t>((count + kBlock - 1) / kBlock);
    leaves_ = std::bit_ceil(std::max<std::size_t>(blocks, 1));
    widestTree_.assign(2 * leaves_, -1);
    // Each node's span kept beside it while building, so that a node is not found again among
    // a million running sums: the same comparisons wider() makes, series after series.
    std::vector<double> spans(2 * leaves_, 0);
    double end = endDegrees(-1);
    for (std::size_t block = 0; block < blocks; ++block) {
        const int first = static_cast<int>(block) * kBlock;
        const int last = std::min(first + kBlock, count);
        int widest = -1;
        double widestSpan = 0;
        for (int series = first; series < last; ++series) {
            const double start = end;
            end = endDegrees(series);
            if (widest < 0 || end - start > widestSpan) {
                widest = series;
                widestSpan = end - start;
            }
        }
        widestTree_[leaves_ + block] = widest;
        spans[leaves_ + block] = widestSpan;
    }
    for (std::size_t node = leaves_ - 1; node >= 1; --node) {
        const std::int32_t earlier = widestTree_[2 * node];
        const std::int32_t later = widestTree_[2 * node + 1];
        const bool laterWins = earlier < 0 || (later >= 0 && spans[2 * node + 1] > spans[2 * node]);
        widestTree_[node] = laterWins ? later : earlier;
        spans[node] = laterWins ? spans[2 * node + 1] : spans[2 * node];
    }
}

int PieValues::widestInBlocks(int firstBlock, int lastBlock) const {
    // Nodes met from the left come in series order, those from the right in reverse order.
    int fromLeft = -1;
    int fromRight = -1;
    auto left = leaves_ + static_cast<std::size_t>(firstBlock);
    auto right = leaves_ + static_cast<std::size_t>(lastBlock) + 1;
    for (; left < right; left /= 2, right /= 2) {
        if (left % 2 == 1) {
            fromLeft = wider(fromLeft, widestTree_[left++]);
        }
        if (right % 2 == 1) {
            fromRight = wider(widestTree_[--right], fromRight);
        }
    }
    return wider(fromLeft, fromRight);
}

int PieValues::widestIn(int first, int last) const {
    const int firstBlock = (first + kBlock - 1) / kBlock;  // the first block wholly inside
    const int endBlock = (last + 1) / kBlock;              // past the last block wholly inside
    if (endBlock - firstBlock < 1) {
        int widest = first;
        for (int series = first + 1; series <= last; ++series) {
            widest = wider(widest, series);
        }
        return widest;
    }
    int widest = -1;
    for (int series = first; series < firstBlock * kBlock; ++series) {
        widest = wider(widest, series);
    }
    widest = wider(widest, widestInBlocks(firstBlock, endBlock - 1));
    for (int series = endBlock * kBlock; series <= last; ++series) {
        widest = wider(widest, series);
    }
    return widest;
}

}  // namespace ChartLib
