#include "chartlib/data/text_pool.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ChartLib {

namespace {

// A text's entry: a header (its significant length, shifted left once, with bit 0 set when
// its units take two bytes each) in 7-bit groups, low group first, then the significant
// units. The trailing zero units are what its length adds beyond them.
constexpr std::uint8_t kMoreGroups = 0x80;

// The length of `text` without its trailing zero units, looked at four units at a time.
std::size_t significantLength(std::u16string_view text) {
    std::size_t length = text.size();
    while (length >= 4) {
        std::uint64_t four = 0;
        std::memcpy(&four, text.data() + length - 4, sizeof four);
        if (four != 0) {
            break;
        }
        length -= 4;
    }
    while (length > 0 && text[length - 1] == 0) {
        --length;
    }
    return length;
}

bool needsTwoBytes(std::u16string_view units) {
    char16_t all = 0;
    for (const char16_t unit : units) {
        all |= unit;
    }
    return all > 0xFF;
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
