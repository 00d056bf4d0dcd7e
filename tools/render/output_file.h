#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace chartview {

// Writes `bytes` to `path` the way a user expects of a file a tool writes. A regular file (or
// a new one) appears whole or not at all: written under a temporary name beside it, every
// write and the flush to disk checked, then renamed over it; a replaced file keeps its
// permission bits (and, where allowed, its owner). A symlink is followed: its final target is
// replaced and the link stays. An existing device or FIFO is written directly. Returns the
// system's reason when it fails, e.g. "No space left on device".
std::optional<std::string> writeFileWhole(const QString& path, const QByteArray& bytes);

}  // namespace chartview
