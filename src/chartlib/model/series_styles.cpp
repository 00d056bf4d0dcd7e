#include "chartlib/model/series_styles.h"

#include <algorithm>
#include <limits>

#include "chartlib/model/chart_error.h"

namespace ChartLib {

namespace {

std::uint64_t packRgb(Rgb color) {
    return std::uint64_t(color.red) | std::uint64_t(color.green) << 8 |
           std::uint64_t(color.blue) << 16;
}

}  // namespace

std::size_t SeriesStyles::Hash::operator()(const SeriesStyle& style) const {
    const std::uint64_t brush = packRgb(style.fill) | packRgb(style.patternColor) << 24 |
                                std::uint64_t(style.brushStyle) << 48 |
                                std::uint64_t(style.patternCode) << 56;
    const std::uint64_t label =
        std::uint64_t(style.labelLocation) | std::uint64_t(style.labelComponent) << 8 |
        std::uint64_t(style.setMask) << 16 | std::uint64_t(style.percentFormatId) << 32;
    // Every bit of both words reaches the low bits, which pick the bucket.
    std::uint64_t mixed = brush ^ (label * 0x9E3779B97F4A7C15ull);
    mixed ^= mixed >> 33;
    mixed *= 0xFF51AFD7ED558CCDull;
    mixed ^= mixed >> 33;
    mixed *= 0xC4CEB9FE1A85EC53ull;
    return std::size_t(mixed ^ (mixed >> 33));
}

void SeriesStyles::reset(std::size_t count) {
    // Numbers for the first series only: the rest are the defaults until set.
    storedEnd_ = std::min(count, kFirstStored);
    period_ = 0;
    ZeroedArray<std::uint16_t> ids(storedEnd_);
    narrowIds_ = std::move(ids);
    wideIds_ = {};
    wide_ = false;
    size_ = count;
    // Number 0 must be the defaults again: a change of every series may have changed it.
    distinct_.assign(1, SeriesStyle{});
    reindex();
}

void SeriesStyles::reindex() {
    ids_.clear();
    for (std::size_t id = 0; id < distinct_.size(); ++id) {
        ids_.try_emplace(distinct_[id], std::uint32_t(id));  // of equal ones, the first
    }
    recent_.fill(0);
    memos_.fill({});
}

void SeriesStyles::set(std::size_t series, const SeriesStyle& style) {
    setId(series, intern(style));
}

std::uint32_t SeriesStyles::intern(const SeriesStyle& style) {
    const std::size_t hash = Hash{}(style);
    std::uint32_t& recent = recent_[hash % recent_.size()];
    if (distinct_[recent] == style) {
        return recent;
    }
    if (distinct_.size() >= kUnchanged) {
        throw ChartError("too many distinct series settings");
    }
    const auto [at, added] = ids_.try_emplace(style, std::uint32_t(distinct_.size()));
    if (added) {
        distinct_.push_back(style);
    }
    recent = at->second;
    return recent;
}

void SeriesStyles::repeat(std::size_t first, std::size_t period) {
    if (period == 0 || first + period >= size_) {
        return;
    }
    if (period_ > 0 || first + period > storedEnd_) {
        storeAll();
    }
    repeatFirst_ = first;
    period_ = period;
    storedEnd_ = first + period;
}

void SeriesStyles::storeAll() {
    if (wide_) {
        storeAll(wideIds_);
    } else {
        storeAll(narrowIds_);
    }
    storedEnd_ = size_;
    period_ = 0;
}

template <typename Id>
void SeriesStyles::storeAll(ZeroedArray<Id>& ids) {
    if (ids.size() < size_) {
        ZeroedArray<Id> all(size_);
        std::copy_n(ids.data(), storedEnd_, all.data());
        ids = std::move(all);
    }
    if (period_ == 0) {
        return;
    }
    // Copied a run at a time, each run as long as all before it: the series from repeatFirst_
    // on repeat with the period already, so a run may come from any whole number of periods
    // back.
    for (std::size_t done = period_; repeatFirst_ + done < size_; done *= 2) {
        const std::size_t count = std::min(done, size_ - repeatFirst_ - done);
        std::copy_n(ids.data() + repeatFirst_, count, ids.data() + repeatFirst_ + done);
    }
}

void SeriesStyles::widen() {
    ZeroedArray<std::uint32_t> ids(narrowIds_.size());
    for (std::size_t series = 0; series < storedEnd_; ++series) {
        ids[series] = narrowIds_[series];
    }
    wideIds_ = std::move(ids);
    narrowIds_ = {};
    wide_ = true;
}

}  // namespace ChartLib
