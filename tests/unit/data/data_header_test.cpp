#include "data_run.h"
#include "support/record_files.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace chartview::testing {
namespace {

// pack's first row: skipped when it is a header, data when a value field holds a digit,
// and what --header and --no-header make of it.
TEST(DataHeader, PackSkipsAHeaderButNeverAFirstRowOfData) {
    struct Case {
        const char* name;
        QStringList options;
        QByteArray csv;
        std::vector<TestRecord> records;  // when it packs
        std::string error;                // ":LINE: why" when it fails with 65
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"spreadsheet header skipped", {}, "Month,Sales,Cost\nJan,1,2\n", {{u"Jan", 1, 2}}, ""},
        {"dump's header skipped", {}, "label,value1,value2\r\nJan,1,2", {{u"Jan", 1, 2}}, ""},
        {"header after a byte order mark skipped",
         {},
         "\xEF\xBB\xBF\"Month\",\"Sales, EUR\",Cost\nJan,1,2\n",
         {{u"Jan", 1, 2}},
         ""},
        {"header alone gives no records", {}, "Month,Sales,Cost\n", {}, ""},
        {"header with --no-header is an error",
         {u"--no-header"_s},
         "Month,Sales,Cost\nJan,1,2\n",
         {},
         ":1: value1 is not a number"},
        {"first row with a digit is data",
         {},
         "Jan,1,2\nFeb,3,4\n",
         {{u"Jan", 1, 2}, {u"Feb", 3, 4}},
         ""},
        {"first row of numbers without digits is data",
         {},
         "x,nan,-inf\n",
         {{u"x", std::numeric_limits<double>::quiet_NaN(), -inf}},
         ""},
        {"typo in the first data row is an error",
         {},
         "Jan,1O,2\nFeb,3,4\n",
         {},
         ":1: value1 is not a number"},
        {"--header on a file without one drops its first row",
         {u"--header"_s},
         "Jan,1,2\nFeb,3,4\n",
         {{u"Feb", 3, 4}},
         ""},
        {"--header drops a first row of any shape",
         {u"--header"_s},
         "Month;Sales\nJan,1,2\n",
         {{u"Jan", 1, 2}},
         ""},
        {"a header after the first row is an error",
         {},
         "Month,Sales,Cost\nJan,1,2\nMonth,Sales,Cost\n",
         {},
         ":3: value1 is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFiles files;
        const std::string in = files.write(u"in.csv"_s, c.csv);
        const std::string out = files.path(u"out.dat"_s);
        const ProcessResult result =
            runData(QStringList{u"pack"_s} + c.options + QStringList{qPath(in), qPath(out)});
        if (c.error.empty()) {
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(result.err, QByteArray());
            EXPECT_EQ(readFile(out), encodeFile(c.records));
        } else {
            EXPECT_EQ(result.exitCode, 65);
            EXPECT_EQ(result.err.toStdString(), "chartview-data: " + in + c.error + "\n");
            EXPECT_FALSE(QFileInfo::exists(qPath(out)));
        }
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
