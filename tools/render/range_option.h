#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chartview {

class LaunchFields;

// The categories `--range FIRST:LAST` asks for, numbered from 1 in file order.
struct CategoryRangeOption {
    std::int64_t first = 1;
    std::int64_t last = 1;
};

// Reads "FIRST:LAST": two whole numbers in decimal digits, 1 <= FIRST <= LAST. nullopt for
// anything else.
std::optional<CategoryRangeOption> parseCategoryRange(std::string_view text);

// Why `range` cannot be drawn for the chart `fields` asks for, known before any record is read:
// a pie has no categories, and the data file's length tells how many a bar chart gets.
// nullopt when it can be drawn, and also when the length cannot be taken or makes no chart
// (the load then says why).
std::optional<std::string> rangeMisfit(CategoryRangeOption range, const LaunchFields& fields);

// The message for a range beyond the `categories` a chart has.
std::string rangeOutsideMessage(CategoryRangeOption range, std::int64_t categories);

}  // namespace chartview
