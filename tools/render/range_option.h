#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chartview {

class LaunchFields;

// The groups `--range FIRST:LAST` asks for, numbered from 1 in file order.
struct GroupRangeOption {
    std::int64_t first = 1;
    std::int64_t last = 1;
};

// Reads "FIRST:LAST": two whole numbers in decimal digits, 1 <= FIRST <= LAST. nullopt for
// anything else.
std::optional<GroupRangeOption> parseGroupRange(std::string_view text);

// Why `range` cannot be drawn for the chart `fields` asks for, known before any record is read:
// a pie has no groups, and the data file's length tells how many groups a bar chart gets.
// nullopt when it can be drawn, and also when the length cannot be taken or makes no chart
// (the load then says why).
std::optional<std::string> rangeMisfit(GroupRangeOption range, const LaunchFields& fields);

// The message for a range beyond the `groups` a chart has.
std::string rangeOutsideMessage(GroupRangeOption range, std::int64_t groups);

}  // namespace chartview
