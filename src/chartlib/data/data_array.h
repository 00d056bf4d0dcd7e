#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "chartlib/data/text_pool.h"
#include "chartlib/data/zeroed_array.h"

namespace ChartLib {

// The kind of one cell of a DataArray.
enum class CellKind : std::uint8_t { Empty, Text, Number };

// A two-dimensional table of cells, each empty, a UTF-16 text or a double: what the chart
// takes as its whole data (`ChartData`). Built for millions of cells: one kind byte and one
// 8-byte slot per cell, texts in one compact pool (TextPool), no heap object per cell.
// Storage is column-major, so a column (a bar series) is contiguous and dropping trailing
// columns is a truncation.
class DataArray {
public:
    DataArray() = default;
    // Every cell starts empty. Throws std::bad_alloc when the cells cannot be allocated and
    // ChartLib::ChartError when a dimension is negative.
    DataArray(int rows, int columns);
    DataArray(const DataArray&) = default;
    DataArray& operator=(const DataArray&) = default;
    // The source is left 0 x 0, never with its old dimensions over emptied storage.
    DataArray(DataArray&& other) noexcept;
    DataArray& operator=(DataArray&& other) noexcept;

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }

    CellKind kind(int row, int column) const { return kinds_[at(row, column)]; }
    // The number of a Number cell; for other kinds the result is meaningless.
    double number(int row, int column) const {
        return std::bit_cast<double>(slots_[at(row, column)]);
    }
    // The text of a Text cell, every code unit as it was set (zeros and unpaired surrogates
    // included); empty for other kinds.
    std::u16string text(int row, int column) const;
    // The length in code units of that text, without making it.
    std::size_t textLength(int row, int column) const;
    // Writes the textLength() code units of that text to `out`.
    void copyText(int row, int column, char16_t* out) const;

    // The setters throw ChartError for a cell outside the array. Inline: a loader sets
    // millions of numbers.
    void setNumber(int row, int column, double value) {
        const std::size_t cell = checkedAt(row, column);
        kinds_[cell] = CellKind::Number;
        slots_[cell] = std::bit_cast<std::uint64_t>(value);
    }
    // Copies the text into the pool. Texts are never reclaimed while the array lives, so write
    // each text cell once. Throws ChartError for a text over 16,777,215 code units.
    void setText(int row, int column, std::u16string_view text);
    // The same for a text of `length` code units given as the entry TextPool::encode made of
    // it, so that a text can be encoded on another thread and only copied here.
    void setEncodedText(int row, int column, std::span<const std::uint8_t> entry,
                        std::size_t length) {
        const std::size_t cell = checkedTextCell(row, column, length);
        slots_[cell] = packText(texts_.addEncoded(entry), length);
        kinds_[cell] = CellKind::Text;
    }
    void setEmpty(int row, int column);

    // Room for `texts` more texts of up to `unitsEach` code units, so that filling the array
    // never moves the pool.
    void reserveText(std::uint64_t texts, std::uint64_t unitsEach);

    // Keeps columns 0 .. keptColumns-1 with every row and cell; drops the rest (nothing when
    // keptColumns >= columnCount()). Throws ChartError when keptColumns is negative.
    void dropColumnsFrom(int keptColumns);

    // The most bytes the cells and `texts` texts of up to `unitsEach` code units take (for
    // memory budgets); SIZE_MAX when that does not fit in size_t. Throws ChartError for a
    // negative argument.
    static std::size_t bytesFor(std::int64_t rows, std::int64_t columns, std::int64_t texts,
                                std::int64_t unitsEach);

private:
    static constexpr int kLengthBits = 24;
    static constexpr std::uint64_t kMaxTextLength = (std::uint64_t{1} << kLengthBits) - 1;
    static constexpr std::uint64_t kMaxPoolOffset = (std::uint64_t{1} << (64 - kLengthBits)) - 1;

    std::size_t checkedAt(int row, int column) const {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
            throwOutside(row, column);
        }
        return at(row, column);
    }
    [[noreturn]] void throwOutside(int row, int column) const;
    // checkedAt, and a ChartError unless a text of `length` units fits the cell and the pool.
    std::size_t checkedTextCell(int row, int column, std::size_t length) const {
        const std::size_t cell = checkedAt(row, column);
        if (length > kMaxTextLength) {
            throwTextTooLong(length);
        }
        if (texts_.byteSize() > kMaxPoolOffset) {
            throwPoolFull();
        }
        return cell;
    }
    [[noreturn]] static void throwTextTooLong(std::size_t length);
    [[noreturn]] static void throwPoolFull();
    static std::uint64_t packText(std::uint64_t offset, std::uint64_t length) {
        return (offset << kLengthBits) | length;
    }
    std::size_t at(int row, int column) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) +
               static_cast<std::size_t>(row);
    }

    int rows_ = 0;
    int columns_ = 0;
    ZeroedArray<CellKind> kinds_;  // CellKind::Empty is zero
    // A Number cell's bits, or a Text cell's place in the pool (high 40 bits) and length (low 24).
    ZeroedArray<std::uint64_t> slots_;
    TextPool texts_;
};

}  // namespace ChartLib
