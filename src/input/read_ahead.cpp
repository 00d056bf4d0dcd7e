#include "input/read_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "chartlib/data/zeroed_array.h"

namespace chartview {

namespace {

// Chunks read but not yet handed on, at most, when two threads read: enough that both read
// while the caller hands chunks on; few, since each holds a buffer.
constexpr int kBuffers = 8;

// Pieces read and prepared in turn: small enough that a piece the kernel copied is still in
// the core's own cache when it is prepared, whatever the size of the chunk.
constexpr std::size_t kPieceBytes = 256 * 1024;

// Reads `records` whole records of `recordSize` bytes from `file`, the first with index
// `first`, into `buffer`. With `prepare`, they are read and prepared a few hundred KiB at a
// time, each piece straight after it is read, the prepared pieces end to end. Returns the bytes
// read or prepared, or nullopt when a read failed or the file ended first.
std::optional<std::size_t> readChunk(const PosixReadFile& file, std::span<std::byte> buffer,
                                     std::int64_t first, std::int64_t records,
                                     std::size_t recordSize, const ChunkPrepare& prepare) {
    const std::size_t total = static_cast<std::size_t>(records) * recordSize;
    const std::size_t piece =
        prepare ? std::max<std::size_t>(1, kPieceBytes / recordSize) * recordSize : total;
    const std::int64_t offset = first * static_cast<std::int64_t>(recordSize);
    std::size_t kept = 0;  // bytes read, or made of them, at the start of `buffer`
    for (std::size_t done = 0; done < total;) {
        const std::size_t bytes = std::min(piece, total - done);
        // A prepared piece is never longer than what was read, so the next fits after it.
        const std::span<std::byte> read = buffer.subspan(kept, bytes);
        if (file.readFullyAt(read, offset + static_cast<std::int64_t>(done)) !=
            static_cast<std::int64_t>(bytes)) {
            return std::nullopt;
        }
        kept += prepare ? prepare(read) : bytes;
        done += bytes;
    }
    return kept;
}

// A chunk's place while it is read and until it is handed on.
struct Slot {
    std::byte* bytes = nullptr;
    std::size_t size = 0;
    bool read = false;  // false while free or being read
};

// The file's chunks, shared out between the threads that read them: whichever thread is free
// claims the next unread chunk and reads it outside the lock, and the chunk waits in its slot
// (its index modulo the buffers) until the caller hands it on in file order. Every claimed
// chunk holds one of the buffers, so no two chunks waiting at once share a slot.
class SharedChunks {
public:
    SharedChunks(const PosixReadFile& file, std::int64_t count, std::int64_t chunkRecords,
                 std::size_t recordSize, const ChunkPrepare& prepare, int buffers)
        : file_(file),
          count_(count),
          chunkRecords_(chunkRecords),
          recordSize_(recordSize),
          prepare_(prepare),
          memory_(static_cast<std::size_t>(buffers) * bufferBytes()),
          slots_(static_cast<std::size_t>(buffers)) {
        for (int i = 0; i < buffers; ++i) {
            // An empty file's buffers take no bytes, and there is no first byte to point at.
            free_.push_back(memory_.data() + static_cast<std::size_t>(i) * bufferBytes());
        }
    }

    std::int64_t chunkCount() const {
        return chunkRecords_ > 0 ? (count_ + chunkRecords_ - 1) / chunkRecords_ : 0;
    }

    // The second thread: reads chunks until none is left, a read failed or the caller stopped.
    void readAhead() {
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                bufferFreed_.wait(lock, [this] { return !free_.empty() || !claimsLeft(); });
                if (!canClaim()) {
                    return;
                }
                readNext(lock);
            }
            chunkRead_.notify_one();
        }
    }

    // The caller: chunk `index` once read, reading it or later chunks itself while it is not;
    // nullptr once any read failed. Valid until release(index).
    const Slot* awaitRead(std::int64_t index) {
        std::unique_lock lock(mutex_);
        const Slot& slot = slotOf(index);
        for (;;) {
            if (failed_) {
                return nullptr;
            }
            if (slot.read) {
                return &slot;
            }
            if (canClaim()) {
                readNext(lock);
            } else {
                // The second thread is reading it: every buffer is taken, or every chunk is.
                chunkRead_.wait(lock);
            }
        }
    }

    // The caller: chunk `index` was handed on, and its buffer is free again.
    void release(std::int64_t index) {
        {
            const std::lock_guard lock(mutex_);
            Slot& slot = slotOf(index);
            free_.push_back(slot.bytes);
            slot.read = false;
        }
        bufferFreed_.notify_one();
    }

    // The caller: no more chunks are to be claimed.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        bufferFreed_.notify_one();
    }

private:
    std::size_t bufferBytes() const {
        return static_cast<std::size_t>(chunkRecords_) * recordSize_;
    }
    Slot& slotOf(std::int64_t index) {
        return slots_[static_cast<std::size_t>(index) % slots_.size()];
    }
    bool claimsLeft() const { return nextClaim_ < chunkCount() && !failed_ && !stopped_; }
    bool canClaim() const { return claimsLeft() && !free_.empty(); }

    // Claims the next chunk with a free buffer, reads it with `lock` released, and takes the
    // lock again to record how the read went.
    void readNext(std::unique_lock<std::mutex>& lock) {
        const std::int64_t index = nextClaim_++;
        Slot& slot = slotOf(index);
        slot.bytes = free_.back();
        free_.pop_back();
        lock.unlock();
        const std::int64_t first = index * chunkRecords_;
        const std::optional<std::size_t> size =
            readChunk(file_, std::span<std::byte>(slot.bytes, bufferBytes()), first,
                      std::min(count_ - first, chunkRecords_), recordSize_, prepare_);
        lock.lock();
        slot.size = size.value_or(0);
        slot.read = true;
        failed_ = failed_ || !size;
    }

    const PosixReadFile& file_;
    const std::int64_t count_;
    const std::int64_t chunkRecords_;
    const std::size_t recordSize_;
    const ChunkPrepare& prepare_;

    std::mutex mutex_;
    std::condition_variable chunkRead_;    // the caller waits on it
    std::condition_variable bufferFreed_;  // the second thread waits on it
    // The buffers end to end, on huge pages where they are large: filling them first costs a
    // page fault each 2 MiB rather than each 4 KiB.
    ChartLib::ZeroedArray<std::byte> memory_;
    // Last in, first out: the buffer freed last is the one most likely still in cache.
    std::vector<std::byte*> free_;
    std::vector<Slot> slots_;
    std::int64_t nextClaim_ = 0;
    bool failed_ = false;
    bool stopped_ = false;
};

// Stops the second thread, if one started, and waits for it, however the caller leaves.
struct JoinOnExit {
    SharedChunks& chunks;
    std::thread& thread;
    ~JoinOnExit() {
        chunks.stop();
        if (thread.joinable()) {
            thread.join();
        }
    }
};

}  // namespace

std::thread startThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

bool readInChunks(const PosixReadFile& file, std::int64_t count, std::int64_t chunkRecords,
                  std::size_t recordSize, const ChunkPrepare& prepare, const ChunkSink& sink,
                  const ThreadStarter& start) {
    SharedChunks chunks(file, count, chunkRecords, recordSize, prepare, start ? kBuffers : 1);
    std::thread reader;
    if (start) {
        try {
            reader = start([&chunks] { chunks.readAhead(); });
        } catch (const std::system_error&) {
            // The calling thread reads every chunk itself.
        } catch (const std::bad_alloc&) {
            // Likewise: no memory for the thread's own state.
        }
    }
    const JoinOnExit join{chunks, reader};
    for (std::int64_t index = 0; index < chunks.chunkCount(); ++index) {
        const Slot* chunk = chunks.awaitRead(index);
        if (!chunk) {
            return false;
        }
        sink(index * chunkRecords, std::span<const std::byte>(chunk->bytes, chunk->size));
        chunks.release(index);
    }
    return true;
}

}  // namespace chartview
