/*
 * Implements DataArray, a column-major table whose cells are empty, a number or a text. Each cell
 * keeps one kind byte and one 8-byte slot. A text slot packs the entry's offset in the TextPool
 * (high bits) with its length (low 24 bits). Readers decode this packing and setters write it.
 * Setters check bounds and limits before touching the pool, so a rejected text leaves the pool
 * unchanged.
 */
#include "chartlib/data/data_array.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "chartlib/model/chart_error.h"

namespace ChartLib {

namespace {

// Cells for a table, or bad_alloc when no memory can hold that many (rows * columns cannot
// overflow 64 bits for int dimensions, but their slots' bytes can).
std::size_t cellCount(int rows, int columns) {
    // Negative dimensions are rejected before the casts below, which would turn them into huge
    // unsigned counts.
    if (rows < 0 || columns < 0) {
        throw ChartError("a data array cannot be " + std::to_string(rows) + " x " +
                         std::to_string(columns));
    }
    const std::uint64_t cells = std::uint64_t(rows) * std::uint64_t(columns);
    // The slots array is the larger of the two (8 bytes a cell), so bounding its byte count bounds
    // the kinds array's too.
    if (cells > std::numeric_limits<std::size_t>::max() / sizeof(std::uint64_t)) {
        throw std::bad_alloc();
    }
    return static_cast<std::size_t>(cells);
}

}  // namespace

DataArray::DataArray(int rows, int columns) {
    const std::size_t cells = cellCount(rows, columns);
    kinds_ = ZeroedArray<CellKind>(cells);
    slots_ = ZeroedArray<std::uint64_t>(cells);
    rows_ = rows;
    columns_ = columns;
}

// Moving the TextPool's vector leaves it valid but unspecified, so clear() is what guarantees an
// empty source.
DataArray::DataArray(DataArray&& other) noexcept
    : rows_(std::exchange(other.rows_, 0)),
      columns_(std::exchange(other.columns_, 0)),
      kinds_(std::move(other.kinds_)),
      slots_(std::move(other.slots_)),
      texts_(std::move(other.texts_)) {
    other.texts_.clear();
}

DataArray& DataArray::operator=(DataArray&& other) noexcept {
    if (this != &other) {
        rows_ = std::exchange(other.rows_, 0);
        columns_ = std::exchange(other.columns_, 0);
        kinds_ = std::move(other.kinds_);
        slots_ = std::move(other.slots_);
        texts_ = std::move(other.texts_);
        // Resetting explicitly makes the source match its zeroed dimensions, whatever the
        // moved-from arrays hold.
        other.kinds_ = {};
        other.slots_ = {};
        other.texts_.clear();
    }
    return *this;
}

std::u16string DataArray::text(int row, int column) const {
    // Sized first, then filled in place; a non-Text cell gives length 0 and copyText writes
    // nothing.
    std::u16string text(textLength(row, column), u'\0');
    copyText(row, column, text.data());
    return text;
}

std::size_t DataArray::textLength(int row, int column) const {
    const std::size_t cell = at(row, column);
    // Masking keeps the low 24 bits, the length; the offset above them is ignored here.
    return kinds_[cell] == CellKind::Text ? std::size_t(slots_[cell] & kMaxTextLength) : 0;
}

void DataArray::copyText(int row, int column, char16_t* out) const {
    const std::size_t cell = at(row, column);
    if (kinds_[cell] == CellKind::Text) {
        const std::uint64_t slot = slots_[cell];
        // Shifting out the 24 length bits leaves the entry's byte offset in the pool.
        texts_.copy(slot >> kLengthBits, std::size_t(slot & kMaxTextLength), out);
    }
}

void DataArray::setText(int row, int column, std::u16string_view text) {
    // Bounds, length and pool size are checked first, so a throw happens before add() grows the
    // pool.
    const std::size_t cell = checkedTextCell(row, column, text.size());
    slots_[cell] = packText(texts_.add(text), text.size());
    kinds_[cell] = CellKind::Text;
}

void DataArray::throwTextTooLong(std::size_t length) {
    throw ChartError("a text of " + std::to_string(length) +
                     " code units is longer than a cell holds (16,777,215)");
}

void DataArray::throwPoolFull() {
    throw ChartError("the data array's text pool is full");
}

void DataArray::setEmpty(int row, int column) {
    const std::size_t cell = checkedAt(row, column);
    kinds_[cell] = CellKind::Empty;
    // Zeroing the slot makes a cleared cell identical to a never-set one.
    slots_[cell] = 0;
}

void DataArray::reserveText(std::uint64_t texts, std::uint64_t unitsEach) {
    texts_.reserve(texts, unitsEach);
}

void DataArray::dropColumnsFrom(int keptColumns) {
    if (keptColumns < 0) {
        throw ChartError("cannot keep " + std::to_string(keptColumns) + " columns");
    }
    if (keptColumns >= columns_) {
        return;
    }
    // Column-major storage places columns 0..keptColumns-1 first: with 3 rows, keeping 2 of 5
    // columns keeps cells 0..5. Texts of dropped cells stay in the pool.
    const std::size_t cells = std::size_t(keptColumns) * std::size_t(rows_);
    kinds_.shrink(cells);
    slots_.shrink(cells);
    columns_ = keptColumns;
}

std::size_t DataArray::bytesFor(std::int64_t rows, std::int64_t columns, std::int64_t texts,
                                std::int64_t unitsEach) {
    if (rows < 0 || columns < 0 || texts < 0 || unitsEach < 0) {
        throw ChartError("a data array's size cannot be negative");
    }
    // Each cell costs 9 bytes; for 1000 x 10 cells that is 90,000 bytes before the text bytes.
    constexpr std::uint64_t kCellBytes = sizeof(CellKind) + sizeof(std::uint64_t);
    const std::uint64_t textBytes =
        TextPool::worstBytes(std::uint64_t(texts), std::uint64_t(unitsEach));
    std::uint64_t cellBytes = 0;
    std::uint64_t total = 0;
    // Any overflow, or a total beyond size_t, reports SIZE_MAX so callers can compare it against a
    // budget.
    if (__builtin_mul_overflow(std::uint64_t(rows), std::uint64_t(columns), &cellBytes) ||
        __builtin_mul_overflow(cellBytes, kCellBytes, &cellBytes) ||
        __builtin_add_overflow(cellBytes, textBytes, &total) ||
        total > std::numeric_limits<std::size_t>::max()) {
        return std::numeric_limits<std::size_t>::max();
    }
    return static_cast<std::size_t>(total);
}

void DataArray::throwOutside(int row, int column) const {
    throw ChartError("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                     ") is outside the " + std::to_string(rows_) + " x " +
                     std::to_string(columns_) + " data array");
}

}  // namespace ChartLib
