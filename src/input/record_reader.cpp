#include "input/record_reader.h"

#include "input/posix_file.h"
#include "input/read_ahead.h"

#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace chartview {

namespace {

using namespace record_layout;

// About 1 MiB of whole records: large enough that system calls cost nothing next to the
// copy, small enough to stay in cache while the sink decodes it.
constexpr std::int64_t kChunkRecords = (1 << 20) / kRecordSize;

// From about 4 MiB on, sharing the reading with a second thread pays for starting it.
constexpr std::int64_t kReadAheadRecords = 4 * kChunkRecords;

static_assert(sizeof(off_t) >= sizeof(std::int64_t), "file lengths must be 64-bit");

double decodeValue(const std::byte* at) {
    return std::bit_cast<double>(qFromLittleEndian<quint64>(at));
}

}  // namespace

ChartRecord decodeRecord(std::span<const std::byte, kRecordSize> bytes) {
    ChartRecord record;
    const std::byte* label = bytes.data() + kLabelOffset;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(record.label.data(), label, sizeof record.label);
    } else {
        for (int i = 0; i < kLabelUnits; ++i) {
            record.label[i] = qFromLittleEndian<quint16>(label + 2 * i);
        }
    }
    record.value1 = decodeValue(bytes.data() + kValue1Offset);
    record.value2 = decodeValue(bytes.data() + kValue2Offset);
    return record;
}

std::variant<std::int64_t, LengthFailure> takeFileLength(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return LengthFailure{std::strerror(errno)};
    }
    if (S_ISDIR(status.st_mode)) {
        return LengthFailure{std::strerror(EISDIR)};
    }
    return static_cast<std::int64_t>(status.st_size);
}

bool readRecords(const std::string& path, std::int64_t count, const RecordChunkSink& sink,
                 const ThreadStarter& start, const ChunkPrepare& prepare) {
    if (count < 0) {
        return false;
    }
    std::optional<PosixReadFile> file = PosixReadFile::open(path);
    if (!file) {
        return false;
    }
    // A small file is read on the calling thread alone: a second one would not pay for itself.
    const ThreadStarter none;
    return readInChunks(*file, count, std::min(count, kChunkRecords), kRecordSize, prepare, sink,
                        count >= kReadAheadRecords ? start : none) &&
           file->close();
}

}  // namespace chartview
