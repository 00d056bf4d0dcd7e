#pragma once

#include <optional>
#include <string>

namespace chartview::testing {

// A file of this host whose stat length (4096) is more than it holds, as files under /sys
// are: reading it ends early. nullopt when the host has none (no sysfs, or another length).
std::optional<std::string> fileHoldingLessThanItsLength();

}  // namespace chartview::testing
