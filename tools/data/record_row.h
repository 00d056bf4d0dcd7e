#pragma once

#include "input/record_reader.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace chartview::data {

// One record as a CSV row: `label,value1,value2`, the label written by escapeLabel and the
// values by formatValue.

// Why a CSV row makes no record, for example "value2 is not a number".
struct RowError {
    std::string message;
};

// The record that the three fields of a row stand for; the label is padded with zero units
// to 64. Another field count, a label of more than 64 code units or a bad label or value is
// an error.
std::variant<ChartRecord, RowError> recordFromFields(const std::vector<std::string>& fields);

// The header row that dump writes first, ended by LF.
inline constexpr std::string_view kHeaderRow = "label,value1,value2\n";

// Whether `fields`, the first row of a CSV, is a header: three fields whose two value fields
// both name something (`Month,Sales,Cost`, kHeaderRow, `Label,Value 1,Value 2`). A value
// field names something when it holds a letter of any script and, blanks around it and a
// sign ignored, is neither a number (`1e5`, `-inf`, a 0x NaN) nor a word that stands for a
// missing value (nan, inf, infinity, n/a, na, null, none, in any case). Any other first row
// is data, kept or refused as the same row elsewhere, so no row of data is ever dropped.
bool looksLikeHeader(const std::vector<std::string>& fields);

// Appends the row for `record`, ended by LF, to `out`. Trailing zero units of the label are
// left out (recordFromFields pads them back); the label is quoted when it holds a comma or
// a quote.
void appendRow(const ChartRecord& record, std::string& out);

}  // namespace chartview::data
