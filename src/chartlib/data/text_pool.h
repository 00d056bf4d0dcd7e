#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "chartlib/data/huge_pages.h"

namespace ChartLib {

// Texts of UTF-16 code units kept compactly, each read back exactly as added: trailing zero
// code units are kept as a count, and a text whose other units all fit in 8 bits keeps one
// byte a unit. Any code unit may occur (zeros inside, unpaired surrogates). A record label
// "Tokyo" padded with 59 zero units takes 7 bytes instead of 128.
class TextPool {
public:
    // Adds `text` and returns where it starts; read it back with copy(where, text.size()).
    // The pool grows (and may move) unless reserve() made room for it.
    std::uint64_t add(std::u16string_view text);
    // Writes the `length` code units of the text added at `where` to `out`.
    void copy(std::uint64_t where, std::size_t length, char16_t* out) const;

    // Writes the entry the pool would keep for `text` to `out` (room for worstBytes(1,
    // text.size()) bytes) and returns its size. Needs no pool, so any thread may encode.
    static std::size_t encode(std::u16string_view text, std::uint8_t* out);
    // The size of the entry encode() wrote at `entry`.
    static std::size_t entrySize(const std::uint8_t* entry);
    // Adds the text whose entry encode() wrote (`entry`: exactly its bytes) and returns where
    // it starts, as add() does for the text itself.
    // Inline: a loader adds a million.
    std::uint64_t addEncoded(std::span<const std::uint8_t> entry) {
        const std::size_t where = bytes_.size();
        bytes_.insert(bytes_.end(), entry.begin(), entry.end());
        return where;
    }

    // Room for `texts` more texts of up to `unitsEach` code units, so that adding them never
    // moves the pool. Pages the texts do not fill are never touched.
    void reserve(std::uint64_t texts, std::uint64_t unitsEach);
    // The most bytes `texts` texts of up to `unitsEach` code units can take; SIZE_MAX when
    // that does not fit in size_t.
    static std::size_t worstBytes(std::uint64_t texts, std::uint64_t unitsEach);

    std::size_t byteSize() const { return bytes_.size(); }
    void clear() { bytes_.clear(); }

private:
    HugePageVector<std::uint8_t> bytes_;
};

}  // namespace ChartLib
