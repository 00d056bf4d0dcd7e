// Address-space limits (ulimit -v) from below what start-up needs to well above what a
// million records need: every run ends with 0, or with 65 and one line, never an abort.
// Labelled address_limits: the sanitizers' shadow memory holds under no such limit.
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/fault_runs.h"
#include "support/limit_sweep.h"
#include "support/process.h"
#include "support/record_files.h"

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

std::vector<FaultCase> addressLimitCases() {
    return {
        {"a PNG larger than the memory left",
         [](Workspace& w) {
             Run run = underAddressLimit(
                 2000LL << 20, {renderProgram(), u"--size"_s, u"16384x16384"_s, u"--scale"_s,
                                u"2"_s, u"-o"_s, w.old(u"old.png"_s), w.bar()});
             run.oldFile = w.path(u"old.png"_s);
             return run;
         },
         65, "old.png: too large for memory"},
        {"a table that fits and a drawing that does not",
         [](Workspace& w) {
             // A 1 GiB file makes a table of about 400 MiB; the 245 MiB picture then does not fit.
             const std::string data = w.path(u"huge.dat"_s).toStdString();
             QFile huge(QString::fromStdString(data));
             huge.open(QIODevice::WriteOnly);
             huge.resize(1LL << 30);
             Run run = underAddressLimit(
                 700LL << 20,
                 {renderProgram(), u"--size"_s, u"8000x8000"_s, u"-o"_s, w.old(u"old.png"_s),
                  QString::fromStdString(data) + u"|A|B|0|0|x|y|1"_s});
             run.oldFile = w.path(u"old.png"_s);
             return run;
         },
         65, "old.png: too large for memory"},
        {"an address space too small to start chartview-render",
         [](Workspace& w) {
             Run run = underAddressLimit(100LL << 20,
                                         {renderProgram(), u"-o"_s, w.old(u"old.svg"_s), w.bar()});
             run.oldFile = w.path(u"old.svg"_s);
             return run;
         },
         65, "needed to start"},
        {"an address space too small to start chartview",
         [](Workspace& w) {
             return underAddressLimit(100LL << 20, {viewerProgram(), w.bar()});
         },
         65, "needed to start"},
    };
}

class AddressLimitsTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AddressLimitsTest, EndsWithItsStatusAndOneLine) {
    runFaultCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Limits, AddressLimitsTest, ::testing::ValuesIn(addressLimitCases()),
                         [](const auto& info) { return testNameOf(info.param); });

// The limits where a million records (381 MiB of file, typical labels) just fit or just do
// not: the table, then the reading's buffers and thread, then the chart's passes and the
// picture take their memory in turn, and running out at any of them is a clean 65.
TEST(AddressLimitsSweepTest, AMillionRecordsUnderEveryLimitDrawOrEndWith65) {
    if (!underAddressLimit(1, {}).skip.empty()) {
        GTEST_SKIP() << underAddressLimit(1, {}).skip;
    }
    TempFiles files;
    const QString data =
        QString::fromStdString(files.write(u"m.dat"_s, encodeFile(numberedRecords(1000000))));
    const QString png = QString::fromStdString(files.path(u"out.png"_s));
    for (const char* kind : {"0", "1"}) {
        SCOPED_TRACE(std::string("kind ") + kind);
        const SweepCounts counts = sweepAcrossTheEdge([&](long long mebibytes) {
            SCOPED_TRACE("limit " + std::to_string(mebibytes) + " MiB");
            const testing::Run run = underAddressLimit(
                mebibytes << 20, {renderProgram(), u"-o"_s, png,
                                  data + u"|A|B|0|%1|one|two|1"_s.arg(QLatin1String(kind))});
            const ProcessResult result =
                runProcess(run.command.front(), run.command.mid(1), run.environment);
            EXPECT_TRUE(result.finished);
            EXPECT_FALSE(result.crashed) << result.err.toStdString();
            if (result.exitCode == 0) {
                EXPECT_EQ(result.err.toStdString(), "");
                return true;
            }
            EXPECT_EQ(result.exitCode, 65) << result.err.toStdString();
            EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains("memory") || result.err.contains("needed to start"))
                << result.err.toStdString();
            return false;
        });
        EXPECT_GT(counts.started, 0);
        EXPECT_GT(counts.refused, 0);
    }
}

}  // namespace
}  // namespace chartview::testing
