#include "render/output_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace chartview {

namespace {

// The kernel's own bound on the links followed while resolving one path.
constexpr int kMaxLinkHops = 40;

std::string reason(int error) {
    return std::strerror(error);
}

// The path a write to `path` lands on: symlinks followed to their end, even a dangling one.
QByteArray finalTarget(const QString& path) {
    QFileInfo info(path);
    for (int hop = 0; hop < kMaxLinkHops && info.isSymLink(); ++hop) {
        info = QFileInfo(info.symLinkTarget());
    }
    return QFile::encodeName(info.filePath());
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

std::optional<std::string> writeDirectly(const QByteArray& target, const QByteArray& bytes) {
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return reason(errno);
    }
    if (!writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return reason(error);
    }
    if (::close(fd) != 0) {
        return reason(errno);
    }
    return std::nullopt;
}

// The bits a new file gets: what open(2) gives to 0666 under the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes, flushes to disk and closes the temporary file `fd`; the reason when any step fails.
std::optional<std::string> finishTemporary(int fd, const QByteArray& bytes,
                                           const struct stat* old) {
    bool ok = ::fchmod(fd, old != nullptr ? (old->st_mode & 07777) : newFileMode()) == 0;
    if (ok && old != nullptr && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
        // Only root may give the file back to its owner; others keep theirs, as cp would.
        [[maybe_unused]] const int kept = ::fchown(fd, old->st_uid, old->st_gid);
    }
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 && ok) {
        return reason(errno);
    }
    return ok ? std::nullopt : std::optional(reason(error));
}

std::optional<std::string> replaceWhole(const QByteArray& target, const QByteArray& bytes,
                                        const struct stat* old) {
    const QFileInfo info(QFile::decodeName(target));
    QByteArray temporary =
        QFile::encodeName(info.path()) + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return reason(errno);
    }
    auto failure = finishTemporary(fd, bytes, old);
    if (!failure && ::rename(temporary.constData(), target.constData()) != 0) {
        failure = reason(errno);
    }
    if (failure) {
        ::unlink(temporary.constData());
    }
    return failure;
}

}  // namespace

std::optional<std::string> writeFileWhole(const QString& path, const QByteArray& bytes) {
    const QByteArray target = finalTarget(path);
    struct stat old {};
    if (::stat(target.constData(), &old) != 0) {
        if (errno != ENOENT) {
            return reason(errno);
        }
        return replaceWhole(target, bytes, nullptr);
    }
    if (S_ISREG(old.st_mode)) {
        return replaceWhole(target, bytes, &old);
    }
    return writeDirectly(target, bytes);
}

}  // namespace chartview
