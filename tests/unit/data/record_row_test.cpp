/*
 * Tests how CSV rows and ChartRecord convert both ways. recordFromFields turns three text fields
 * into a record or a RowError message, appendRow writes a record back as one CSV line, and
 * looksLikeHeader decides whether a first row is a header. The helpers build records with
 * zero-padded labels, capture a row or an error text, and repeat strings to make long labels. The
 * last test feeds appendRow's output through CsvReader and recordFromFields and compares
 * encodeRecord bytes, so a row must read back bit for bit, including NaN bits and negative zero.
 */
#include "data/record_row.h"

#include "data/csv_reader.h"
#include "data/record_encoder.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

namespace chartview::data {
namespace {

// Copies the label units into the front of record.label and leaves the rest as ChartRecord's
// defaults. The label must fit in record.label, because ranges::copy does not check bounds.
ChartRecord makeRecord(std::u16string_view label, double value1, double value2) {
    ChartRecord record;
    std::ranges::copy(label, record.label.begin());
    record.value1 = value1;
    record.value2 = value2;
    return record;
}

// Appends to an empty string, so the result is exactly the one row appendRow adds, trailing
// newline included.
std::string rowOf(const ChartRecord& record) {
    std::string row;
    appendRow(record, row);
    return row;
}

// Returns the RowError message, or "no error" when a record came back, so one table column can
// expect either success or a specific failure.
std::string errorOf(const std::vector<std::string>& fields) {
    const auto result = recordFromFields(fields);
    const auto* error = std::get_if<RowError>(&result);
    return error ? error->message : "no error";
}

// Zero or negative times gives an empty string.
std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

TEST(RecordRow, ReadsThreeFieldsAndPadsTheLabel) {
    const auto result = recordFromFields({"ab\\u0000", "-0", "0x7ff8000000000001"});
    ASSERT_TRUE(std::holds_alternative<ChartRecord>(result));
    const ChartRecord& record = std::get<ChartRecord>(result);
    // Only expected.label is compared; its values do not matter.
    const auto expected = makeRecord(u"ab", -0.0, 0);
    EXPECT_EQ(record.label, expected.label);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(record.value1), 0x8000000000000000);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(record.value2), 0x7FF8000000000001);
}

TEST(RecordRow, NamesWhatIsWrongWithARow) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        std::string message;
    };
    // Each emoji is four UTF-8 bytes and one surrogate pair, which is two UTF-16 units, so 32 of
    // them fill the 64-unit label exactly.
    const std::string sixtyFourEmoji = repeated("\xF0\x9F\x98\x80", 32);
    // The cases show the checking order: field count first, then the label, then value1 before
    // value2. A header row is just a bad row here. In "pair that crosses unit 64", 63 units plus a
    // 2-unit pair make 65, so a pair is never split to fit.
    const Case cases[] = {
        {"one field (an empty line)", {""}, "expected 3 fields (label,value1,value2), found 1"},
        {"four fields", {"a", "1", "2", "3"}, "expected 3 fields (label,value1,value2), found 4"},
        {"header row", {"label", "value1", "value2"}, "value1 is not a number"},
        {"bad second value", {"a", "1", "x"}, "value2 is not a number"},
        {"empty value", {"a", "", "1"}, "value1 is empty"},
        {"label of 64 units fits", {repeated("x", 64), "1", "2"}, "no error"},
        {"64 units as surrogate pairs fit", {sixtyFourEmoji, "1", "2"}, "no error"},
        {"64 escaped zero units fit", {repeated("\\u0000", 64), "1", "2"}, "no error"},
        {"label of 65 units",
         {repeated("x", 65), "1", "2"},
         "label has 65 UTF-16 code units; a record holds at most 64"},
        {"pair that crosses unit 64",
         {repeated("x", 63) + "\xF0\x9F\x98\x80", "1", "2"},
         "label has 65 UTF-16 code units; a record holds at most 64"},
        {"label error before value errors",
         {"\xFF", "x", "y"},
         "label has invalid UTF-8 at byte 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.fields), c.message);
    }
}

TEST(RecordRow, WritesTheRowWithoutPaddingAndQuotesWhenNeeded) {
    struct Case {
        const char* name;
        ChartRecord record;
        std::string row;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"plain", makeRecord(u"Tokyo", 1.5, -2), "Tokyo,1.5,-2\n"},
        {"all-zero label is empty", makeRecord(u"", 0, 0), ",0,0\n"},
        {"zero units before text are kept", makeRecord(std::u16string_view(u"\0\0a", 3), 1, 2),
         "\\u0000\\u0000a,1,2\n"},
        {"comma quotes the label", makeRecord(u"a,b", 1, 2), "\"a,b\",1,2\n"},
        {"quote is doubled", makeRecord(u"5\" disk", 1, 2), "\"5\"\" disk\",1,2\n"},
        {"special values", makeRecord(u"x", nan, -std::numeric_limits<double>::infinity()),
         "x,nan,-inf\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowOf(c.record), c.row);
    }
}

// A header names both value columns; any row that could be data, even bad data, is data.
TEST(RecordRow, TellsAHeaderFromAFirstRowOfData) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        bool header;
    };
    // By these cases, only a row of exactly three fields can be a header. Both value fields, after
    // trimming blanks, must be non-empty and neither a number (including full-width digits and hex
    // bits) nor a missing-value word or dash. The label field does not matter, so "" beside two
    // names is still a header.
    const Case cases[] = {
        {"spreadsheet header", {"Month", "Sales", "Cost"}, true},
        {"dump's own header", {"label", "value1", "value2"}, true},
        {"names with digits and blanks", {"Label", "Value 1", "Value 2"}, true},
        {"names in another script", {"月", "売上", "Стоимость"}, true},
        {"names with blanks around", {"Month", " Sales ", "\tCost"}, true},
        {"an empty label beside names", {"", "Sales", "Cost"}, true},
        {"empty value fields", {"Jan", "", ""}, false},
        {"missing-value words", {"Jan", "N/A", "n/a"}, false},
        {"dashes", {"Total", "-", "-"}, false},
        {"full-width digits", {"Jan", "１", "２"}, false},
        {"one name beside infinity", {"Jan", "inf", "Cost"}, false},
        {"one name beside a missing value", {"Jan", "Sales", " NULL "}, false},
        {"every missing-value word", {"x", "NaN", "Infinity"}, false},
        {"na and none", {"x", "NA", "None"}, false},
        {"signed words", {"x", "-inf", "+nan"}, false},
        {"numbers with letters", {"Jan", "1e5", "2E-3"}, false},
        {"NaN bit patterns", {"Jan", "0x7ff8000000000001", "0xfff8000000000002"}, false},
        {"plain numbers", {"Jan", "1", "2"}, false},
        {"a typo beside a number", {"Jan", "1O", "2"}, false},
        {"two fields are no header", {"Month", "Sales"}, false},
        {"four fields are no header", {"Month", "Sales", "Cost", "Tax"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(looksLikeHeader(c.fields), c.header);
    }
}

// Through the CSV reader, as pack reads what dump wrote.
TEST(RecordRow, RowReadsBackToTheSameRecordBytes) {
    // Only the last unit is nonzero, so the row must write 63 leading zero-unit escapes for the
    // label to keep its length.
    std::u16string full(64, u'\0');
    full[63] = u'z';
    // The records cover quoting and a backslash, value bits that must survive as given, extreme
    // magnitudes, a lone low surrogate, CR LF and a byte-order-mark unit inside the label.
    const ChartRecord records[] = {
        makeRecord(u"a,\"b\"\\", -0.0, std::bit_cast<double>(0xFFF0000000000001)),
        makeRecord(full, 5e-324, 1e308),
        makeRecord(std::u16string{char16_t(0xDC00), u'\r', u'\n', char16_t(0xFEFF)}, 0.1, 3),
    };
    for (const ChartRecord& record : records) {
        const std::string row = rowOf(record);
        SCOPED_TRACE(row);
        CsvReader reader(row);
        auto step = reader.next();
        ASSERT_TRUE(std::holds_alternative<CsvRow>(step));
        const auto parsed = recordFromFields(std::get<CsvRow>(step).fields);
        ASSERT_TRUE(std::holds_alternative<ChartRecord>(parsed));
        // Comparing encoded bytes rather than fields catches a lost NaN payload or zero sign,
        // which == on doubles would miss.
        EXPECT_EQ(encodeRecord(std::get<ChartRecord>(parsed)), encodeRecord(record));
        // The row must be exactly one CSV record: an embedded CR LF has to stay inside quotes
        // rather than end the row.
        EXPECT_TRUE(std::holds_alternative<CsvEnd>(reader.next()));
    }
}

}  // namespace
}  // namespace chartview::data
