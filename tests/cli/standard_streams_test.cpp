// Both tools on standard streams and pipes: "-" reads standard input or writes standard
// output, a file named "-" is reached as "./-", and when the reader of a pipe (stdout or a
// FIFO) goes away, either tool ends quietly with 141.
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/record_files.h"

// posix_spawn takes the environment explicitly; passing this process's environ gives the child the
// same variables.
extern char** environ;

namespace chartview::testing {
namespace {

using namespace Qt::StringLiterals;

// Expected as an exit status. A tool ended by SIGPIPE would make Child::wait return -SIGPIPE
// instead, so this proves the tool handled the broken pipe and exited itself.
constexpr int kReaderGone = 141;

QString render() {
    return builtProgram(u"chartview-render"_s);
}
QString data() {
    return builtProgram(u"chartview-data"_s);
}

QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // An unreadable file yields a marker text, so a failed comparison shows a visible value
    // instead of matching an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A CSV of `rows` records: Rn,n,2n.
QByteArray csvRows(int rows) {
    // For 2 rows the result is "R0,0,0\nR1,1,2\n", with no header line.
    QByteArray csv;
    for (int i = 0; i < rows; ++i) {
        csv += "R" + QByteArray::number(i) + "," + QByteArray::number(i) + "," +
               QByteArray::number(2 * i) + "\n";
    }
    return csv;
}

// Runs `command` in `folder` with `input` on its stdin, no display.
ProcessResult runIn(const QString& folder, const QStringList& command,
                    const QByteArray& input = {}) {
    // The folder is the working directory, so relative names such as "a.dat" and "./-" resolve
    // inside the workspace.
    return runProcessIn(folder, command, input, environmentWithoutDisplay(), 60000);
}

// A child started with its standard streams on the given descriptors, stderr in a file.
class Child {
public:
    // Spawns the process at once, and started() reports whether posix_spawn succeeded. The caller
    // keeps ownership of in and out and may close them right after construction, since the child
    // holds its own copies.
    Child(const QStringList& command, int in, int out, const std::string& errPath) {
        // Truncated on open, so err() shows only this child's output; the Child owns this
        // descriptor and closes it in its destructor.
        errFd_ = ::open(errPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // words owns the encoded strings and argv points into them, so both must live until
        // posix_spawn returns.
        std::vector<std::string> words;
        for (const QString& word : command) {
            words.push_back(QFile::encodeName(word).toStdString());
        }
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // dup2 onto 0, 1 and 2 clears close-on-exec on the copies, which is why descriptors opened
        // with O_CLOEXEC still reach the tool.
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errFd_, STDERR_FILENO);
        // The tools must not rely on the disposition they inherit: start them with SIGPIPE's
        // default, which would end them by the signal.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        // The default set above takes effect only with this flag.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        // posix_spawn does not search PATH, so argv[0] must name the program file itself; it also
        // serves as the child's argv[0].
        started_ = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) == 0;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (errFd_ >= 0) {
            ::close(errFd_);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return started_; }

    // Waits for the end; the exit status, or -(signal) when a signal ended it.
    int wait() {
        int status = 0;
        // Retries only when a signal interrupted the wait.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // A normal exit with 141 returns 141, while an end by SIGPIPE returns -SIGPIPE, so the two
        // can be told apart.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    QByteArray err() const {
        QByteArray bytes;
        char buffer[4096];
        ssize_t got = 0;
        // pread reads from offset bytes.size() without using the file offset. The child's writes
        // through its shared copy moved that offset to the end, so a plain read would return
        // nothing.
        while ((got = ::pread(errFd_, buffer, sizeof buffer, bytes.size())) > 0) {
            bytes.append(buffer, got);
        }
        return bytes;
    }

private:
    // Stays -1 unless the spawn sets it.
    pid_t pid_ = -1;
    int errFd_ = -1;
    bool started_ = false;
};

// A large output: a bar chart of many records, drawn big.
struct Workspace {
    TempFiles files;
    QString path(const QString& name) const { return qPath(files.path(name)); }
    // Each writer uses a fixed file name (bar.dat, in.csv, in.dat), so calling it again replaces
    // the earlier file.
    QString bar(int records) {
        return qPath(files.write(u"bar.dat"_s, encodeFile(numberedRecords(records)))) +
               u"|Sales|B|0|0|one|two|1"_s;
    }
    QString csv(int rows) { return qPath(files.write(u"in.csv"_s, csvRows(rows))); }
    QString records(int count) {
        return qPath(files.write(u"in.dat"_s, encodeFile(numberedRecords(count))));
    }
};

// Far more than a pipe holds, so the writer meets the closed end whenever the reader goes.
QStringList largeOutputCommand(Workspace& w, const QString& output) {
    // The output path decides the case: "-" for standard output, or a FIFO path.
    return {render(), u"--size"_s, u"4000x3000"_s, u"--format"_s,
            u"svg"_s, u"-o"_s,     output,         w.bar(20000)};
}

TEST(StandardStreams, AnOutputWhoseReaderWentAwayEndsQuietlyWith141) {
    struct Case {
        const char* name;
        std::function<QStringList(Workspace&)> command;
    };
    // The --describe and dump cases write little, but the reader is closed before the spawn, so
    // even their first write meets a closed pipe.
    const Case cases[] = {
        {"render -o -", [](Workspace& w) { return largeOutputCommand(w, u"-"_s); }},
        {"render --describe",
         [](Workspace& w) {
             return QStringList{render(), u"--describe"_s, w.bar(20)};
         }},
        {"data pack to -",
         [](Workspace& w) {
             return QStringList{data(), u"pack"_s, w.csv(3), u"-"_s};
         }},
        {"data dump",
         [](Workspace& w) {
             return QStringList{data(), u"dump"_s, w.records(3)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        int pipeEnds[2];
        // O_CLOEXEC keeps both pipe ends out of the child, except the write end that the file
        // actions place on its stdout.
        ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
        ::close(pipeEnds[0]);  // the reader is gone before the first byte
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        Child child(c.command(w), null, pipeEnds[1], w.files.path(u"err"_s));
        ::close(pipeEnds[1]);
        ::close(null);
        // The parent has dropped its own write end and /dev/null, so the tool holds the only
        // writer.
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(), kReaderGone);
        // Quiet means no bytes on stderr at all, not even a single message line.
        EXPECT_EQ(child.err(), QByteArray());
    }
}

TEST(StandardStreams, AFifoWhoseReaderWentAwayEndsQuietlyWith141) {
    struct Case {
        const char* name;
        std::function<QStringList(Workspace&, const QString& fifo)> command;
    };
    const Case cases[] = {
        {"render -o FIFO",
         [](Workspace& w, const QString& fifo) { return largeOutputCommand(w, fifo); }},
        {"data pack to a FIFO",
         [](Workspace& w, const QString& fifo) {
             return QStringList{data(), u"pack"_s, w.csv(20000), fifo};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        const QString fifo = w.path(u"out.fifo"_s);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // O_RDWR because one descriptor serves as both the tool's stdin and its stdout.
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        // stdout is /dev/null, so the only broken pipe the tool can meet is the FIFO it opens
        // itself.
        Child child(c.command(w, fifo), null, null, w.files.path(u"err"_s));
        ::close(null);
        // If the spawn failed, the open below would block forever with no writer, so this check
        // must come first.
        ASSERT_TRUE(child.started());
        // Blocks until the tool opens the FIFO to write; then the reader goes at once.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        ::close(reader);
        EXPECT_EQ(child.wait(), kReaderGone);
        EXPECT_EQ(child.err(), QByteArray());
        struct stat status {};
        // lstat looks at the path itself, so this passes only if the tool neither removed nor
        // replaced the FIFO after its write failed.
        ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO stays";
    }
}

// What `-o -` writes is the picture `-o FILE` writes, in each format.
TEST(StandardStreams, RenderWritesThePictureToStandardOutput) {
    struct Case {
        const char* name;
        QStringList format;  // the --format option, if given
        QString file;        // the same picture as a file
    };
    const Case cases[] = {
        {"PNG by default", {}, u"chart.png"_s},
        {"PNG", {u"--format"_s, u"png"_s}, u"chart.png"_s},
        {"SVG", {u"--format"_s, u"svg"_s}, u"chart.svg"_s},
        {"PDF", {u"--format"_s, u"pdf"_s}, u"chart.pdf"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        // Both runs use the same fields, so the two pictures come from one data file.
        const QString fields = w.bar(12);
        // Runs in the workspace, so the relative c.file lands where readFile looks.
        const ProcessResult piped = runIn(w.path(u"."_s), QStringList{render(), u"-o"_s, u"-"_s} +
                                                              c.format + QStringList{fields});
        ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
        EXPECT_EQ(piped.err, QByteArray());
        const ProcessResult filed = runIn(w.path(u"."_s), {render(), u"-o"_s, c.file, fields});
        ASSERT_EQ(filed.exitCode, 0) << filed.err.toStdString();
        // Writing to a file must leave stdout empty.
        EXPECT_EQ(filed.out, QByteArray());
        const QByteArray file = readFile(w.path(c.file));
        if (c.file.endsWith(u".png"_s)) {
            EXPECT_EQ(piped.out, file);
            // The first case passes no --format, so this also checks that PNG is the default for
            // -o -.
            EXPECT_EQ(QImage::fromData(piped.out, "PNG").size(), QSize(779, 530));
        } else if (c.file.endsWith(u".svg"_s)) {
            EXPECT_EQ(piped.out, file);
            EXPECT_TRUE(piped.out.startsWith("<?xml"));
            EXPECT_TRUE(piped.out.trimmed().endsWith("</svg>"));
        } else {
            // A PDF carries its time of making.
            EXPECT_TRUE(piped.out.startsWith("%PDF-"));
            EXPECT_TRUE(piped.out.trimmed().endsWith("%%EOF"));
            // Only the length is compared, within 64 bytes, since the bytes differ between two
            // runs.
            EXPECT_NEAR(piped.out.size(), file.size(), 64);
        }
    }
}

TEST(StandardStreams, RenderRefusesStandardOutputTwiceAndUnknownFormats) {
    struct Case {
        const char* name;
        QStringList options;
        const char* line;
    };
    // "./-" has no extension, so the format cannot come from the name without --format.
    const Case cases[] = {
        {"-o - with --describe",
         {u"-o"_s, u"-"_s, u"--describe"_s},
         "-o - and --describe would both write to standard output"},
        {"an unknown format",
         {u"-o"_s, u"-"_s, u"--format"_s, u"gif"_s},
         "--format: expected png, svg or pdf"},
        {"a format against the extension",
         {u"-o"_s, u"a.png"_s, u"--format"_s, u"svg"_s},
         "--format svg differs from the file name's .png"},
        {"a file named - needs a format",
         {u"-o"_s, u"./-"_s},
         "-o: the file name must end in .png, .svg or .pdf, or give --format"},
        {"a format with no output",
         {u"--describe"_s, u"--format"_s, u"svg"_s},
         "--format: there is no -o FILE to write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace w;
        const ProcessResult result =
            runIn(w.path(u"."_s), QStringList{render()} + c.options + QStringList{w.bar(3)});
        // Each refusal is exit 64 with exactly the named line behind the program prefix, and
        // nothing on stdout.
        EXPECT_EQ(result.exitCode, 64);
        EXPECT_EQ(result.err.toStdString(), std::string("chartview-render: ") + c.line + "\n");
        EXPECT_EQ(result.out, QByteArray());
    }
}

// pack reads standard input and writes standard output; every way gives the same records.
TEST(StandardStreams, PackReadsAndWritesStandardStreams) {
    Workspace w;
    // The header line is not a record: the five packed records must equal what numberedRecords(5)
    // encodes.
    const QByteArray csv = "Month,Sales,Cost\n" + csvRows(5);
    const QByteArray expected = encodeFile(numberedRecords(5));
    w.files.write(u"in.csv"_s, csv);
    const QString folder = w.path(u"."_s);

    const ProcessResult fromStdin = runIn(folder, {data(), u"pack"_s, u"-"_s, u"a.dat"_s}, csv);
    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err.toStdString();
    EXPECT_EQ(readFile(w.path(u"a.dat"_s)), expected);

    const ProcessResult toStdout = runIn(folder, {data(), u"pack"_s, u"in.csv"_s, u"-"_s});
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    EXPECT_EQ(toStdout.out, expected);

    // With both ends "-", the CSV comes from stdin and the records go to stdout, and nothing goes
    // to stderr.
    const ProcessResult both = runIn(folder, {data(), u"pack"_s, u"-"_s, u"-"_s}, csv);
    EXPECT_EQ(both.exitCode, 0) << both.err.toStdString();
    EXPECT_EQ(both.out, expected);
    EXPECT_EQ(both.err, QByteArray());

    // dump reverses pack: it gives the records back as CSV under its own header, not the input's
    // "Month,Sales,Cost".
    const ProcessResult dumped = runIn(folder, {data(), u"dump"_s, u"-"_s}, expected);
    EXPECT_EQ(dumped.out, "label,value1,value2\n" + csvRows(5));

    // The error names "standard input" where a path would be, followed by the 1-based line of the
    // bad value.
    const ProcessResult bad = runIn(folder, {data(), u"pack"_s, u"-"_s, u"-"_s}, "a,1,2\nb,x,2\n");
    EXPECT_EQ(bad.exitCode, 65);
    EXPECT_EQ(bad.err, "chartview-data: standard input:2: value1 is not a number\n");
}

// Only "-" itself is a stream: "./-" is a file of that name, for reading and writing.
TEST(StandardStreams, AFileNamedDashIsReachedAsDotSlashDash) {
    Workspace w;
    const QString folder = w.path(u"."_s);
    const QByteArray csv = csvRows(3);
    const QByteArray records = encodeFile(numberedRecords(3));

    w.files.write(u"-"_s, csv);
    // stdin holds a different row, so matching records prove that the file "-" was read.
    const ProcessResult packFrom =
        runIn(folder, {data(), u"pack"_s, u"./-"_s, u"a.dat"_s}, "x,1,2\n");
    EXPECT_EQ(packFrom.exitCode, 0) << packFrom.err.toStdString();
    EXPECT_EQ(readFile(w.path(u"a.dat"_s)), records) << "read the file, not stdin";

    // Reads the file "-" and then overwrites it with the packed records; stdout must stay empty.
    const ProcessResult packToDash = runIn(folder, {data(), u"pack"_s, u"./-"_s, u"./-"_s});
    EXPECT_EQ(packToDash.exitCode, 0) << packToDash.err.toStdString();
    EXPECT_EQ(packToDash.out, QByteArray());
    EXPECT_EQ(readFile(w.path(u"-"_s)), records);

    // --no-header makes the dump equal the three CSV rows written at first.
    const ProcessResult dump = runIn(folder, {data(), u"dump"_s, u"--no-header"_s, u"./-"_s});
    EXPECT_EQ(dump.out, csv);

    const ProcessResult picture =
        runIn(folder, {render(), u"-o"_s, u"./-"_s, u"--format"_s, u"png"_s, w.bar(3)});
    EXPECT_EQ(picture.exitCode, 0) << picture.err.toStdString();
    EXPECT_EQ(picture.out, QByteArray());
    EXPECT_FALSE(QImage::fromData(readFile(w.path(u"-"_s)), "PNG").isNull());
}

}  // namespace
}  // namespace chartview::testing
