/*
 * Reads and writes a record's double values as text so that each bit pattern survives the round
 * trip. parseValue reads decimal text, inf and plain nan through from_chars, and reads text after
 * a 0x prefix as the raw 64-bit pattern of a NaN. formatValue writes the shortest decimal that
 * reads back to the same double. The one exception is a NaN other than the plain quiet one, which
 * it writes as 0x and its 16 hex digits.
 */
#include "data/value_codec.h"

#include "translation/user_language.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace chartview::data {

namespace {

constexpr std::uint64_t kSignBit = 0x8000000000000000;
// The plain quiet NaN pattern; formatValue writes this one, with either sign, as nan or -nan
// rather than as hex.
constexpr std::uint64_t kQuietNanBits = 0x7FF8000000000000;
constexpr std::size_t kBitDigits = 16;

bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::ranges::equal(text, lower, [](char a, char b) {
        // Lowers each character of text and compares it with `lower`, which must already be lower
        // case; ranges::equal also needs equal lengths, so "nanx" fails.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// from_chars reads "nan(...)" but drops what is in the brackets; only the plain forms are
// exact.
bool isPlainNan(std::string_view text) {
    return equalsIgnoringCase(text, "nan") || equalsIgnoringCase(text, "-nan");
}

std::variant<double, ValueError> parseNanBits(std::string_view digits) {
    std::uint64_t bits = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, bits, 16);
    // The length is checked too, so "0x1" is refused even though it parses; from_chars takes hex
    // digits of either case and no sign.
    if (digits.size() != kBitDigits || error != std::errc{} || stop != end) {
        return ValueError{
            translate("ValueCodec", "is not a number (a 0x bit pattern has exactly 16 hex digits)")
                .toStdString()};
    }
    const double value = std::bit_cast<double>(bits);
    // Example: 0x3FF0000000000000 is 1.0, not a NaN, and is refused.
    if (!std::isnan(value)) {
        return ValueError{
            translate("ValueCodec",
                      "is a 0x bit pattern that is not a NaN (write numbers in decimal)")
                .toStdString()};
    }
    return value;
}

}  // namespace

std::variant<double, ValueError> parseValue(std::string_view text) {
    if (text.empty()) {
        return ValueError{translate("ValueCodec", "is empty").toStdString()};
    }
    // Only an unsigned prefix is caught here: "-0x..." goes to from_chars, which stops after "-0"
    // and is refused as not a number.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return parseNanBits(text.substr(2));
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Example: "1e400" is beyond the largest double.
    if (error == std::errc::result_out_of_range) {
        return ValueError{translate("ValueCodec", "is out of the range of a double").toStdString()};
    }
    if (error != std::errc{} || stop != end) {
        return ValueError{translate("ValueCodec", "is not a number").toStdString()};
    }
    // "nan(123)" reads as a NaN but its payload is dropped, so only the plain words pass.
    if (std::isnan(value) && !isPlainNan(text)) {
        return ValueError{
            translate("ValueCodec",
                      "is a NaN with a payload (write its bits as 0x and 16 hex digits)")
                .toStdString()};
    }
    return value;
}

std::string formatValue(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    char buffer[32];
    // The sign bit is masked off in this test, so a negative quiet NaN goes the decimal way and
    // prints as -nan.
    if (std::isnan(value) && (bits & ~kSignBit) != kQuietNanBits) {
        // to_chars writes lower-case hex digits, which parseNanBits reads back.
        buffer[0] = '0';
        buffer[1] = 'x';
        // A NaN's exponent bits are all ones, so the pattern always has its 16 digits.
        return std::string(buffer, std::to_chars(buffer + 2, std::end(buffer), bits, 16).ptr);
    }
    // 32 bytes hold both the longest shortest-form double and the 18 characters of the hex form.
    return std::string(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
}

}  // namespace chartview::data
