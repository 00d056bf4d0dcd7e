/*
 * Returns the path of a sysfs file whose stat size of 4096 is more than a read of it yields, or
 * nullopt when this host has no such file.
 */
#include "support/host_files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace chartview::testing {

std::optional<std::string> fileHoldingLessThanItsLength() {
    const std::string path = "/sys/kernel/mm/transparent_hugepage/enabled";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size != 4096) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(file), {}};
    // A file that failed to open also reads as empty, under 4096, so is_open must be tested as
    // well.
    if (!file.is_open() || held.size() >= 4096) {
        return std::nullopt;
    }
    return path;
}

}  // namespace chartview::testing
