/*
 * Builds an implicit bottom-up tree of block extents and joins any run of whole blocks through it
 * in logarithmically many steps.
 */
#include "chartlib/values/envelope_tree.h"

#include <algorithm>

namespace ChartLib {

EnvelopeTree::EnvelopeTree(std::int64_t count, std::int64_t blockSize,
                           std::span<const ColumnEnvelope> blocks)
    : count_(std::max<std::int64_t>(count, 0)),
      blockSize_(std::max<std::int64_t>(blockSize, 1)),
      tree_(2 * blocks.size(), Extent{ColumnEnvelope{}.low, ColumnEnvelope{}.high}) {
    const std::size_t n = blocks.size();
    for (std::size_t block = 0; block < n; ++block) {
        tree_[n + block] = {blocks[block].low, blocks[block].high};
    }
    // Runs from n-1 down to 1 so children are set before their parent: with 3 blocks, node 2 joins
    // leaves 4 and 5, and node 1 joins 2 and 3.
    for (std::size_t node = n; node-- > 1;) {
        tree_[node] = {std::min(tree_[2 * node].low, tree_[2 * node + 1].low),
                       std::max(tree_[2 * node].high, tree_[2 * node + 1].high)};
    }
}

ColumnEnvelope EnvelopeTree::wholeBlocks(std::int64_t first, std::int64_t end) const {
    ColumnEnvelope envelope;
    const auto join = [&](const Extent& extent) {
        envelope.low = std::min(envelope.low, extent.low);
        envelope.high = std::max(envelope.high, extent.high);
    };
    const auto n = static_cast<std::size_t>(blockCount());
    for (std::size_t left = n + static_cast<std::size_t>(first),
                     right = n + static_cast<std::size_t>(end);
         left < right; left /= 2, right /= 2) {
        // An odd left index is a right child, so it is joined alone and the bound steps past it;
        // the exclusive right bound takes its left neighbour when odd.
        if (left % 2 == 1) {
            join(tree_[left++]);
        }
        if (right % 2 == 1) {
            join(tree_[--right]);
        }
    }
    return envelope;
}

}  // namespace ChartLib
