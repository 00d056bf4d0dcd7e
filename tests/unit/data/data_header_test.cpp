#include "data_run.h"
#include "support/record_files.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace chartview::testing {
namespace {

// Where a first row is data, it gives exactly what the same row gives second: the records
// in order, or the same error on its own line.
struct Outcome {
    std::vector<TestRecord> records;  // when it packs
    std::string error;                // ":LINE: why" when it fails with 65
};

void expectPack(const QStringList& options, const QByteArray& csv, const Outcome& expected) {
    TempFiles files;
    const std::string in = files.write(u"in.csv"_s, csv);
    const std::string out = files.path(u"out.dat"_s);
    const ProcessResult result =
        runData(QStringList{u"pack"_s} + options + QStringList{qPath(in), qPath(out)});
    if (expected.error.empty()) {
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, QByteArray());
        EXPECT_EQ(readFile(out), encodeFile(expected.records));
    } else {
        EXPECT_EQ(result.exitCode, 65);
        EXPECT_EQ(result.err.toStdString(), "chartview-data: " + in + expected.error + "\n");
        EXPECT_FALSE(QFileInfo::exists(qPath(out)));
    }
}

// Each first row, followed by Feb,1,2: a header is skipped; data is kept or refused with 65
// exactly as the same row after Feb,1,2 is.
TEST(DataHeader, AFirstRowIsSkippedOnlyWhenItNamesBothValueColumns) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TestRecord feb{u"Feb", 1, 2};
    struct Case {
        const char* name;
        QByteArray row;
        bool header;
        std::vector<TestRecord> kept;  // data: the record it makes, if it makes one
        std::string why;               // data: why it makes none
    };
    const Case cases[] = {
        {"spreadsheet header", "Month,Sales,Cost", true, {}, ""},
        {"dump's header", "label,value1,value2", true, {}, ""},
        {"names with digits", "Label,Value 1,Value 2", true, {}, ""},
        {"Japanese names",
         "\xE6\x9C\x88,\xE5\xA3\xB2\xE4\xB8\x8A,\xE8\xB2\xBB\xE7\x94\xA8",
         true,
         {},
         ""},
        {"quoted names after a byte order mark",
         "\xEF\xBB\xBF\"Month\",\"Sales, EUR\",Cost",
         true,
         {},
         ""},
        {"empty values", "Jan,,", false, {}, "value1 is empty"},
        {"N/A", "Jan,N/A,N/A", false, {}, "value1 is not a number"},
        {"dashes", "Total,-,-", false, {}, "value1 is not a number"},
        {"full-width digits", "Jan,\xEF\xBC\x91,\xEF\xBC\x92", false, {}, "value1 is not a number"},
        {"infinity beside a name", "Jan,inf,Cost", false, {}, "value2 is not a number"},
        {"a typo beside a digit", "Jan,1O,2", false, {}, "value1 is not a number"},
        {"numbers without digits", "x,nan,-inf", false, {{u"x", nan, -inf}}, ""},
        {"numbers with letters", "Jan,1e5,Infinity", false, {{u"Jan", 1e5, inf}}, ""},
        {"numbers", "Jan,1,2", false, {{u"Jan", 1, 2}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.header) {
            expectPack({}, c.row + "\nFeb,1,2\n", {{feb}, ""});
            continue;
        }
        const auto outcome = [&](std::vector<TestRecord> records, const char* line) {
            return c.why.empty() ? Outcome{std::move(records), ""} : Outcome{{}, line + c.why};
        };
        std::vector<TestRecord> first = c.kept;
        first.push_back(feb);
        std::vector<TestRecord> second{feb};
        second.insert(second.end(), c.kept.begin(), c.kept.end());
        expectPack({}, c.row + "\nFeb,1,2\n", outcome(first, ":1: "));
        expectPack({}, "Feb,1,2\n" + c.row + "\n", outcome(second, ":2: "));
    }
}

// --header and --no-header decide whatever the first row holds.
TEST(DataHeader, HeaderOptionsDecideTheFirstRow) {
    struct Case {
        const char* name;
        QStringList options;
        QByteArray csv;
        Outcome outcome;
    };
    const Case cases[] = {
        {"header alone gives no records", {}, "Month,Sales,Cost\n", {}},
        {"--no-header keeps a header as data",
         {u"--no-header"_s},
         "Month,Sales,Cost\nJan,1,2\n",
         {{}, ":1: value1 is not a number"}},
        {"--header drops a first row of data",
         {u"--header"_s},
         "Jan,1,2\nFeb,3,4\n",
         {{{u"Feb", 3, 4}}, ""}},
        {"--header drops a first row of any shape",
         {u"--header"_s},
         "Month;Sales\nJan,1,2\n",
         {{{u"Jan", 1, 2}}, ""}},
        {"a header after the first row is an error",
         {},
         "Month,Sales,Cost\nJan,1,2\nMonth,Sales,Cost\n",
         {{}, ":3: value1 is not a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPack(c.options, c.csv, c.outcome);
    }
}

// Whatever dump writes, with its header or without, packs back to the same label and value
// bytes; the first record has no digit, so it must not pass for a header.
TEST(DataHeader, DumpWithOrWithoutHeaderPacksBackExactly) {
    TempFiles files;
    const std::vector<TestRecord> records = {
        {u"Month", std::numeric_limits<double>::quiet_NaN(),
         -std::numeric_limits<double>::infinity()},
        {u"label", 1, 2},
    };
    const std::string original = files.write(u"original.dat"_s, encodeFile(records));
    struct Case {
        const char* name;
        QStringList options;
        QByteArray text;
    };
    const QByteArray rows = "Month,nan,-inf\nlabel,1,2\n";
    const Case cases[] = {
        {"with header", {}, "label,value1,value2\n" + rows},
        {"without header", {u"--no-header"_s}, rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult dump =
            runData(QStringList{u"dump"_s} + c.options + QStringList{qPath(original)});
        EXPECT_EQ(dump.exitCode, 0);
        EXPECT_EQ(dump.out, c.text);
        const std::string csv = files.write(u"dumped.csv"_s, dump.out);
        const std::string repacked = files.path(u"repacked.dat"_s);
        EXPECT_EQ(runData({u"pack"_s, qPath(csv), qPath(repacked)}).exitCode, 0);
        EXPECT_EQ(readFile(repacked), encodeFile(records));
    }
}

}  // namespace
}  // namespace chartview::testing
