#include "data/dump_command.h"

#include "data/record_row.h"
#include "input/record_reader.h"
#include "translation/user_language.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <variant>

namespace chartview::data {

namespace {

// Records read from standard input at a time: about 1 MiB.
constexpr std::size_t kStreamChunkBytes = ((1 << 20) / kRecordSize) * kRecordSize;

// What reading the records did, for the outcome.
struct DumpLog {
    bool readOk = false;
    bool sawRecords = false;
    bool writeFailed = false;
    int readErrno = 0;
    int writeErrno = 0;
    std::int64_t trailingBytes = 0;
};

// Reads `in` to its end, handing every chunk of whole records to `sink`. Returns the bytes
// after the last whole record, or -1 when a read fails (errno says why).
std::int64_t readStream(std::FILE* in, const RecordChunkSink& sink) {
    auto buffer = std::make_unique_for_overwrite<std::byte[]>(kStreamChunkBytes);
    std::size_t held = 0;  // bytes in the buffer, fewer than a chunk
    for (std::int64_t first = 0;;) {
        held += std::fread(buffer.get() + held, 1, kStreamChunkBytes - held, in);
        if (std::ferror(in)) {
            return -1;
        }
        const std::size_t whole = held - held % kRecordSize;
        if (held == kStreamChunkBytes || (std::feof(in) && whole > 0)) {
            sink(first, std::span<const std::byte>(buffer.get(), whole));
            first += static_cast<std::int64_t>(whole / kRecordSize);
            std::memmove(buffer.get(), buffer.get() + whole, held - whole);
            held -= whole;
        }
        if (std::feof(in)) {
            return static_cast<std::int64_t>(held);
        }
    }
}

// Runs `read` (which hands chunks of records to its sink) and writes their rows to `out`.
template <typename Read>
DumpLog writeRows(Read read, std::FILE* out) {
    DumpLog log;
    std::string text;  // one chunk's rows, reused so that memory stays bounded
    errno = 0;
    log.readOk = read([&](std::int64_t, std::span<const std::byte> chunk) {
        log.sawRecords = true;
        if (log.writeFailed) {
            return;  // reading cannot be stopped; skip the work instead
        }
        text.clear();
        for (std::size_t at = 0; at < chunk.size(); at += kRecordSize) {
            appendRow(decodeRecord(chunk.subspan(at).first<kRecordSize>()), text);
        }
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
            log.writeFailed = true;
            log.writeErrno = errno;
        }
    });
    log.readErrno = errno;
    return log;
}

DumpLog dumpFile(const std::string& path, std::int64_t bytes, std::FILE* out) {
    DumpLog log = writeRows(
        [&](const RecordChunkSink& sink) { return readRecords(path, recordCountFor(bytes), sink); },
        out);
    log.trailingBytes = bytes % kRecordSize;
    return log;
}

DumpLog dumpStandardInput(std::FILE* out) {
    std::int64_t trailing = 0;
    DumpLog log = writeRows(
        [&](const RecordChunkSink& sink) {
            trailing = readStream(stdin, sink);
            return trailing >= 0;
        },
        out);
    log.trailingBytes = trailing;
    return log;
}

CommandOutcome readFailure(const std::string& name, const DumpLog& log) {
    std::string message =
        name + ": " + translate("chartview-data", "cannot read the file").toStdString();
    if (log.readErrno != 0) {
        message += std::string(": ") + std::strerror(log.readErrno);
    }
    // Nothing read: the file could not be opened; otherwise a read failed part way.
    return {log.sawRecords ? ExitStatus::IoError : ExitStatus::NoInput, std::move(message)};
}

CommandOutcome outcomeOf(const std::string& name, const DumpLog& log, std::FILE* out) {
    if (!log.readOk) {
        return readFailure(name, log);
    }
    const bool flushFailed = !log.writeFailed && (std::fflush(out) != 0 || std::ferror(out));
    if (log.writeFailed || flushFailed) {
        const int error = log.writeFailed ? log.writeErrno : errno;
        if (error == EPIPE) {
            return {ExitStatus::OutputClosed, {}};
        }
        return {ExitStatus::IoError, translate("chartview-data", "cannot write the output: %1")
                                         .arg(QString::fromLocal8Bit(std::strerror(error)))
                                         .toStdString()};
    }
    if (log.trailingBytes != 0) {
        return {ExitStatus::Success,
                name + ": " +
                    translate("chartview-data",
                              "ignored the last %1 bytes, which do not make a whole record of 400")
                        .arg(log.trailingBytes)
                        .toStdString()};
    }
    return {};
}

}  // namespace

CommandOutcome dumpRecords(const std::string& path, std::FILE* out, bool withHeader) {
    const bool standardInput = path == kStandardStream;
    std::int64_t bytes = 0;
    if (!standardInput) {
        const auto length = takeFileLength(path);
        if (const auto* failure = std::get_if<LengthFailure>(&length)) {
            return {ExitStatus::NoInput, path + ": " + failure->reason};
        }
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return {ExitStatus::NoInput,
                    path + ": " + translate("chartview-data", "not a regular file").toStdString()};
        }
        bytes = std::get<std::int64_t>(length);
    }
    if (withHeader) {
        std::fwrite(kHeaderRow.data(), 1, kHeaderRow.size(), out);  // errors show at the flush
    }
    const DumpLog log = standardInput ? dumpStandardInput(out) : dumpFile(path, bytes, out);
    const std::string name =
        standardInput ? translate("chartview-data", "standard input").toStdString() : path;
    return outcomeOf(name, log, out);
}

}  // namespace chartview::data
