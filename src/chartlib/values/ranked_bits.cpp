/*
 * Builds and queries the index behind RankedBits. The constructor adds up the set bits of each
 * block of eight 64-bit words into a running table, counts_. countBefore and next read that table
 * first, then scan at most one block's words. The table is built once from the final words, so the
 * flags are fixed before any query. Every bit past size() must be clear, or next could return an
 * index at or past size().
 */
#include "chartlib/values/ranked_bits.h"

#include <algorithm>
#include <bit>

namespace ChartLib {

namespace {

// Eight words is 512 flags a block. A 32-bit count per 512 flags adds about 0.06 bits a flag, and
// a query scans at most seven whole words and one partial word.
constexpr std::size_t kBlockWords = 8;

}  // namespace

RankedBits::RankedBits(std::vector<std::uint64_t> words, int size)
    : size_(std::max(size, 0)), words_(std::move(words)) {
    const std::size_t blocks = (words_.size() + kBlockWords - 1) / kBlockWords;
    // One entry more than blocks. Each block's count goes into the entry after it, and the running
    // sum below then turns entry b into the flags before block b. For example, 3 flags in block 0
    // and 5 in block 1 give {0, 3, 8}. No words give {0}.
    counts_.assign(blocks + 1, 0);
    for (std::size_t w = 0; w < words_.size(); ++w) {
        counts_[w / kBlockWords + 1] += static_cast<std::uint32_t>(std::popcount(words_[w]));
    }
    for (std::size_t b = 1; b <= blocks; ++b) {
        counts_[b] += counts_[b - 1];
    }
}

int RankedBits::countBefore(int index) const {
    // Because index may equal size, word can be one past the last word. This is fine: index % 64
    // is then 0, so that word is never read, and block is at most the last counts_ entry.
    index = std::clamp(index, 0, size_);
    const auto word = static_cast<std::size_t>(index) / 64;
    const std::size_t block = word / kBlockWords;
    // counts_ is empty only for a default-made set, whose size is 0.
    std::uint32_t count = counts_.empty() ? 0 : counts_[block];
    for (std::size_t w = block * kBlockWords; w < word; ++w) {
        count += static_cast<std::uint32_t>(std::popcount(words_[w]));
    }
    if (index % 64 != 0) {
        // Masks the bits below `index` in its own word. For index 70, that is word 1 and mask
        // 0x3F, which covers flags 64..69.
        const std::uint64_t below = (std::uint64_t{1} << (index % 64)) - 1;
        count += static_cast<std::uint32_t>(std::popcount(words_[word] & below));
    }
    return static_cast<int>(count);
}

int RankedBits::next(int from) const {
    from = std::max(from, 0);
    if (from >= size_) {
        return size_;
    }
    auto word = static_cast<std::size_t>(from) / 64;
    // Drops the flags before `from` in its first word.
    std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % 64));
    // The rest of this block word by word; past it, the first block that holds a flag.
    const std::size_t blockEnd = std::min((word / kBlockWords + 1) * kBlockWords, words_.size());
    while (bits == 0 && ++word < blockEnd) {
        bits = words_[word];
    }
    if (bits == 0) {
        if (word >= words_.size()) {
            return size_;
        }
        // upper_bound finds the first running count above this block's, which means the block just
        // before it holds the next flag. For counts_ {0, 3, 3, 3, 7}, searching from block 1 finds
        // entry 4, so the search goes to block 3, word 24.
        const std::size_t block = word / kBlockWords;  // `word` starts it
        const auto later =
            std::upper_bound(counts_.begin() + static_cast<std::ptrdiff_t>(block + 1),
                             counts_.end(), counts_[block]);
        if (later == counts_.end()) {
            return size_;
        }
        word = static_cast<std::size_t>(later - counts_.begin() - 1) * kBlockWords;
        // That block's count rose, so one of its words is non-zero and this loop stops inside the
        // block.
        while ((bits = words_[word]) == 0) {
            ++word;
        }
    }
    // countr_zero gives the lowest set bit. Bits past size() are clear, so the result is below
    // size().
    return static_cast<int>(word * 64) + std::countr_zero(bits);
}

}  // namespace ChartLib
