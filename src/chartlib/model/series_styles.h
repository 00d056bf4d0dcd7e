#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chartlib/data/zeroed_array.h"
#include "chartlib/model/series_style.h"

namespace ChartLib {

class SeriesStyles;

// A flag for each series, answered by its settings: as cheap to read as a flag kept per series,
// without a pass over the series to make it.
class SeriesFlags {
public:
    bool operator[](std::size_t series) const;
    // Whether every distinct settings kept holds, and so every series: without a pass over the
    // series, and false where only settings no series uses any more fail.
    bool all() const {
        return std::ranges::all_of(holdsFor_, [](char holds) { return holds; });
    }

private:
    friend class SeriesStyles;
    SeriesFlags(const SeriesStyles& styles, std::vector<char> holdsFor)
        : styles_(&styles), holdsFor_(std::move(holdsFor)) {}

    const SeriesStyles* styles_;
    std::vector<char> holdsFor_;  // by the number of each distinct settings
};

// The settings of every series of a chart. Each series keeps a number into the distinct
// settings in use: a pie of a million series repeats a few hundred, so it costs two bytes a
// series (four once more than 65,536 settings differ) instead of a whole SeriesStyle.
class SeriesStyles {
    friend class SeriesFlags;

public:
    // `count` series, each with the default settings. Throws std::bad_alloc.
    void reset(std::size_t count);
    std::size_t size() const { return size_; }

    // The settings of `series` (< size()); the reference stays valid while this object lives
    // (a change of every series may change what it refers to).
    const SeriesStyle& operator[](std::size_t series) const { return distinct_[idOf(series)]; }
    // Which series have settings for which `holds` is true, `holds` asked once for each
    // distinct settings; read while the settings stay as they are.
    template <class Predicate>
    SeriesFlags where(Predicate&& holds) const;
    // Gives `series` (< size()) the settings `style`.
    void set(std::size_t series, const SeriesStyle& style);
    // Applies `change` to the settings of series first .. first + count - 1 (< size()). `key`
    // names the change (which setting, which value; never 0), so that the same change of the
    // same settings, as a chart makes it series after series, costs one look-up.
    template <class Change>
    void change(std::size_t first, std::size_t count, std::uint64_t key, Change&& change) {
        if (first == 0 && count == size_) {
            // Every series changes alike: each distinct settings is changed where it is kept,
            // and no series' number moves.
            for (SeriesStyle& style : distinct_) {
                change(style);
            }
            reindex();
            return;
        }
        if (first + count > setFreelyBelow()) {
            // Before any series changes: series a repeat left to its rule read theirs from
            // series the run may change first.
            storeAll();
        }
        if (count < distinct_.size()) {
            for (std::size_t series = first; series < first + count; ++series) {
                changeOne(series, key, change);
            }
            return;
        }
        // A run as long as the settings in use: each of them is changed once, by a table.
        std::vector<std::uint32_t> changed(distinct_.size(), kUnchanged);
        for (std::size_t series = first; series < first + count; ++series) {
            // Series not reached yet keep ids from before the run, all inside the table.
            const std::uint32_t from = idOf(series);
            std::uint32_t& to = changed[from];
            if (to == kUnchanged) {
                SeriesStyle style = distinct_[from];
                change(style);
                to = intern(style);
            }
            setId(series, to);
        }
    }
    // Gives each series from first + period on (< size()) the settings of the series `period`
    // before it. Only the rule is kept until one of those series changes: a pie's million
    // series repeat a few hundred colours, and numbers for each would fill megabytes.
    void repeat(std::size_t first, std::size_t period);

private:
    static constexpr std::uint32_t kUnchanged = std::numeric_limits<std::uint32_t>::max();
    // How many series have a number stored from the start: the rest take room when first set.
    static constexpr std::size_t kFirstStored = 4096;

    template <class Change>
    void changeOne(std::size_t series, std::uint64_t key, Change& change) {
        const std::uint32_t from = idOf(series);
        // The high bits of the product depend on every bit of key and settings.
        MemoSet& set =
            memos_[((key ^ std::uint64_t(from) << 24) * 0x9E3779B97F4A7C15ull) >> (64 - kMemoBits)];
        if (!set[0].holds(key, from)) {
            if (set[1].holds(key, from)) {
                std::swap(set[0], set[1]);
            } else {
                SeriesStyle style = distinct_[from];
                change(style);
                set[1] = set[0];
                set[0] = {key, from, intern(style)};
            }
        }
        setId(series, set[0].to);
    }

    struct Hash {
        std::size_t operator()(const SeriesStyle& style) const;
    };
    std::uint32_t idOf(std::size_t series) const {
        if (series >= storedEnd_) {
            if (period_ == 0) {
                return 0;
            }
            series = repeatFirst_ + (series - repeatFirst_) % period_;
        }
        return wide_ ? wideIds_[series] : narrowIds_[series];
    }
    std::uint32_t intern(const SeriesStyle& style);
    // Inline: runs of a million series are set through here.
    void setId(std::size_t series, std::uint32_t id) {
        if (series >= setFreelyBelow()) {
            storeAll();
        }
        if (!wide_ && id > std::numeric_limits<std::uint16_t>::max()) {
            widen();
        }
        if (wide_) {
            wideIds_[series] = id;
        } else {
            narrowIds_[series] = std::uint16_t(id);
        }
    }
    void widen();
    // Series below this one may take a number of their own as they are: no series past the
    // stored ones is read from them.
    std::size_t setFreelyBelow() const { return period_ > 0 ? repeatFirst_ : storedEnd_; }
    // Gives every series a stored number: room for all, and the repeats a rule left written out.
    void storeAll();
    template <typename Id>
    void storeAll(ZeroedArray<Id>& ids);
    // Finds the distinct settings anew after they were changed in place.
    void reindex();

    struct Memo {
        std::uint64_t key = 0;  // no change: the slot is empty
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        bool holds(std::uint64_t k, std::uint32_t f) const { return key == k && from == f; }
    };
    // Two memos a slot, the one last used first, so that two changes meeting in a slot (a
    // chart's changes cycle through a few thousand) do not push each other out.
    using MemoSet = std::array<Memo, 2>;

    std::size_t size_ = 0;
    // Series from storedEnd_ on have no number stored: with a period, theirs is that of the
    // series a whole number of periods back in repeatFirst_ .. storedEnd_ - 1; without one, 0.
    // So a pie of a million series that sets a few hundred and repeats them touches only the
    // first page of its numbers.
    std::size_t storedEnd_ = 0;
    std::size_t repeatFirst_ = 0;
    std::size_t period_ = 0;
    bool wide_ = false;
    // At least storedEnd_ numbers, in one of the two widths; id 0: the default settings.
    ZeroedArray<std::uint16_t> narrowIds_;
    ZeroedArray<std::uint32_t> wideIds_;
    std::deque<SeriesStyle> distinct_{SeriesStyle{}};  // a deque: references never move
    std::unordered_map<SeriesStyle, std::uint32_t, Hash> ids_{{SeriesStyle{}, 0}};
    // The id last interned for each hash bucket: settings given to series after series
    // mostly hit here and skip the map.
    std::array<std::uint32_t, 4096> recent_{};
    // The settings each recent change led to, by change and the settings it started from.
    static constexpr int kMemoBits = 12;
    std::array<MemoSet, std::size_t{1} << kMemoBits> memos_{};
};

template <class Predicate>
SeriesFlags SeriesStyles::where(Predicate&& holds) const {
    std::vector<char> holdsFor(distinct_.size());
    for (std::size_t id = 0; id < distinct_.size(); ++id) {
        holdsFor[id] = holds(distinct_[id]);
    }
    return SeriesFlags(*this, std::move(holdsFor));
}

inline bool SeriesFlags::operator[](std::size_t series) const {
    return holdsFor_[styles_->idOf(series)];
}

}  // namespace ChartLib
