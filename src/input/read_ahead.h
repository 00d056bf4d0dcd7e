#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <thread>

#include "input/posix_file.h"

namespace chartview {

// Starts `work` on a new thread and returns it; throws std::system_error when no thread can
// be started (the work then never runs). A parameter wherever a second thread may be used,
// so that tests can refuse it.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// The system's way: a std::thread.
std::thread startThread(std::function<void()> work);

// Receives `bytes` (whole records, the first with index `first`), valid during the call.
using ChunkSink = std::function<void(std::int64_t first, std::span<const std::byte> bytes)>;

// Rewrites a chunk of whole records just read, in place, on the thread that read it (while its
// bytes are in that core's cache), and returns how many of its first bytes the sink receives.
using ChunkPrepare = std::function<std::size_t(std::span<std::byte> bytes)>;

// Reads records 0 .. count-1 of `file` in chunks of `chunkRecords` records of `recordSize`
// bytes, reading ahead on a second thread into a few buffers, which also runs `prepare` (if
// any) on each, while the calling thread hands the chunks to `sink` in file order. The sink
// always runs on the calling thread.
// Returns nullopt, having read nothing, when the second thread cannot start; otherwise
// whether every read gave its whole chunk (false: a read failed or the file ended early, and
// the sink saw only the chunks before it).
std::optional<bool> readAhead(PosixReadFile& file, std::int64_t count, std::int64_t chunkRecords,
                              std::size_t recordSize, const ChunkPrepare& prepare,
                              const ChunkSink& sink, const ThreadStarter& start);

}  // namespace chartview
