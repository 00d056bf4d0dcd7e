#pragma once

#include "data/command_outcome.h"

#include <cstdio>
#include <string>

namespace chartview::data {

// `dump`: writes the header row (when `withHeader`), then the CSV row of every whole record
// of the file `path` to `out`, streaming in bounded chunks; "-" reads standard input to its
// end. Anything but a regular file (a FIFO, a device) is refused before it is opened, since
// opening it could wait for ever. Bytes of a trailing partial record are ignored; the outcome
// is then a success with a note that says how many. When the reader of `out`, a pipe, goes
// away, the outcome is a silent ReaderGone.
CommandOutcome dumpRecords(const std::string& path, std::FILE* out, bool withHeader = true);

}  // namespace chartview::data
