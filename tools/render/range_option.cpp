/*
 * Reads the --range option's "FIRST:LAST" text and checks it against the chart before any record
 * is loaded. parseCategoryRange splits the text at its first colon and hands each side to
 * parseCategoryNumber. rangeMisfit refuses any range for a pie; for a bar chart it compares LAST
 * with a category count it derives from the data file's length. rangeOutsideMessage words that
 * mismatch, and rangeMisfit uses it too.
 */
#include "render/range_option.h"

#include <charconv>
#include <variant>

#include "input/launch_fields.h"
#include "input/record_reader.h"
#include "load/chart_table.h"
#include "translation/user_language.h"

namespace chartview {

namespace {

bool parseCategoryNumber(std::string_view text, std::int64_t& number) {
    // from_chars takes a leading '-', which is no category number.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    // The whole side must be consumed, so "3a" fails. A number too large for int64 fails with an
    // out-of-range error. The check for at least 1 rejects "0" and "00".
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && number >= 1;
}

}  // namespace

std::optional<CategoryRangeOption> parseCategoryRange(std::string_view text) {
    // Only the first colon splits, so "1:2:3" leaves "2:3" as LAST, which fails because from_chars
    // stops at the second colon.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    CategoryRangeOption range;
    if (!parseCategoryNumber(text.substr(0, colon), range.first) ||
        !parseCategoryNumber(text.substr(colon + 1), range.last) || range.first > range.last) {
        return std::nullopt;
    }
    return range;
}

std::optional<std::string> rangeMisfit(CategoryRangeOption range, const LaunchFields& fields) {
    if (fields.chartType() != ChartLib::ChartType::Bar2d) {
        return translate("RenderOptions", "--range: a pie chart has no categories to choose from")
            .toStdString();
    }
    const auto length = takeFileLength(fields[LaunchField::DataFile]);
    if (!std::holds_alternative<std::int64_t>(length)) {
        return std::nullopt;
    }
    // n is a last index, so n + 1 is the category count. Only LAST is compared, since parsing
    // already made FIRST <= LAST. With n = 4, "3:5" fits, while "3:6" gets the message for 5
    // categories.
    const std::int64_t n = ChartTable::lastIndexFor(lastIndexFor(std::get<std::int64_t>(length)));
    if (n < 0 || range.last <= n + 1) {
        return std::nullopt;
    }
    return rangeOutsideMessage(range, n + 1);
}

std::string rangeOutsideMessage(CategoryRangeOption range, std::int64_t categories) {
    // One category takes the singular wording.
    if (categories == 1) {
        return translate("RenderOptions", "--range %1:%2: the chart has 1 category")
            .arg(range.first)
            .arg(range.last)
            .toStdString();
    }
    return translate("RenderOptions", "--range %1:%2: the chart has %3 categories")
        .arg(range.first)
        .arg(range.last)
        .arg(categories)
        .toStdString();
}

}  // namespace chartview
