/*
 * Helper for tests that build the same cells two ways and must get identical arrays, down to the
 * bits of each number.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "chartlib/data/data_array.h"

namespace chartview::testing {

// Fails the test unless both arrays have the same shape, kinds, texts and number bits.
inline void expectSameCells(const ChartLib::DataArray& one, const ChartLib::DataArray& other) {
    using ChartLib::CellKind;
    // ASSERT stops at a shape mismatch before any out-of-range cell is read.
    ASSERT_EQ(one.rowCount(), other.rowCount());
    ASSERT_EQ(one.columnCount(), other.columnCount());
    for (int column = 0; column < one.columnCount(); ++column) {
        for (int row = 0; row < one.rowCount(); ++row) {
            ASSERT_EQ(one.kind(row, column), other.kind(row, column)) << row << ", " << column;
            // Empty cells are compared only by their kind.
            if (one.kind(row, column) == CellKind::Text) {
                ASSERT_EQ(one.text(row, column), other.text(row, column)) << row << ", " << column;
            } else if (one.kind(row, column) == CellKind::Number) {
                // Comparing bits lets NaN match NaN and tells negative zero from zero, which == on
                // doubles would not.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(one.number(row, column)),
                          std::bit_cast<std::uint64_t>(other.number(row, column)));
            }
        }
    }
}

}  // namespace chartview::testing
