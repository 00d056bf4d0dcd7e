#include "chartlib/data/text_pool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace ChartLib {

namespace {

// A text's entry: a header (its significant length, shifted left once, with bit 0 set when
// its units take two bytes each) in 7-bit groups, low group first, then the significant
// units. The trailing zero units are what its length adds beyond them.
constexpr std::uint8_t kMoreGroups = 0x80;

// Four units in one word, as they lie in memory.
std::uint64_t fourUnits(const char16_t* at) {
    std::uint64_t four = 0;
    std::memcpy(&four, at, sizeof four);
    return four;
}

// The length of `text` without its trailing zero units, looked at eight units at a time: a
// label cell is mostly trailing zeros, and a million of them are read while a file loads.
std::size_t significantLength(std::u16string_view text) {
    std::size_t length = text.size();
    while (length >= 8 &&
           (fourUnits(text.data() + length - 8) | fourUnits(text.data() + length - 4)) == 0) {
        length -= 8;
    }
    if constexpr (std::endian::native == std::endian::little) {
        for (; length >= 4; length -= 4) {
            if (const std::uint64_t four = fourUnits(text.data() + length - 4); four != 0) {
                // Units lie low first: the last non-zero one holds the highest set bit.
                return length - 4 + static_cast<std::size_t>(63 - std::countl_zero(four)) / 16 + 1;
            }
        }
    }
    while (length > 0 && text[length - 1] == 0) {
        --length;
    }
    return length;
}

// Whether a unit of `units` is above 0xFF, four units a word: each unit's high byte lies under
// 0xFF00 in the word whichever the byte order.
bool needsTwoBytes(std::u16string_view units) {
    constexpr std::uint64_t kHighBytes = 0xFF00FF00FF00FF00;
    std::uint64_t all = 0;
    std::size_t at = 0;
    for (; at + 4 <= units.size(); at += 4) {
        all |= fourUnits(units.data() + at);
    }
    for (; at < units.size(); ++at) {
        all |= units[at];
    }
    return (all & kHighBytes) != 0;
}

std::uint8_t* writeHeader(std::uint8_t* at, std::uint64_t header) {
    while (header >= kMoreGroups) {
        *at++ = std::uint8_t(header | kMoreGroups);
        header >>= 7;
    }
    *at++ = std::uint8_t(header);
    return at;
}

const std::uint8_t* readHeader(const std::uint8_t* at, std::uint64_t& header) {
    header = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t group = *at++;
        header |= std::uint64_t(group & ~kMoreGroups) << shift;
        if (!(group & kMoreGroups)) {
            return at;
        }
    }
}

std::size_t headerBytes(std::uint64_t header) {
    std::size_t bytes = 1;
    for (; header >= kMoreGroups; header >>= 7) {
        ++bytes;
    }
    return bytes;
}

// What a text's entry holds: its significant units and how they are kept.
struct Entry {
    std::u16string_view units;
    bool wide = false;
    std::uint64_t header = 0;

    explicit Entry(std::u16string_view text)
        : units(text.substr(0, significantLength(text))),
          wide(needsTwoBytes(units)),
          header((std::uint64_t(units.size()) << 1) | (wide ? 1 : 0)) {}
    std::size_t bytes() const { return headerBytes(header) + units.size() * (wide ? 2 : 1); }
    void write(std::uint8_t* out) const {
        out = writeHeader(out, header);
        if (wide) {
            std::memcpy(out, units.data(), units.size() * sizeof(char16_t));
        } else {
            std::copy(units.begin(), units.end(), out);  // every unit fits: the casts lose nothing
        }
    }
};

}  // namespace

std::uint64_t TextPool::add(std::u16string_view text) {
    const Entry entry(text);
    const std::size_t where = bytes_.size();
    bytes_.resize(where + entry.bytes());
    entry.write(bytes_.data() + where);
    return where;
}

std::size_t TextPool::encode(std::u16string_view text, std::uint8_t* out) {
    const Entry entry(text);
    entry.write(out);
    return entry.bytes();
}

std::size_t TextPool::entrySize(const std::uint8_t* entry) {
    std::uint64_t header = 0;
    const std::uint8_t* units = readHeader(entry, header);
    return std::size_t(units - entry) + (header >> 1) * ((header & 1) ? 2 : 1);
}

void TextPool::copy(std::uint64_t where, std::size_t length, char16_t* out) const {
    std::uint64_t header = 0;
    const std::uint8_t* at = readHeader(bytes_.data() + where, header);
    const std::size_t significant = header >> 1;
    if (header & 1) {
        std::memcpy(out, at, significant * sizeof(char16_t));
    } else {
        std::copy(at, at + significant, out);
    }
    std::fill(out + significant, out + length, u'\0');
}

void TextPool::reserve(std::uint64_t texts, std::uint64_t unitsEach) {
    bytes_.reserve(bytes_.size() + worstBytes(texts, unitsEach));
}

std::size_t TextPool::worstBytes(std::uint64_t texts, std::uint64_t unitsEach) {
    constexpr std::uint64_t kLongest = std::uint64_t{1} << 60;  // keeps the sums below in range
    std::uint64_t total = 0;
    if (unitsEach > kLongest ||
        __builtin_mul_overflow(
            texts, headerBytes((unitsEach << 1) | 1) + unitsEach * sizeof(char16_t), &total) ||
        total > std::numeric_limits<std::size_t>::max()) {
        return std::numeric_limits<std::size_t>::max();
    }
    return static_cast<std::size_t>(total);
}

}  // namespace ChartLib
