// Any bytes as a CSV document: every row read until the end or an error, never more rows
// than lines. Each row that makes a record is written back as a row, and that row read again
// makes the same record, bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

#include "data/csv_reader.h"
#include "data/record_row.h"

namespace {

using chartview::ChartRecord;
using namespace chartview::data;

bool sameBits(const ChartRecord& a, const ChartRecord& b) {
    return a.label == b.label && std::memcmp(&a.value1, &b.value1, sizeof a.value1) == 0 &&
           std::memcmp(&a.value2, &b.value2, sizeof a.value2) == 0;
}

void checkRoundTrip(const ChartRecord& record) {
    std::string row;
    appendRow(record, row);
    CsvReader again(row);
    const auto read = again.next();
    const auto* fields = std::get_if<CsvRow>(&read);
    if (fields == nullptr || !std::holds_alternative<CsvEnd>(again.next())) {
        std::abort();
    }
    const auto back = recordFromFields(fields->fields);
    if (!std::holds_alternative<ChartRecord>(back) ||
        !sameBits(std::get<ChartRecord>(back), record)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CsvReader reader(text);
    std::size_t rows = 0;
    for (;;) {
        const auto next = reader.next();
        if (!std::holds_alternative<CsvRow>(next)) {
            break;
        }
        if (++rows > size + 1) {
            std::abort();  // a reader that makes rows from nothing would never end
        }
        const auto record = recordFromFields(std::get<CsvRow>(next).fields);
        if (const auto* made = std::get_if<ChartRecord>(&record)) {
            checkRoundTrip(*made);
        }
    }
    return 0;
}
