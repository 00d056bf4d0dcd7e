#include "data_run.h"
#include "support/record_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace chartview::testing {
namespace {

const QByteArray kCsv = "a,1,2\nb,3,4\n";

QByteArray packedCsv() {
    return encodeFile({{u"a", 1, 2}, {u"b", 3, 4}});
}

QStringList entriesOf(const TempFiles& files) {
    return QDir(qPath(files.path(u""_s)))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

void makeLink(const std::string& target, const std::string& link) {
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
}

// Outputs that cannot be made give 73, those that cannot be written 74 with the system's
// reason; no temporary file is left behind.
TEST(DataFiles, PackNamesWhyTheOutputCannotBeMadeOrWritten) {
    struct Case {
        const char* name;
        QString out;  // in the test's folder; the empty name stands for itself
        int exitCode;
        std::string reason;
    };
    const Case cases[] = {
        {"empty path", u""_s, 73, "No such file or directory"},
        {"a folder", u"folder"_s, 73, "Is a directory"},
        {"a symlink to a full device", u"full.dat"_s, 74, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFiles files;
        const std::string in = files.write(u"in.csv"_s, kCsv);
        ASSERT_TRUE(QDir().mkpath(qPath(files.path(u"folder"_s))));
        makeLink("/dev/full", files.path(u"full.dat"_s));
        const std::string out = c.out.isEmpty() ? std::string() : files.path(c.out);
        const ProcessResult result = runData({u"pack"_s, qPath(in), qPath(out)});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err.toStdString(), "chartview-data: " + out + ": " + c.reason + "\n");
        EXPECT_EQ(entriesOf(files), (QStringList{u"folder"_s, u"full.dat"_s, u"in.csv"_s}));
        EXPECT_EQ(QFileInfo(qPath(files.path(u"full.dat"_s))).symLinkTarget(), u"/dev/full"_s);
    }
}

// A disk that fills while the records are written: a tmpfs of 8 KiB, mounted in a private
// mount namespace that ends with the shell, gets 40 KB of records.
TEST(DataFiles, FullDiskLeavesTheOldOutputUntouched) {
    if (::geteuid() != 0 || runProcess(u"unshare"_s, {u"-m"_s, u"true"_s}).exitCode != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root and a private mount namespace";
    }
    TempFiles files;
    QByteArray csv;
    for (int i = 0; i < 100; ++i) {
        csv += "row,1,2\n";
    }
    const std::string in = files.write(u"in.csv"_s, csv);
    const std::string disk = files.path(u"disk"_s);
    ASSERT_TRUE(QDir().mkpath(qPath(disk)));
    const QString script =
        uR"sh(mount -t tmpfs -o size=8k tmpfs "$1" || exit 99
printf 'old contents' > "$1/out.dat"
"$2" pack "$3" "$1/out.dat"
status=$?
echo "$status $(ls "$1") $(cat "$1/out.dat")" >&2
exit $status)sh"_s;
    const ProcessResult result =
        runProcess(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, qPath(disk),
                                  builtProgram(u"chartview-data"_s), qPath(in)});
    if (result.exitCode == 99) {
        GTEST_SKIP() << "no tmpfs could be mounted here: " << result.err.toStdString();
    }
    EXPECT_EQ(result.exitCode, 74);
    EXPECT_EQ(result.err.toStdString(), "chartview-data: " + disk +
                                            "/out.dat: No space left on device\n"
                                            "74 out.dat old contents\n");
}

TEST(DataFiles, PackWritesIntoDevicesAndFifosDirectly) {
    TempFiles files;
    const std::string in = files.write(u"in.csv"_s, kCsv);
    const std::string null = files.path(u"null.dat"_s);
    makeLink("/dev/null", null);
    const std::string fifo = files.path(u"fifo"_s);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader first, so that pack's open does not wait; the records fit in the pipe.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    for (const std::string& out : {null, fifo}) {
        SCOPED_TRACE(out);
        const ProcessResult result = runData({u"pack"_s, qPath(in), qPath(out)});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, QByteArray());
    }
    // The test reads stdout through a pipe, which /dev/stdout links to by way of /proc.
    const ProcessResult toStdout = runData({u"pack"_s, qPath(in), u"/dev/stdout"_s});
    EXPECT_EQ(toStdout.exitCode, 0);
    EXPECT_EQ(toStdout.out, packedCsv());

    QByteArray received(2 * packedCsv().size(), '\0');
    const ssize_t got = ::read(reader, received.data(), received.size());
    ::close(reader);
    EXPECT_EQ(received.left(got), packedCsv());
    EXPECT_EQ(QFileInfo(qPath(null)).symLinkTarget(), u"/dev/null"_s);
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(entriesOf(files), (QStringList{u"fifo"_s, u"in.csv"_s, u"null.dat"_s}));
}

// Through a symlink the target is replaced whole, keeping its permission bits; the link
// stays. A dangling link gets its target made.
TEST(DataFiles, PackReplacesALinksTargetAndKeepsTheLinkAndTheMode) {
    TempFiles files;
    const std::string in = files.write(u"in.csv"_s, kCsv);
    const std::string target = files.write(u"target.dat"_s, "old contents");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    makeLink("target.dat", files.path(u"link.dat"_s));
    makeLink("made.dat", files.path(u"dangling.dat"_s));

    for (const QString& link : {u"link.dat"_s, u"dangling.dat"_s}) {
        SCOPED_TRACE(link.toStdString());
        const ProcessResult result = runData({u"pack"_s, qPath(in), qPath(files.path(link))});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, QByteArray());
        EXPECT_TRUE(QFileInfo(qPath(files.path(link))).isSymLink());
    }
    EXPECT_EQ(readFile(target), packedCsv());
    EXPECT_EQ(readFile(files.path(u"made.dat"_s)), packedCsv());
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesOf(files), (QStringList{u"dangling.dat"_s, u"in.csv"_s, u"link.dat"_s,
                                             u"made.dat"_s, u"target.dat"_s}));
}

// Opening a FIFO without a writer, or reading a device, could wait or run for ever.
TEST(DataFiles, DumpRefusesFifosAndDevicesAtOnce) {
    TempFiles files;
    const std::string fifo = files.path(u"fifo"_s);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = files.path(u"link"_s);
    makeLink(fifo, link);
    for (const std::string& path : {fifo, link, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const ProcessResult result = runData({u"dump"_s, qPath(path)});
        EXPECT_EQ(result.exitCode, 66);
        EXPECT_EQ(result.err.toStdString(), "chartview-data: " + path + ": not a regular file\n");
        EXPECT_EQ(result.out, QByteArray());
    }
}

// More than one read buffer of records through a pipe, ending in a partial record.
TEST(DataFiles, DumpOfStandardInputReadsToItsEnd) {
    TempFiles files;
    const std::string records = files.write(u"records.dat"_s, encodeFile(numberedRecords(3000), 7));
    const ProcessResult fromFile = runData({u"dump"_s, qPath(records)});
    const ProcessResult fromPipe =
        runProcess(u"sh"_s, {u"-c"_s, uR"(cat "$1" | "$2" dump -)"_s, u"sh"_s, qPath(records),
                             builtProgram(u"chartview-data"_s)});
    EXPECT_EQ(fromPipe.exitCode, 0);
    EXPECT_EQ(fromPipe.err.toStdString(),
              "chartview-data: standard input: ignored the last 7 bytes, which do not make a "
              "whole record of 400\n");
    EXPECT_EQ(fromPipe.out.count('\n'), 3001);
    EXPECT_EQ(fromPipe.out, fromFile.out);
}

}  // namespace
}  // namespace chartview::testing
