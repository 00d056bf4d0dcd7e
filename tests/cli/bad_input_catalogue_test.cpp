// Every kind of input the viewer cannot use, or can use only with care, tried as a whole
// process: its exit status, its stderr, and that nothing is written.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "input/record_reader.h"
#include "load/chart_table.h"
#include "load/memory_budget.h"
#include "support/host_files.h"
#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Values that cannot be written as JSON numbers, used both in the records and to compare what
// --describe reports.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Silent expects an empty stderr; OneLine expects one line starting with "chartview-render: ".
enum class Stderr { Silent, OneLine };

// status is the exit status the whole process must end with; check runs only when that status is 0
// and a check is set.
struct Case {
    const char* name;
    // Makes what the case needs in `files` and returns the argument text's bytes.
    std::function<std::string(TempFiles& files)> argumentText;
    int status;
    Stderr err;
    // Checks the chart when the load succeeds.
    std::function<void(const QJsonObject& chart)> check = nullptr;
};

// Eight '|' separated fields after the path; it differs from pie() in the fifth field and the
// labels, which choose the chart type.
std::string bar(const std::string& path) {
    return path + "|A|B|0|0|one|two|1";
}
std::string pie(const std::string& path) {
    return path + "|A|B|0|1|pie|x|1";
}

// Every case writes its data to data.dat in its own directory and returns that file's path.
std::string fileOf(TempFiles& files, const QByteArray& bytes) {
    return files.write(u"data.dat"_s, bytes);
}

// trailing adds bytes after the records, as the 401- and 799-byte cases do with 1 and 399.
std::string recordsOf(TempFiles& files, const std::vector<TestRecord>& records, int trailing = 0) {
    return fileOf(files, encodeFile(records, trailing));
}

// Passes the argument text byte for byte (QProcess would re-encode it as UTF-8).
ProcessResult runRenderWithBytes(const std::string& argumentText, const QString& workingDir) {
    // Each byte becomes "\0" and its octal digits, so 'A' (65) becomes "\0101", which printf '%b'
    // turns back into that one byte; invalid UTF-8 thus reaches the program unchanged.
    QByteArray octal;
    for (const unsigned char c : argumentText) {
        octal += "\\0" + QByteArray::number(c, 8);
    }
    QProcessEnvironment environment = environmentWithoutDisplay();
    environment.insert(u"CHARTVIEW_ARG"_s, QString::fromLatin1(octal));
    // $1 is the program and $2 the case's directory, so the run happens in the directory whose
    // listing the test compares before and after.
    const QString script =
        u"cd \"$2\" && exec \"$1\" --describe \"$(printf '%b' \"$CHARTVIEW_ARG\")\""_s;
    return runProcess(u"/bin/sh"_s,
                      {u"-c"_s, script, u"sh"_s, builtProgram(u"chartview-render"_s), workingDir},
                      environment);
}

// Output that is not a JSON object yields an empty object, so a check then fails on missing keys.
QJsonObject parse(const QByteArray& out) {
    return QJsonDocument::fromJson(out).object();
}

// --describe writes non-finite values as strings: "NaN", "Infinity", and any other string is read
// as minus infinity.
double valueAt(const QJsonObject& chart, int series, int row) {
    const QJsonValue value = chart[u"series"_s][series][u"values"_s][row];
    if (value.isString()) {
        const QString text = value.toString();
        return text == u"NaN"_s ? kNan : text == u"Infinity"_s ? kInf : -kInf;
    }
    return value.toDouble();
}

// Usage faults end with 64 silently; a path naming no usable file ends with 66; data that cannot
// make a chart ends with 65; every other case must succeed.
std::vector<Case> catalogue() {
    return {
        {"no arguments", [](TempFiles&) { return std::string(); }, 64, Stderr::Silent},
        {"seven fields", [](TempFiles&) { return std::string("a|b|c|d|e|f|g"); }, 64,
         Stderr::Silent},
        {"nine fields", [](TempFiles&) { return std::string("a|b|c|d|e|f|g|h|"); }, 64,
         Stderr::Silent},
        {"bar inside a caption",
         [](TempFiles& f) { return recordsOf(f, numberedRecords(1)) + "|A|x|y|0|0|s|t|1"; }, 64,
         Stderr::Silent},
        {"missing file", [](TempFiles& f) { return bar(f.path(u"none"_s)); }, 66, Stderr::OneLine},
        {"empty path", [](TempFiles&) { return bar(""); }, 66, Stderr::OneLine},
        {"directory", [](TempFiles& f) { return bar(f.path(u"."_s)); }, 66, Stderr::OneLine},
        {"path with a trailing blank no file has",
         [](TempFiles& f) { return bar(recordsOf(f, numberedRecords(1)) + " "); }, 66,
         Stderr::OneLine},
        {"path with blanks at its ends that a file has",
         [](TempFiles& f) {
             // A name with blanks at both ends is found as written, while the trailing blank case
             // above names no file.
             return bar(f.write(u" spaced.dat "_s, encodeFile(numberedRecords(2))));
         },
         0, Stderr::Silent, [](const QJsonObject& c) { EXPECT_EQ(c[u"rowCount"_s].toInt(), 2); }},
        {"FIFO",
         [](TempFiles& f) {
             // A FIFO, like /dev/zero, must end with 65 and one line rather than wait for data.
             const std::string path = f.path(u"fifo"_s);
             mkfifo(path.c_str(), 0600);
             return bar(path);
         },
         65, Stderr::OneLine},
        {"/dev/zero", [](TempFiles&) { return bar("/dev/zero"); }, 65, Stderr::OneLine},
        {"0 bytes", [](TempFiles& f) { return bar(fileOf(f, {})); }, 65, Stderr::OneLine},
        {"1 byte", [](TempFiles& f) { return bar(fileOf(f, "x")); }, 65, Stderr::OneLine},
        {"199 bytes", [](TempFiles& f) { return bar(fileOf(f, QByteArray(199, 'x'))); }, 65,
         Stderr::OneLine},
        {"200 bytes: one empty row",
         [](TempFiles& f) { return bar(fileOf(f, QByteArray(200, 'x'))); }, 0, Stderr::Silent,
         [](const QJsonObject& c) {
             // 200 bytes of 'x' make one row yet hold no value, so its first value comes back as
             // JSON null, while 199 bytes end with 65.
             EXPECT_EQ(c[u"rowCount"_s].toInt(), 1);
             EXPECT_TRUE(c[u"series"_s][0][u"values"_s][0].isNull());
         }},
        {"399 bytes: one empty slice",
         [](TempFiles& f) { return pie(fileOf(f, QByteArray(399, 'x'))); }, 0, Stderr::Silent,
         [](const QJsonObject& c) { EXPECT_EQ(c[u"columnCount"_s].toInt(), 1); }},
        {"401 bytes: one record",
         [](TempFiles& f) { return bar(recordsOf(f, numberedRecords(1), 1)); }, 0, Stderr::Silent,
         [](const QJsonObject& c) { EXPECT_EQ(c[u"rowCount"_s].toInt(), 1); }},
        {"799 bytes: one record and an empty row",
         [](TempFiles& f) { return bar(recordsOf(f, numberedRecords(1), 399)); }, 0, Stderr::Silent,
         [](const QJsonObject& c) {
             // 399 bytes after one record add a second, empty row; the single trailing byte in the
             // case above adds none.
             EXPECT_EQ(c[u"rowCount"_s].toInt(), 2);
             EXPECT_TRUE(c[u"series"_s][0][u"values"_s][1].isNull());
         }},
        {"labels of lone surrogates, zeros, right-to-left text and emoji",
         [](TempFiles& f) {
             // A lone low surrogate before a lone high one, 64 NUL units, Hebrew and Arabic text,
             // and two emoji outside the BMP must all load.
             return pie(
                 recordsOf(f, {{std::u16string{u'\xDC00', u'a', u'\xD800'}, 1, 0},
                               {std::u16string(64, u'\0'), 1, 0},
                               {u"\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627", 1, 0},
                               {u"\U0001F600\U0001F4CA", 1, 0}}));
         },
         0, Stderr::Silent,
         [](const QJsonObject& c) {
             EXPECT_EQ(c[u"columnCount"_s].toInt(), 4);
             // Five units: the space placed before every label, then the two emoji as two
             // surrogate pairs.
             EXPECT_EQ(c[u"columnLabels"_s][3].toString().left(5), u" \U0001F600\U0001F4CA"_s);
         }},
        {"special values in a bar chart",
         [](TempFiles& f) {
             return bar(recordsOf(f, {{u"a", kNan, kInf},
                                      {u"b", -kInf, -0.0},
                                      {u"c", 5e-324, 1e308},
                                      {u"d", -1e308, -5}}));
         },
         0, Stderr::Silent,
         [](const QJsonObject& c) {
             EXPECT_TRUE(std::isnan(valueAt(c, 0, 0)));
             EXPECT_EQ(valueAt(c, 1, 0), kInf);
             EXPECT_EQ(valueAt(c, 1, 1), 0.0);  // -0's sign: checked on the raw text elsewhere
             // The smallest subnormal double must come through unchanged.
             EXPECT_EQ(valueAt(c, 0, 2), 5e-324);
             EXPECT_EQ(valueAt(c, 1, 2), 1e308);
         }},
        {"negatives and specials in a pie",
         [](TempFiles& f) {
             // Negative, NaN and infinite slices are checked only for status 0 and a silent
             // stderr.
             return pie(
                 recordsOf(f, {{u"a", -5, 0}, {u"b", 10, 0}, {u"c", kNan, 0}, {u"d", kInf, 0}}));
         },
         0, Stderr::Silent, nullptr},
        {"a pie whose values are all zero",
         [](TempFiles& f) {
             // A pie summing to zero must still end with 0 and print nothing.
             return pie(recordsOf(f, {{u"a", 0, 0}, {u"b", 0, 0}}));
         },
         0, Stderr::Silent, nullptr},
        {"100,000 records", [](TempFiles& f) { return pie(recordsOf(f, numberedRecords(100000))); },
         0, Stderr::Silent,
         [](const QJsonObject& c) { EXPECT_EQ(c[u"columnCount"_s].toInt(), 100000); }},
        {"a caption of 10,000 characters",
         [](TempFiles& f) {
             // The caption is the second field; all 10,000 characters must come through.
             return recordsOf(f, numberedRecords(1)) + "|" + std::string(10000, 'c') +
                    "|B|0|0|s|t|1";
         },
         0, Stderr::Silent,
         [](const QJsonObject& c) { EXPECT_EQ(c[u"caption"_s].toString().size(), 10000); }},
        {"non-UTF-8 bytes in the path and the caption",
         [](TempFiles& f) {
             // The name ends in bytes that are not UTF-8, so the file is made with open and write,
             // which take the name's bytes as they are.
             const std::string path = f.path(u"x"_s) + "\xff\xfe.dat";
             QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
             const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
             const QByteArray bytes = encodeFile(numberedRecords(3));
             [[maybe_unused]] auto written = ::write(fd, bytes.data(), bytes.size());
             ::close(fd);
             // "\xc3\x28" is a lead byte followed by '(' and "\x80" is a lone continuation byte;
             // each must come back as U+FFFD with the rest kept.
             return path + "|cap\xc3\x28tion|B|0|0|s\x80|t|1";
         },
         0, Stderr::Silent,
         [](const QJsonObject& c) {
             EXPECT_EQ(c[u"rowCount"_s].toInt(), 3);
             EXPECT_EQ(c[u"caption"_s].toString(), u"cap\ufffd(tion"_s);
             EXPECT_EQ(c[u"columnLabels"_s][0].toString(), u"s\ufffd"_s);
         }},
    };
}

TEST(BadInputCatalogueTest, EachInputEndsAsExpectedAndWritesNothing) {
    for (const Case& c : catalogue()) {
        SCOPED_TRACE(c.name);
        // A fresh TempFiles per case, so no case sees another's files.
        TempFiles files;
        const std::string text = c.argumentText(files);
        const QDir workDir(QString::fromStdString(files.path(u"."_s)));
        // System is included so that a FIFO, or any other special file, counts in the listing.
        const QStringList before =
            workDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        const ProcessResult result = runRenderWithBytes(text, workDir.path());
        ASSERT_TRUE(result.finished);
        EXPECT_FALSE(result.crashed);
        EXPECT_EQ(result.exitCode, c.status) << result.err.toStdString();
        if (c.err == Stderr::Silent) {
            EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        } else {
            EXPECT_TRUE(result.err.startsWith("chartview-render: ")) << result.err.toStdString();
            EXPECT_EQ(result.err.count('\n'), 1);
        }
        // Stdout holds the description only on success; any failing status must leave it empty.
        EXPECT_EQ(result.out.isEmpty(), c.status != 0);
        if (c.status == 0 && c.check) {
            c.check(parse(result.out));
        }
        // The directory must list the same entries afterwards, so no run writes a file beside its
        // input.
        EXPECT_EQ(workDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  before);
    }
}

// A file larger than this process may hold is refused before the table is made. The address
// space is capped so the case does not depend on the machine's memory.
TEST(BadInputCatalogueTest, AFileTooLargeForMemoryIsRefused) {
#ifdef CHARTVIEW_SANITIZED
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
#endif
    TempFiles files;
    const std::string path = files.path(u"huge.dat"_s);
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    // ftruncate makes a sparse 3 GiB file; under the 1,000,000,000-byte (about 954 MiB)
    // address-space limit its table cannot fit, so the run must end with 65 before reading.
    ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);  // 3 GiB, sparse
    ::close(fd);
    const ProcessResult result =
        runProcess(u"/usr/bin/prlimit"_s,
                   {u"--as=1000000000"_s, builtProgram(u"chartview-render"_s), u"--describe"_s,
                    QString::fromStdString(bar(path))},
                   environmentWithoutDisplay());
    EXPECT_EQ(result.exitCode, 65) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("too large for memory")) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

// A read that ends early is an I/O failure, reported by the exit status alone.
TEST(BadInputCatalogueTest, AFileHoldingLessThanItsLengthEndsSilentlyWith74) {
    const std::optional<std::string> path = fileHoldingLessThanItsLength();
    if (!path) {
        GTEST_SKIP() << "this host has no sysfs file that holds less than its length";
    }
    // Nothing is written for this case, so the system temporary directory serves as the working
    // directory.
    const ProcessResult result = runRenderWithBytes(bar(*path), QDir::tempPath());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 74);
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

// A 3 GiB file (7.8 million records) is read whole when this host has memory for its table
// and the frame drawn from it, and refused when it has not room for the table alone. In
// between, the outcome depends on what else the host runs at that moment: no case is made.
TEST(BadInputCatalogueTest, AThreeGibSparseFileIsReadOrRefusedAsMemoryAllows) {
    constexpr std::int64_t kLength = 3LL << 30;
    // The table's size comes from the same functions the program uses, the reader's lastIndexFor
    // and then ChartTable's rounding and sizing, so the test's bound matches the program's.
    const double tableBytes = static_cast<double>(ChartTable::bytesFor(
        ChartLib::ChartType::Bar2d, ChartTable::lastIndexFor(lastIndexFor(kLength))));
    const double frameBytes = 2.0 * (1 << 30);  // values pass, frame, and the process itself
    const std::optional<std::uint64_t> available = availableMemoryBytes();
    ASSERT_TRUE(available.has_value());
    const double free = static_cast<double>(*available);
    // Three bands: room for the table and the frame expects 0 and a PNG, no room for the table
    // expects 65 and no PNG, and anything between is skipped.
    const bool fits = free >= tableBytes + frameBytes;
    if (!fits && free >= tableBytes) {
        GTEST_SKIP() << "the host's " << free / (1 << 20) << " MiB are near the table's "
                     << tableBytes / (1 << 20) << " MiB: the outcome would depend on the moment";
    }
    TempFiles files;
    const std::string path = files.path(u"huge.dat"_s);
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_EQ(::ftruncate(fd, kLength), 0);
    ::close(fd);
    const QString png = QString::fromStdString(files.path(u"huge.png"_s));
    const ProcessResult result = runProcess(builtProgram(u"chartview-render"_s),
                                            {u"-o"_s, png, QString::fromStdString(bar(path))},
                                            environmentWithoutDisplay(), 120000);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, fits ? 0 : 65) << result.err.toStdString();
    // The PNG exists only when the run succeeds; a refused run leaves none.
    EXPECT_EQ(QFile::exists(png), fits);
}

}  // namespace
}  // namespace chartview::testing
