#pragma once

#include <string>
#include <vector>

#include "chartlib/layout/chart_geometry.h"

namespace ChartLib {
class PieValues;
}

namespace ChartLib::testing {

// What every pie keeps to, checked over the geometry drawn: each leader leaves the rim at its
// slice's middle, runs radially for the stub and then straight to its label's leader end on
// the label ring (or straight up or down to it, where the label was pushed past); no two leaders
// cross, and past the stubs any two stay kLeaderSpacing apart; none enters the circle; labels
// stand at their ideal heights on the ring or in runs of touching labels centred on their
// members' ideal heights (a run at the top or bottom of its side may be held there); and the
// pie's block with the legend beside it (at most 24 px away) stands centred in the client.
// Returns one line per fault, none when the pie keeps to all. `values` is PieValues::scan of
// the model drawn.
std::vector<std::string> pieLayoutFaults(const ChartGeometry& geometry, const PieValues& values);

}  // namespace ChartLib::testing
