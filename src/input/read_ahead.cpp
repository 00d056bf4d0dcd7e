#include "input/read_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace chartview {

namespace {

// Enough that reading and handing over overlap while a batch (below) waits; few, since each
// holds a chunk.
constexpr int kBuffers = 8;

// Full chunks that gather before the reading thread wakes the calling thread: a wake-up costs
// the reader tens of microseconds on a virtual machine, and the caller, faster than the reader,
// would otherwise be woken for every chunk.
constexpr std::size_t kWakeBatch = 4;

// Pieces read and prepared in turn: small enough that a piece the kernel copied is still in
// the core's own cache when it is prepared, whatever the size of the chunk.
constexpr std::size_t kPieceBytes = 256 * 1024;

struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    std::int64_t first = 0;
    std::size_t size = 0;
};

// Chunks passed between the reading thread (which fills free buffers) and the calling thread
// (which empties full ones), in file order.
class ChunkQueue {
public:
    // Reader side: a buffer to fill, or nullopt once the reader is told to stop.
    std::optional<Chunk> takeFree() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopped_ || !free_.empty(); });
        if (stopped_) {
            return std::nullopt;
        }
        return pop(free_);
    }
    // Wakes the caller once a batch is waiting, or when the reader is about to wait for a free
    // buffer itself.
    void putFull(Chunk chunk) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            full_.push_back(std::move(chunk));
            wake = full_.size() >= kWakeBatch || free_.empty();
        }
        if (wake) {
            changed_.notify_all();
        }
    }
    // Reader side: no more chunks will come; `whole` is false when a read failed.
    void finish(bool whole) {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
            whole_ = whole;
        }
        changed_.notify_all();
    }

    // Caller side: the next full chunk in file order, or nullopt when the reader has finished.
    std::optional<Chunk> takeFull() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return finished_ || !full_.empty(); });
        if (full_.empty()) {
            return std::nullopt;
        }
        return pop(full_);
    }
    void putFree(Chunk chunk) { push(free_, std::move(chunk)); }
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }
    bool whole() {
        const std::lock_guard lock(mutex_);
        return whole_;
    }

private:
    static Chunk pop(std::deque<Chunk>& chunks) {
        Chunk chunk = std::move(chunks.front());
        chunks.pop_front();
        return chunk;
    }
    void push(std::deque<Chunk>& chunks, Chunk chunk) {
        {
            const std::lock_guard lock(mutex_);
            chunks.push_back(std::move(chunk));
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Chunk> free_;
    std::deque<Chunk> full_;
    bool finished_ = false;
    bool whole_ = false;
    bool stopped_ = false;
};

void readChunks(PosixReadFile& file, std::int64_t count, std::int64_t chunkRecords,
                std::size_t recordSize, const ChunkPrepare& prepare, ChunkQueue& queue) {
    for (std::int64_t first = 0; first < count;) {
        std::optional<Chunk> chunk = queue.takeFree();
        if (!chunk) {
            return;
        }
        const std::int64_t records = std::min(count - first, chunkRecords);
        const std::span<std::byte> buffer(chunk->bytes.get(),
                                          static_cast<std::size_t>(chunkRecords) * recordSize);
        const std::optional<std::size_t> size =
            readChunk(file, buffer, records, recordSize, prepare);
        if (!size) {
            queue.finish(false);
            return;
        }
        chunk->first = first;
        chunk->size = *size;
        queue.putFull(std::move(*chunk));
        first += records;
    }
    queue.finish(true);
}

// Stops the reading thread and waits for it, however the caller leaves.
struct JoinOnExit {
    ChunkQueue& queue;
    std::thread& thread;
    ~JoinOnExit() {
        queue.stop();
        thread.join();
    }
};

}  // namespace

std::optional<std::size_t> readChunk(PosixReadFile& file, std::span<std::byte> buffer,
                                     std::int64_t records, std::size_t recordSize,
                                     const ChunkPrepare& prepare) {
    const std::size_t total = static_cast<std::size_t>(records) * recordSize;
    const std::size_t piece =
        prepare ? std::max<std::size_t>(1, kPieceBytes / recordSize) * recordSize : total;
    std::size_t kept = 0;  // bytes read, or made of them, at the start of `buffer`
    for (std::size_t done = 0; done < total;) {
        const std::size_t bytes = std::min(piece, total - done);
        // A prepared piece is never longer than what was read, so the next fits after it.
        const std::span<std::byte> read = buffer.subspan(kept, bytes);
        if (file.readFully(read) != static_cast<std::int64_t>(bytes)) {
            return std::nullopt;
        }
        kept += prepare ? prepare(read) : bytes;
        done += bytes;
    }
    return kept;
}

std::thread startThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

std::optional<bool> readAhead(PosixReadFile& file, std::int64_t count, std::int64_t chunkRecords,
                              std::size_t recordSize, const ChunkPrepare& prepare,
                              const ChunkSink& sink, const ThreadStarter& start) {
    ChunkQueue queue;
    const std::size_t bufferBytes = static_cast<std::size_t>(chunkRecords) * recordSize;
    for (int i = 0; i < kBuffers; ++i) {
        queue.putFree({std::make_unique_for_overwrite<std::byte[]>(bufferBytes), 0, 0});
    }
    std::thread reader;
    try {
        reader = start([&] { readChunks(file, count, chunkRecords, recordSize, prepare, queue); });
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    if (!reader.joinable()) {
        return std::nullopt;
    }
    const JoinOnExit join{queue, reader};
    while (std::optional<Chunk> chunk = queue.takeFull()) {
        sink(chunk->first, std::span<const std::byte>(chunk->bytes.get(), chunk->size));
        queue.putFree(std::move(*chunk));
    }
    return queue.whole();
}

}  // namespace chartview
