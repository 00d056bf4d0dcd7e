// The label texts that --describe prints, pinned byte for byte: every one of the 64 code units
// of each record (zero units, unpaired surrogates, a byte-order mark, wide and narrow texts)
// after the leading blank, however the chart keeps them.
#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

std::vector<TestRecord> trickyRecords() {
    return {
        {u""},
        {u"Tokyo"},
        {std::u16string(64, u'x')},
        {std::u16string(u"a\0\0b", 4)},
        {std::u16string{char16_t(0xDC00), u'x', char16_t(0xD800)}},
        {u"東京都"},
        {std::u16string{char16_t(0xFEFF), u'z'}},
        {u"Zürich"},
        {std::u16string(64, u'語')},
        {std::u16string(64, u' ')},
        {std::u16string(u"\0\0\0\0q", 5)},
        {u"quote \" back \\ tab \t nl \n"},
    };
}

QByteArray repeated(const char* text, int times) {
    return QByteArray(text).repeated(times);
}

QByteArray zeros(int units) {
    return repeated("\\u0000", units);
}

// The JSON array of those labels, as chartview-render printed it before labels were stored
// compactly.
QByteArray expectedLabels() {
    return "[\" " + zeros(64) + "\",\" Tokyo" + zeros(59) + "\",\" " + repeated("x", 64) +
           "\",\" a" + zeros(2) + "b" + zeros(60) + "\",\" \\udc00x\\ud800" + zeros(61) +
           "\",\" \\u6771\\u4eac\\u90fd" + zeros(61) + "\",\" \\ufeffz" + zeros(62) +
           "\",\" Z\\u00fcrich" + zeros(58) + "\",\" " + repeated("\\u8a9e", 64) + "\",\"" +
           repeated(" ", 65) + "\",\" " + zeros(4) + "q" + zeros(59) +
           "\",\" quote \\\" back \\\\ tab \\u0009 nl \\u000a" + zeros(39) + "\"]";
}

// The raw text of the array that follows "key": in `json`.
QByteArray arrayAfter(const QByteArray& json, const QByteArray& key) {
    const qsizetype start = json.indexOf("\"" + key + "\":[");
    const qsizetype end = json.indexOf("\"]", start);
    if (start < 0 || end < 0) {
        return {};
    }
    return json.mid(start + key.size() + 3, end + 2 - (start + key.size() + 3));
}

TEST(DescribeLabelsTest, PrintsEveryCodeUnitOfEveryLabelAsBefore) {
    TempFiles files;
    const QString path =
        QString::fromStdString(files.write(u"tricky.dat"_s, encodeFile(trickyRecords())));
    struct Case {
        const char* name;
        const char* fields;
        QByteArray key;
    };
    const Case cases[] = {
        {"bar: row labels", "|A|B|0|0|one|two|1", "rowLabels"},
        {"pie: column labels", "|A|B|0|1|one|two|1", "columnLabels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = runProcess(
            builtProgram(u"chartview-render"_s),
            {u"--describe"_s, path + QString::fromUtf8(c.fields)}, environmentWithoutDisplay());
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(arrayAfter(result.out, c.key), expectedLabels());
    }
}

}  // namespace
}  // namespace chartview::testing
