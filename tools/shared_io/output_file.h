#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chartview::io {

// The path that names standard output.
inline constexpr std::string_view kStandardOutput = "-";

// Why an output could not be made. Create: it could not be opened (a missing folder, no
// permission, a directory, an empty path); Write: writing, flushing or putting it in place
// failed. `reason` is the system's text, for example "No space left on device".
struct OutputFailure {
    enum class Stage { Create, Write };
    Stage stage = Stage::Create;
    std::string reason;
    // The reader of a pipe or FIFO went away: nothing is wrong to report, and the tools end
    // quietly with kReaderGoneStatus, as a command-line tool ended by SIGPIPE does.
    bool readerGone = false;
};

// The status a shell shows for a tool that SIGPIPE ended (128 + 13).
inline constexpr int kReaderGoneStatus = 141;

// Makes a write to a pipe whose reader went away fail with EPIPE instead of ending the
// process, so that the tools end quietly with kReaderGoneStatus whatever the signal
// disposition they inherited. Call once, at the start of main.
void reportClosedPipesAsErrors();

// A file written whole or not at all, or a device written directly, as command-line tools
// do. A regular file, or a path that names nothing yet, is written to a temporary file
// beside it and renamed over it by commit(): until then, and after any failure, what was
// there is untouched. A symlink is followed: its final target is replaced and the link
// stays. A replaced file keeps its permission bits. A character or block device, a FIFO
// (or a symlink to one) is opened and written in place; "-" (kStandardOutput) is standard
// output, written in place and left open. A file named "-" is reached as "./-".
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary file unless commit() succeeded.
    ~OutputFile();

    // Opens the output for `path`; a FIFO blocks here until a reader opens it.
    std::optional<OutputFailure> open(const std::string& path);
    // Writes `bytes` after those before; they may wait in a buffer until a later call.
    std::optional<OutputFailure> write(std::string_view bytes);
    // Writes what waits, flushes to disk and renames the temporary file over the target, or
    // closes the device. Call once, after the last write.
    std::optional<OutputFailure> commit();

private:
    // Creates the temporary file beside the final target of `path`, with `keptMode` (the
    // permission bits of the file it replaces) if given.
    std::optional<OutputFailure> openTemporary(const std::string& path,
                                               std::optional<unsigned> keptMode);
    // Writes the buffer out.
    std::optional<OutputFailure> flushBuffer();
    // Writes `bytes` to the file, retrying partial and interrupted writes.
    std::optional<OutputFailure> writeFully(std::string_view bytes) const;

    int fd_ = -1;
    bool ownsFd_ = true;     // false for standard output, which stays open
    std::string target_;     // the final path of a regular output, symlinks resolved
    std::string temporary_;  // empty when writing directly into a device
    std::string buffer_;
};

}  // namespace chartview::io
