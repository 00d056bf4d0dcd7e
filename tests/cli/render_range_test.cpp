/*
 * Runs the built chartview-render on record files written to temporary folders to check its
 * --range FIRST:LAST option. A picture drawn from the whole file with a range must equal the
 * picture of a file cut to the same records. It must also differ from the unranged picture. With
 * --describe, the whole chart's rows stay and a 1-based view object is added, while the texts
 * match the cut file's once rows are renumbered. Bad ranges and bad files end with an empty
 * stdout, exactly one stderr line, and a status that depends on the kind of failure.
 */
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/process.h"
#include "support/record_files.h"

// chartview-render --range FIRST:LAST: the categories drawn are those of a file cut to them.
namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

ProcessResult runRender(const QStringList& arguments) {
    return runProcess(builtProgram(u"chartview-render"_s), arguments, environmentWithoutDisplay());
}

// The data path comes first, then the fields joined by '|'; every bar case shares this field list,
// so only the data file and the options differ between runs.
QString barFields(const std::string& path) {
    return QString::fromStdString(path) + u"|Sales|Umsatz|0|0|Value one|Value two|1"_s;
}

// Records whose labels and values differ from their neighbours', some below zero.
std::vector<TestRecord> mixedRecords(int count) {
    std::vector<TestRecord> records;
    for (int i = 0; i < count; ++i) {
        // Worked values: record 0 is ("Item 0", -600, 0) and record 1 is ("Item 1", 1319, 329),
        // since 7919 % 2000 = 1919 and 104729 % 900 = 329; first values span -600..1399 and second
        // values 0..899.
        records.push_back({u"Item " + QString::number(i).toStdU16String(),
                           double((i * 7919) % 2000) - 600, double((i * 104729) % 900)});
    }
    return records;
}

std::vector<TestRecord> cut(const std::vector<TestRecord>& records, int first, int last) {
    // Both bounds are 0-based and inclusive, hence last + 1: range "1001:1012" is passed as 1000
    // and 1011, twelve records. Callers must keep 0 <= first <= last < records.size().
    return {records.begin() + first, records.begin() + last + 1};
}

QImage renderPng(TempFiles& files, const QString& name, const std::string& data,
                 const QStringList& options = {}) {
    const QString out = QString::fromStdString(files.path(name));
    const ProcessResult result = runRender(options + QStringList{u"-o"_s, out, barFields(data)});
    // EXPECT rather than ASSERT, so a failed run still returns an image (null if nothing was
    // written), which the caller checks.
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return QImage(out);
}

TEST(RenderRangeTest, DrawsWhatAFileCutToTheSameRecordsDraws) {
    const std::vector<TestRecord> records = mixedRecords(3000);
    struct Case {
        const char* name;
        const char* range;
        int first;  // 0-based records of the cut
        int last;
        int trailing;  // bytes of a partial record after the last whole one
    };
    const Case cases[] = {
        {"wide bars", "1001:1012", 1000, 1011, 0},
        {"one category", "7:7", 6, 6, 0},
        {"column envelopes", "101:2900", 100, 2899, 0},
        // 250 bytes after record 3,000 make category 3,001, an empty one.
        {"the empty category at the end", "2995:3001", 2994, 2999, 250},
    };
    TempFiles files;
    // The whole file always carries 250 trailing bytes, so it has 3,001 categories, the last one
    // empty; only the last case's cut includes that category.
    const std::string whole = files.write(u"whole.dat"_s, encodeFile(records, 250));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string part =
            files.write(u"part.dat"_s, encodeFile(cut(records, c.first, c.last), c.trailing));
        const QImage viewed =
            renderPng(files, u"viewed.png"_s, whole, {u"--range"_s, QString::fromUtf8(c.range)});
        const QImage alone = renderPng(files, u"alone.png"_s, part);
        // Without this, two failed renders would compare equal as two null images.
        ASSERT_FALSE(viewed.isNull());
        EXPECT_TRUE(viewed == alone);
        // Shows --range is not ignored: the ranged picture must differ from the one drawn from all
        // 3,001 categories.
        EXPECT_FALSE(viewed == renderPng(files, u"all.png"_s, whole));
    }
}

TEST(RenderRangeTest, DescribeKeepsTheWholeChartAndNamesTheView) {
    TempFiles files;
    const std::string data = files.write(u"d.dat"_s, encodeFile(mixedRecords(40)));
    const ProcessResult result =
        runRender({u"--describe"_s, u"--range"_s, u"11:20"_s, barFields(data)});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject chart = QJsonDocument::fromJson(result.out).object();
    // The description keeps all 40 rows and both value columns; the range shows up only in the
    // view object, with the 1-based bounds as given.
    EXPECT_EQ(chart[u"rowCount"_s].toInt(), 40);
    EXPECT_EQ(chart[u"rowLabels"_s].toArray().size(), 40);
    EXPECT_EQ(chart[u"series"_s][0][u"values"_s].toArray().size(), 40);
    EXPECT_EQ(chart[u"view"_s].toObject(), (QJsonObject{{u"first"_s, 11}, {u"last"_s, 20}}));
    const ProcessResult plain = runRender({u"--describe"_s, barFields(data)});
    EXPECT_FALSE(QJsonDocument::fromJson(plain.out).object().contains(u"view"_s));
}

// The texts a chart's description lists, their category rows counted from `firstRow` (1-based).
QJsonArray textsFrom(const QJsonObject& chart, int firstRow) {
    QJsonArray texts;
    for (const QJsonValue& value : chart[u"texts"_s].toArray()) {
        QJsonObject text = value.toObject();
        // Texts with no numeric row are kept as they are; a text at row 1005 with firstRow 1001
        // becomes row 5. JSON numbers arrive as doubles, hence isDouble.
        if (text[u"row"_s].isDouble()) {
            text[u"row"_s] = text[u"row"_s].toInt() - firstRow + 1;
        }
        texts.append(text);
    }
    return texts;
}

TEST(RenderRangeTest, DescribeTellsTheTextsOfTheViewAsACutFileDrawsThem) {
    const std::vector<TestRecord> records = mixedRecords(3000);
    TempFiles files;
    const std::string whole = files.write(u"whole.dat"_s, encodeFile(records));
    const std::string part = files.write(u"part.dat"_s, encodeFile(cut(records, 1000, 1039)));
    const ProcessResult viewed =
        runRender({u"--describe"_s, u"--range"_s, u"1001:1040"_s, barFields(whole)});
    const ProcessResult alone = runRender({u"--describe"_s, barFields(part)});
    ASSERT_EQ(viewed.exitCode, 0) << viewed.err.toStdString();
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    const QJsonObject viewedChart = QJsonDocument::fromJson(viewed.out).object();
    const QJsonObject aloneChart = QJsonDocument::fromJson(alone.out).object();
    // Keeps the next comparison from passing on two empty lists.
    EXPECT_FALSE(viewedChart[u"texts"_s].toArray().isEmpty());
    // Rows 1001..1040 of the whole file are rows 1..40 of the cut file, so after renumbering the
    // two lists must match entry for entry, in order.
    EXPECT_EQ(textsFrom(viewedChart, 1001), textsFrom(aloneChart, 1));
    EXPECT_EQ(viewedChart[u"hidden"_s], aloneChart[u"hidden"_s]);
}

TEST(RenderRangeTest, RefusesBadRangesWithOneLine) {
    TempFiles files;
    // Three records and 250 bytes more: four categories, the last one empty.
    const std::string data = files.write(u"d.dat"_s, encodeFile(mixedRecords(3), 250));
    const QString bar = barFields(data);
    const QString pie = QString::fromStdString(data) + u"|A|B|0|1|Share|-|0"_s;
    const QString missing = u"/nonexistent/d.dat|A|B|0|0|s|t|1"_s;
    // 150 zero bytes, too short to load as a chart.
    const std::string tiny = files.write(u"tiny.dat"_s, QByteArray(150, '\0'));
    struct Case {
        const char* name;
        const char* range;
        QString fields;
        int status;
    };
    // The file has four categories, so "2:5" goes past the end while "4:4" names the empty last
    // one and succeeds. The missing file with range "x" gives 64, not 66, so the range is parsed
    // before the file is opened.
    const Case cases[] = {
        {"one number", "5", bar, 64},
        {"words", "a:b", bar, 64},
        {"category 0", "0:3", bar, 64},
        {"reversed", "3:2", bar, 64},
        {"negative", "-1:3", bar, 64},
        {"a sign", "+1:3", bar, 64},
        {"no last", "1:", bar, 64},
        {"no first", ":4", bar, 64},
        {"three parts", "1:2:3", bar, 64},
        {"a blank", " 1:2", bar, 64},
        {"beyond any count", "1:99999999999999999999", bar, 64},
        {"past the categories", "2:5", bar, 64},
        {"a pie", "1:1", pie, 64},
        {"malformed is checked before the file", "x", missing, 64},
        {"the last category, empty", "4:4", bar, 0},
        {"a file that cannot be found says so", "1:2", missing, 66},
        {"a file too short for a chart says so", "1:2",
         QString::fromStdString(tiny) + u"|A|B|0|0|s|t|1"_s, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result =
            runRender({u"--range"_s, QString::fromUtf8(c.range), u"--describe"_s, c.fields});
        // Only a run that finished has an exit code worth comparing.
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, c.status) << result.err.toStdString();
        if (c.status != 0) {
            // Each refusal leaves stdout empty and writes exactly one newline-ended line to
            // stderr.
            EXPECT_TRUE(result.out.isEmpty());
            EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        }
    }
}

}  // namespace
}  // namespace chartview::testing
