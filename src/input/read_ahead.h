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

// Rewrites whole records just read, in place, on the thread that read them (while their bytes
// are in that core's cache), and returns how many of their first bytes it made (at most all).
using ChunkPrepare = std::function<std::size_t(std::span<std::byte> bytes)>;

// Reads records 0 .. count-1 of `file` in chunks of `chunkRecords` records of `recordSize`
// bytes and hands them to `sink` on the calling thread, in file order. With `prepare`, each
// chunk is read and prepared a few hundred KiB at a time, and the sink gets the prepared bytes.
// With `start`, a second thread got from it reads chunks ahead, and the calling thread reads
// the next chunks itself whenever the one it needs is not yet read, so both share the reading.
// Where `start` is empty or cannot start a thread, the calling thread reads every chunk.
// Returns whether every read gave its whole chunk (false: a read failed or the file ended
// early, and the sink saw only chunks before it). Throws std::bad_alloc when its buffers
// cannot be had.
bool readInChunks(const PosixReadFile& file, std::int64_t count, std::int64_t chunkRecords,
                  std::size_t recordSize, const ChunkPrepare& prepare, const ChunkSink& sink,
                  const ThreadStarter& start);

}  // namespace chartview
