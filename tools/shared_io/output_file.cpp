#include "shared_io/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

namespace chartview::io {

namespace {

// Bytes gathered before a write(2): few system calls, little memory.
constexpr std::size_t kBufferBytes = 1 << 16;

// Linux's own limit on a chain of symbolic links.
constexpr int kMaxSymlinkHops = 40;

OutputFailure failure(OutputFailure::Stage stage, int error) {
    return {stage, std::strerror(error), error == EPIPE};
}

// Follows `path` while it is a symbolic link, so that replacing the result keeps the link.
// A dangling link resolves to the missing file it names.
std::optional<std::string> finalTarget(std::string path) {
    namespace fs = std::filesystem;
    for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    errno = ELOOP;
    return std::nullopt;
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd = -1;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Creates a new file beside `target` under a name nobody else uses; the umask applies as to
// any new file.
int createTemporary(const std::string& target, std::string& name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
        name = target + suffix;
        const int fd = openRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

void reportClosedPipesAsErrors() {
    std::signal(SIGPIPE, SIG_IGN);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0 && ownsFd_) {
        ::close(fd_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

std::optional<OutputFailure> OutputFile::open(const std::string& path) {
    if (path.empty()) {
        return failure(OutputFailure::Stage::Create, ENOENT);
    }
    if (path == kStandardOutput) {
        fd_ = STDOUT_FILENO;
        ownsFd_ = false;
        return std::nullopt;
    }
    // The kernel follows every link here, also /dev/stdout's into /proc.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return failure(OutputFailure::Stage::Create, EISDIR);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        fd_ = openRetrying(path.c_str(), O_WRONLY);
        return fd_ < 0 ? std::optional(failure(OutputFailure::Stage::Create, errno)) : std::nullopt;
    }
    return openTemporary(path, exists ? std::optional(existing.st_mode & 07777) : std::nullopt);
}

std::optional<OutputFailure> OutputFile::openTemporary(const std::string& path,
                                                       std::optional<unsigned> keptMode) {
    const auto target = finalTarget(path);
    if (!target) {
        return failure(OutputFailure::Stage::Create, errno);
    }
    fd_ = createTemporary(*target, temporary_);
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        return failure(OutputFailure::Stage::Create, error);
    }
    if (keptMode && ::fchmod(fd_, *keptMode) != 0) {
        return failure(OutputFailure::Stage::Create, errno);
    }
    target_ = *target;
    return std::nullopt;
}

std::optional<OutputFailure> OutputFile::write(std::string_view bytes) {
    if (bytes.size() < kBufferBytes) {
        buffer_.append(bytes);
        return buffer_.size() >= kBufferBytes ? flushBuffer() : std::nullopt;
    }
    // Written as they are: a copy in the buffer would cost as much memory again.
    if (auto failed = flushBuffer()) {
        return failed;
    }
    return writeFully(bytes);
}

std::optional<OutputFailure> OutputFile::flushBuffer() {
    if (auto failed = writeFully(buffer_)) {
        return failed;
    }
    buffer_.clear();
    return std::nullopt;
}

std::optional<OutputFailure> OutputFile::writeFully(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            return failure(OutputFailure::Stage::Write, written == 0 ? EIO : errno);
        }
    }
    return std::nullopt;
}

std::optional<OutputFailure> OutputFile::commit() {
    if (auto failed = flushBuffer()) {
        return failed;
    }
    if (!ownsFd_) {
        fd_ = -1;
        return std::nullopt;
    }
    // A file system that reserves space late reports a full disk only at fsync or close.
    if (!temporary_.empty() && ::fsync(fd_) != 0) {
        return failure(OutputFailure::Stage::Write, errno);
    }
    const int closed = ::close(std::exchange(fd_, -1));
    if (closed != 0 && errno != EINTR) {
        return failure(OutputFailure::Stage::Write, errno);
    }
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            return failure(OutputFailure::Stage::Write, errno);
        }
        temporary_.clear();
    }
    return std::nullopt;
}

}  // namespace chartview::io
