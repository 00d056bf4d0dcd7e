/*
 * Tests the binary record reader. takeFileLength sizes a file by path without opening it,
 * recordCountFor turns that length into a record count, decodeRecord pulls the label and values
 * from one kRecordSize block, and readRecords streams the first count records to a sink in chunks.
 * readRecords may start a second reading thread through a ThreadStarter and may run a ChunkPrepare
 * step on each chunk where it was read. Even so, the sink gets every chunk on the calling thread,
 * in file order, with its first record's index. Tests pass starters that count, refuse or delay
 * the thread, and they shrink files mid-read to check that a short read fails.
 */
#include "input/record_reader.h"

#include "support/record_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace chartview {
namespace {

using testing::TempFiles;
using testing::TestRecord;

// Views the first kRecordSize bytes as a fixed-size span; bytes must hold at least that many.
ChartRecord decode(const QByteArray& bytes) {
    return decodeRecord(std::span<const std::byte, kRecordSize>(
        reinterpret_cast<const std::byte*>(bytes.constData()), kRecordSize));
}

// Builds the label a decoded record should hold: the given units, then zeros up to kLabelUnits.
std::array<char16_t, kLabelUnits> paddedLabel(std::u16string_view units) {
    std::array<char16_t, kLabelUnits> label{};
    std::ranges::copy(units, label.begin());
    return label;
}

// What one readRecords call handed to its sink.
struct ReadLog {
    // readRecords' return value, set once the call has finished.
    bool ok = false;
    // Index of the first record in each chunk, in the order the sink received them.
    std::vector<std::int64_t> chunkFirsts;
    std::vector<std::size_t> chunkBytes;
    std::vector<ChartRecord> records;
    // Taken when readAll creates the log, on the thread that calls readRecords, so offThread
    // compares every chunk against that thread.
    std::thread::id caller = std::this_thread::get_id();
    bool offThread = false;  // a chunk reached the sink on another thread
};

// The sink decodes each whole kRecordSize block of a chunk in order, so records is in file order
// whenever chunks arrive in order. Any tail shorter than a record is ignored here, which is why
// chunk sizes are checked separately.
ReadLog readAll(const std::string& path, std::int64_t count,
                const ThreadStarter& start = startThread) {
    ReadLog log;
    const auto sink = [&](std::int64_t first, std::span<const std::byte> bytes) {
        log.chunkFirsts.push_back(first);
        log.chunkBytes.push_back(bytes.size());
        log.offThread |= std::this_thread::get_id() != log.caller;
        for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
            log.records.push_back(decodeRecord(bytes.subspan(at).first<kRecordSize>()));
        }
    };
    log.ok = readRecords(path, count, sink, start);
    return log;
}

// A ThreadStarter that always fails, throwing the system_error that std::thread throws when it
// cannot start a thread; readRecords must then read alone.
std::thread refuseThread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Folds either result into one string, so a test expecting a reason shows any length that was
// found instead.
std::string lengthFailure(const std::string& path) {
    const auto result = takeFileLength(path);
    return std::holds_alternative<LengthFailure>(result)
               ? std::get<LengthFailure>(result).reason
               : "length " + std::to_string(std::get<0>(result));
}

TEST(RecordCount, FollowsLastIndexLoop) {
    struct Case {
        std::int64_t length;
        double lastIndex;
        std::int64_t count;
    };
    // The cases fit lastIndex = length / 400 - 1, with count = floor(lastIndex) + 1 for lastIndex
    // >= 0 and 0 otherwise. For example, 1000 bytes give 1.5, so indices 0 and 1 make two records,
    // and 799 bytes give 0.9975 and one record. A partial trailing record is therefore never
    // counted, and the last case checks a count above 2^32.
    const Case cases[] = {
        {0, -1.0, 0},
        {199, -0.5025, 0},
        {200, -0.5, 0},
        {399, -0.0025, 0},
        {400, 0.0, 1},
        {600, 0.5, 1},
        {601, 0.5025, 1},
        {799, 0.9975, 1},
        {1000, 1.5, 2},
        {1400, 2.5, 3},
        {4'000'000'000'400, 1e10, 10'000'000'001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_NEAR(lastIndexFor(c.length), c.lastIndex, 1e-12);
        EXPECT_EQ(recordCountFor(c.length), c.count);
        // The loop is run only for small counts; the largest case would take ten billion passes.
        if (c.count < 100) {
            std::int64_t loopCount = 0;
            for (double i = 0; i <= lastIndexFor(c.length); i += 1) {
                ++loopCount;
            }
            EXPECT_EQ(loopCount, c.count);
        }
    }
}

TEST(DecodeRecord, ReadsLittleEndianFieldsAtTheirOffsets) {
    // Unused bytes are 0xee, so a decoder reading outside the three fields would show it. Only the
    // 128-byte label area is zeroed.
    QByteArray bytes(kRecordSize, '\xee');
    std::memset(bytes.data(), 0, 128);
    // Label units are little-endian UTF-16: 'A' is bytes 41 00 and U+3042 is 42 30.
    bytes[0] = 'A';
    bytes[2] = '\x42';
    bytes[3] = '\x30';  // U+3042
    // Little-endian IEEE 754 bytes for 1.0 (0x3FF0000000000000) and -2.0 (0xC000000000000000),
    // written at byte 256 for value1 and at byte 392 for value2.
    const char one[] = {0, 0, 0, 0, 0, 0, '\xf0', '\x3f'};
    const char minusTwo[] = {0, 0, 0, 0, 0, 0, 0, '\xc0'};
    std::memcpy(bytes.data() + 256, one, 8);
    std::memcpy(bytes.data() + 392, minusTwo, 8);

    const ChartRecord record = decode(bytes);
    EXPECT_EQ(record.label, paddedLabel(u"A\u3042"));
    EXPECT_EQ(record.value1, 1.0);
    EXPECT_EQ(record.value2, -2.0);
}

TEST(DecodeRecord, KeepsLabelUnitsExactlyAsStored) {
    struct Case {
        const char* name;
        std::u16string label;
    };
    // Unpaired surrogates, inner zeros and 0xFFFF units must all come back unchanged, so the
    // decoder neither validates nor trims the label.
    const Case cases[] = {
        {"short label padded with zeros", u"Tokyo"},
        {"empty label", u""},
        {"zero unit inside", std::u16string(u"ab\0cd", 5)},
        {"unpaired surrogates", u"\xD800x\xDC00\xDBFF"},
        {"leading blank", u" East"},
        {"all 64 units used", std::u16string(kLabelUnits, u'\xFFFF')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartRecord record = decode(testing::encodeRecord({c.label, 0, 0}));
        EXPECT_EQ(record.label, paddedLabel(c.label));
    }
}

TEST(DecodeRecord, KeepsValueBitsExactly) {
    const std::uint64_t bitsCases[] = {
        0x7FF0000000000123,  // signalling NaN with a payload
        0xFFF8000000000ABC,  // negative quiet NaN with a payload
        0x7FF0000000000000,  // +infinity
        0xFFF0000000000000,  // -infinity
        0x8000000000000000,  // -0
        0x0000000000000001,  // smallest subnormal
        0x4059000000000000,  // 100
    };
    for (const std::uint64_t bits : bitsCases) {
        SCOPED_TRACE(bits);
        const double value = std::bit_cast<double>(bits);
        const ChartRecord record = decode(testing::encodeRecord({u"x", value, value}));
        // Compared as bits because a NaN never equals itself and == treats -0 as 0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(record.value1), bits);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(record.value2), bits);
    }
}

TEST(DecodeRecord, IgnoresTheUnusedBlocks) {
    // The fourth member fills the blocks outside the label and values; 0xff there must change
    // nothing that decodeRecord returns.
    const TestRecord zeros{u"Osaka", 12.5, -3.25, '\0'};
    TestRecord filled = zeros;
    filled.extraFill = '\xff';
    const ChartRecord a = decode(testing::encodeRecord(zeros));
    const ChartRecord b = decode(testing::encodeRecord(filled));
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(b.value1, 12.5);
    EXPECT_EQ(b.value2, -3.25);
}

TEST(TakeFileLength, SizesWithoutOpening) {
    TempFiles files;
    const std::string regular = files.write(u"data.dat"_s, testing::encodeFile({}, 1000));
    const std::string empty = files.write(u"empty.dat"_s, {});
    // The name's bytes are not valid UTF-8; the length check below shows the file is still found
    // by those bytes.
    const std::string oddName =
        files.write(QFile::decodeName("\xff\xfe.dat"), QByteArray(401, 'x'));
    const std::string fifo = files.path(u"fifo"_s);
    // A named pipe, whose reported length is 0.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(std::get<std::int64_t>(takeFileLength(regular)), 1000);
    EXPECT_EQ(std::get<std::int64_t>(takeFileLength(empty)), 0);
    // Opening a FIFO with no writer would block for ever.
    EXPECT_EQ(std::get<std::int64_t>(takeFileLength(fifo)), 0);
    EXPECT_EQ(std::get<std::int64_t>(takeFileLength(oddName)), 401);
}

TEST(TakeFileLength, GivesTheSystemReasonOnFailure) {
    TempFiles files;
    const std::string regular = files.write(u"data.dat"_s, QByteArray(400, 'x'));
    struct Case {
        const char* name;
        std::string path;
        std::string reason;
    };
    // Reasons are the system's error texts. The trailing blank shows the path is used as given
    // rather than trimmed, an empty path fails as missing, and files.path("") is the temporary
    // folder itself.
    const Case cases[] = {
        {"missing", files.path(u"missing.dat"_s), "No such file or directory"},
        {"empty path", "", "No such file or directory"},
        {"trailing blank", regular + " ", "No such file or directory"},
        {"directory", files.path(u""_s), "Is a directory"},
        {"file used as folder", regular + "/x", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lengthFailure(c.path), c.reason);
    }
}

TEST(TakeFileLength, FolderWithoutSearchPermission) {
    // Root passes permission checks, so the failure cannot be produced.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root searches every folder";
    }
    TempFiles files;
    const std::string folder = files.path(u"locked"_s);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string inside = files.write(u"locked/data.dat"_s, QByteArray(400, 'x'));
    // Mode 0600 removes search permission from the folder, so the file inside cannot be looked up
    // even though its own mode allows reading.
    ASSERT_EQ(::chmod(folder.c_str(), 0600), 0);
    EXPECT_EQ(lengthFailure(inside), "Permission denied");
    ::chmod(folder.c_str(), 0700);
}

TEST(ReadRecords, HandsOverEveryRecordInChunksWithTheirIndices) {
    TempFiles files;
    const int count = 5000;
    const std::string path =
        files.write(u"big.dat"_s, testing::encodeFile(testing::numberedRecords(count)));

    const ReadLog log = readAll(path, count);
    ASSERT_TRUE(log.ok);
    // More than one chunk shows the file was split. Each chunk must hold whole records, be at most
    // 2 MiB, and start at the index where the previous chunk ended.
    ASSERT_GT(log.chunkFirsts.size(), 1u);
    std::int64_t expectedFirst = 0;
    for (std::size_t i = 0; i < log.chunkFirsts.size(); ++i) {
        EXPECT_EQ(log.chunkFirsts[i], expectedFirst);
        EXPECT_EQ(log.chunkBytes[i] % kRecordSize, 0u);
        EXPECT_LE(log.chunkBytes[i], 2u << 20);
        expectedFirst += static_cast<std::int64_t>(log.chunkBytes[i] / kRecordSize);
    }
    ASSERT_EQ(log.records.size(), static_cast<std::size_t>(count));
    // Samples every 997th record across chunk boundaries. As the checks show, numberedRecords
    // gives record i the label R<i> and the values i and 2i.
    for (int i = 0; i < count; i += 997) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.records[i].label, paddedLabel(u"R" + QString::number(i).toStdU16String()));
        EXPECT_EQ(log.records[i].value1, i);
        EXPECT_EQ(log.records[i].value2, 2.0 * i);
    }
}

TEST(ReadRecords, ReadsExactlyCountRecords) {
    TempFiles files;
    const std::string path =
        files.write(u"d.dat"_s, testing::encodeFile(testing::numberedRecords(10), 150));
    struct Case {
        const char* name;
        std::int64_t count;
        bool ok;
        std::size_t recordsSeen;
    };
    // The file holds ten whole records and a partial one, as the case names say. Asking for 11 or
    // for -1 fails before the sink sees anything, and 0 succeeds with no chunks.
    const Case cases[] = {
        {"none", 0, true, 0},
        {"fewer than the file holds", 7, true, 7},
        {"every whole record", 10, true, 10},
        {"more than the file holds", 11, false, 0},
        {"negative", -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadLog log = readAll(path, c.count);
        EXPECT_EQ(log.ok, c.ok);
        EXPECT_EQ(log.records.size(), c.recordsSeen);
        if (c.ok && c.recordsSeen > 0) {
            EXPECT_EQ(log.records.back().value1, static_cast<double>(c.recordsSeen - 1));
        }
    }
}

TEST(ReadRecords, FailsWhenFileCannotBeRead) {
    TempFiles files;
    struct Case {
        const char* name;
        std::string path;
    };
    // Each path fails even for a count of one.
    const Case cases[] = {
        {"missing", files.path(u"missing.dat"_s)},
        {"empty path", ""},
        {"directory", files.path(u""_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readAll(c.path, 1).ok);
    }
}

TEST(ReadRecords, FailsWithoutReadPermission) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TempFiles files;
    const std::string path =
        files.write(u"d.dat"_s, testing::encodeFile(testing::numberedRecords(2)));
    // Mode 0200 keeps write permission but removes read, so the file can still be sized by path
    // while opening it for reading fails.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    EXPECT_FALSE(readAll(path, 2).ok);
}

TEST(ReadRecords, FailsWhenFileShrinksWhileRead) {
    TempFiles files;
    const int count = 5000;
    const std::string path =
        files.write(u"d.dat"_s, testing::encodeFile(testing::numberedRecords(count)));
    int chunks = 0;
    // On the first chunk the sink cuts the file to 100 records. The next read comes up short, so
    // readRecords returns false and never delivers a second chunk.
    const bool ok = readRecords(path, count, [&](std::int64_t, std::span<const std::byte>) {
        if (chunks++ == 0) {
            ASSERT_EQ(::truncate(path.c_str(), 100 * kRecordSize), 0);
        }
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(chunks, 1);
}

TEST(ReadRecords, ALargeFileReadsTheSameOnOneThreadOrTwo) {
    TempFiles files;
    const int count = 12'000;  // about 5 MB: read by two threads
    const std::string path =
        files.write(u"big.dat"_s, testing::encodeFile(testing::numberedRecords(count), 399));
    int started = 0;
    // Counts thread starts while still starting a real thread, so the first read really uses two
    // threads.
    const ThreadStarter counting = [&](std::function<void()> work) {
        ++started;
        return startThread(std::move(work));
    };

    const ReadLog twoThreads = readAll(path, count, counting);
    const ReadLog oneThread = readAll(path, count, refuseThread);
    // Only the counting starter's call is counted, so this shows the first read asked for exactly
    // one extra thread; the chunk boundaries must match as well.
    EXPECT_EQ(started, 1);
    for (const ReadLog* log : {&twoThreads, &oneThread}) {
        SCOPED_TRACE(log == &oneThread ? "one thread" : "two threads");
        ASSERT_TRUE(log->ok);
        // Even with a second reading thread, every chunk reaches the sink on the calling thread.
        EXPECT_FALSE(log->offThread);
        ASSERT_EQ(log->records.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(log->chunkFirsts, twoThreads.chunkFirsts);
        for (int i = 0; i < count; i += 1999) {
            SCOPED_TRACE(i);
            EXPECT_EQ(log->records[i].label,
                      paddedLabel(u"R" + QString::number(i).toStdU16String()));
            EXPECT_EQ(log->records[i].value2, 2.0 * i);
        }
    }
}

// Which threads prepared chunks, and checks that the sink gets what the prepare step made of
// each chunk, in file order, however the chunk was read in pieces.
class PrepareLog {
public:
    // Keeps Value1 of each record alone.
    ChunkPrepare prepare() {
        // The lambda captures this, so the PrepareLog must outlive the readRecords call. Record
        // k's value1 moves to byte 8k, which lies at or before record k and so only overwrites
        // records already handled.
        return [this](std::span<std::byte> bytes) {
            {
                // Locked because the second reading thread may call prepare at the same time.
                const std::lock_guard lock(mutex_);
                threads_.insert(std::this_thread::get_id());
            }
            EXPECT_EQ(bytes.size() % kRecordSize, 0u);
            const std::size_t records = bytes.size() / kRecordSize;
            for (std::size_t k = 0; k < records; ++k) {
                std::memmove(bytes.data() + 8 * k,
                             bytes.data() + k * kRecordSize + record_layout::kValue1Offset, 8);
            }
            // The returned length shrinks the chunk the sink receives to these 8-byte values.
            return 8 * records;
        };
    }
    RecordChunkSink sink() {
        // Each chunk must start where the previous one ended, and each value must equal its record
        // index, which numberedRecords stores as value1.
        return [this](std::int64_t first, std::span<const std::byte> bytes) {
            ++chunks;
            EXPECT_EQ(first, next);
            for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8, ++next) {
                double value = 0;
                std::memcpy(&value, bytes.data() + at, 8);
                // ASSERT_EQ returns only from this lambda, ending the check of the current chunk.
                ASSERT_EQ(value, static_cast<double>(next));
            }
        };
    }
    // Returns a copy under the lock, since reader threads may still be inserting.
    std::set<std::thread::id> threads() {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

    // Changed only by the sink, which runs on the calling thread, so no lock guards them.
    std::int64_t next = 0;
    std::size_t chunks = 0;

private:
    // Guards threads_ only.
    std::mutex mutex_;
    std::set<std::thread::id> threads_;
};

// Each thread that reads records prepares them: the calling thread and, where one starts, the
// second thread, which share the reading.
TEST(ReadRecords, PreparesRecordsWhereTheyWereRead) {
    TempFiles files;
    const int count = 12'000;  // read by two threads
    const std::string path =
        files.write(u"big.dat"_s, testing::encodeFile(testing::numberedRecords(count)));
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "one thread" : "two threads");
        // The calling thread reads too, so it starts in the set; noted adds each thread it starts.
        std::set<std::thread::id> readers = {std::this_thread::get_id()};
        const ThreadStarter noted = [&](std::function<void()> work) {
            std::thread thread = startThread(std::move(work));
            readers.insert(thread.get_id());
            return thread;
        };
        PrepareLog log;
        const bool ok = readRecords(path, count, log.sink(),
                                    refuse ? ThreadStarter(refuseThread) : noted, log.prepare());
        EXPECT_TRUE(ok);
        EXPECT_EQ(log.next, count);
        EXPECT_GT(log.chunks, 1u);
        const std::set<std::thread::id> prepared = log.threads();
        EXPECT_TRUE(std::ranges::includes(readers, prepared));
        // Shows the two-thread pass really started a thread and the refused pass did not.
        EXPECT_EQ(readers.size(), refuse ? 1u : 2u);
    }
}

// The calling thread reads whatever the second thread has not: a second thread that is slow
// to run never holds the load up.
TEST(ReadRecords, TheCallerReadsEverythingWhileTheSecondThreadIsLate) {
    TempFiles files;
    const int count = 12'000;
    const std::string path =
        files.write(u"big.dat"_s, testing::encodeFile(testing::numberedRecords(count)));
    std::mutex mutex;
    std::condition_variable handedOn;
    bool allHandedOn = false;
    // Runs its work only once every record reached the sink, or after a long wait if the
    // caller waits for it (then it reads, and the test fails below instead of hanging).
    const ThreadStarter late = [&](std::function<void()> work) {
        return std::thread([&, work = std::move(work)] {
            std::unique_lock lock(mutex);
            // Wakes once allHandedOn is set or after 30 seconds, whichever comes first.
            handedOn.wait_for(lock, std::chrono::seconds(30), [&] { return allHandedOn; });
            lock.unlock();
            work();
        });
    };
    PrepareLog log;
    const RecordChunkSink sink = log.sink();
    const bool ok = readRecords(
        path, count,
        [&](std::int64_t first, std::span<const std::byte> bytes) {
            sink(first, bytes);
            // log.next reaches count only after the last chunk's values have been checked.
            if (log.next == count) {
                const std::lock_guard lock(mutex);
                allHandedOn = true;
                handedOn.notify_all();
            }
        },
        late, log.prepare());
    EXPECT_TRUE(ok);
    EXPECT_EQ(log.next, count);
    // Only the calling thread prepared chunks: it read everything before the late thread ran its
    // work.
    EXPECT_EQ(log.threads(), std::set{std::this_thread::get_id()});
}

TEST(ReadRecords, FailsWhenALargeFileShrinksWhileReadAhead) {
    TempFiles files;
    const int count = 30'000;  // a dozen chunks, more than are ever read at once
    const std::string path =
        files.write(u"d.dat"_s, testing::encodeFile(testing::numberedRecords(count)));
    std::size_t chunks = 0;
    const bool ok = readRecords(path, count, [&](std::int64_t, std::span<const std::byte>) {
        if (chunks++ == 0) {
            ASSERT_EQ(::truncate(path.c_str(), 100 * kRecordSize), 0);
        }
    });
    EXPECT_FALSE(ok);
    // A file of the same size that is not cut gives the full chunk count. The shrunken read must
    // deliver fewer chunks, so it stopped rather than send everything it had read ahead.
    EXPECT_LT(chunks, readAll(files.write(u"e.dat"_s, QByteArray(count * kRecordSize, 0)), count)
                          .chunkFirsts.size());
}

TEST(ReadRecords, FailsWhenFileHoldsLessThanStatSays) {
    // Files under /sys report a length of 4096 and hold a few bytes.
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    // The test needs a reported length larger than what a read returns, so it is skipped unless
    // the file reports exactly 4096.
    const auto length = takeFileLength(path);
    if (!std::holds_alternative<std::int64_t>(length) || std::get<std::int64_t>(length) != 4096) {
        GTEST_SKIP() << path << " is not a 4096-byte sysfs file here";
    }
    // 4096 bytes give lastIndex 4096 / 400 - 1 = 9.24, so 10 records are asked for, and the short
    // read must fail.
    EXPECT_FALSE(readAll(path, recordCountFor(4096)).ok);
}

}  // namespace
}  // namespace chartview
