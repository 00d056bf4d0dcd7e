#pragma once

#include <optional>

#include "process/process_failure.h"

namespace chartview {

// The outcome of a load: nothing when the chart is ready to be shown.
using LoadOutcome = std::optional<ProcessFailure>;

}  // namespace chartview
