#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chartlib/data/huge_pages.h"
#include "chartlib/values/column_envelope.h"

namespace ChartLib {

// The lowest and highest value of any run of neighbouring items, answered from the block
// envelopes of the values pass instead of a scan: a tree over the blocks joins the run's
// whole blocks in a few steps, and only the items of at most two partial blocks are read
// again. Holds two extents (16 bytes each) per block.
class EnvelopeTree {
public:
    EnvelopeTree() = default;

    // `blocks[k]` is the envelope of items [k * blockSize, (k + 1) * blockSize) of `count`
    // items (the last block may be shorter).
    EnvelopeTree(std::int64_t count, std::int64_t blockSize,
                 std::span<const ColumnEnvelope> blocks);

    // The envelope of items [begin, end) (held to [0, count)), its source left at -1.
    // `envelopeOf(b, e)` gives the envelope of items [b, e) from the values themselves; it is
    // asked only for runs that no whole block covers, less than two blocks in all.
    template <class EnvelopeOf>
    ColumnEnvelope of(std::int64_t begin, std::int64_t end, EnvelopeOf&& envelopeOf) const {
        begin = std::max<std::int64_t>(begin, 0);
        end = std::min(end, count_);
        if (begin >= end) {
            return {};
        }
        const std::int64_t firstWhole = (begin + blockSize_ - 1) / blockSize_;
        const std::int64_t endWhole = end == count_ ? blockCount() : end / blockSize_;
        ColumnEnvelope envelope;
        if (firstWhole >= endWhole) {
            envelope = envelopeOf(begin, end);
        } else {
            envelope = envelopeOf(begin, firstWhole * blockSize_);
            joinEnvelope(envelope, wholeBlocks(firstWhole, endWhole));
            joinEnvelope(envelope, envelopeOf(endWhole * blockSize_, end));
        }
        envelope.source = -1;
        return envelope;
    }

    std::int64_t count() const { return count_; }

private:
    struct Extent {
        double low;
        double high;
    };

    std::int64_t blockCount() const { return static_cast<std::int64_t>(tree_.size() / 2); }
    // The envelope of blocks [first, end).
    ColumnEnvelope wholeBlocks(std::int64_t first, std::int64_t end) const;

    std::int64_t count_ = 0;
    std::int64_t blockSize_ = 1;
    // With n blocks: tree_[n + k] is block k, tree_[i] joins tree_[2i] and tree_[2i + 1].
    HugePageVector<Extent> tree_;
};

}  // namespace ChartLib
