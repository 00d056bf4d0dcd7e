/*
 * Checks the huge-page memory helpers. allocateZeroed must return memory that reads as zero and
 * can be written to its last byte, for sizes on both sides of 1 MiB. From 1 MiB up, that memory
 * must also start on a 2 MiB boundary, and freeZeroed takes it back with the same size. A
 * HugePageVector must keep a million pushed elements and copy equal.
 */
#include "chartlib/data/huge_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

TEST(HugePagesTest, ZeroedMemoryOfEverySizeIsZeroAndLargeArraysStartOnAHugePage) {
    for (const std::size_t bytes : {std::size_t{1}, (std::size_t{1} << 20) - 1,
                                    std::size_t{1} << 20, (std::size_t{3} << 20) + 1}) {
        SCOPED_TRACE(bytes);
        auto* memory = static_cast<unsigned char*>(ChartLib::allocateZeroed(bytes));
        ASSERT_NE(memory, nullptr);
        EXPECT_TRUE(std::all_of(memory, memory + bytes, [](unsigned char b) { return b == 0; }));
        if (bytes >= (std::size_t{1} << 20)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % kHugePage, 0u);
        }
        memory[bytes - 1] = 1;  // writable to its last byte
        ChartLib::freeZeroed(memory, bytes);
    }
}

TEST(HugePagesTest, AVectorKeepsItsElementsAsItGrowsOntoMappingsOfItsOwn) {
    ChartLib::HugePageVector<std::int64_t> values;
    for (std::int64_t i = 0; i < 1'000'000; ++i) {
        values.push_back(i);
    }
    ChartLib::HugePageVector<std::int64_t> copy = values;
    // The numbers 0 through 999,999 sum to 999,999 × 1,000,000 / 2.
    EXPECT_EQ(std::accumulate(copy.begin(), copy.end(), std::int64_t{0}), 499'999'500'000);
    EXPECT_EQ(values, copy);
}

}  // namespace
