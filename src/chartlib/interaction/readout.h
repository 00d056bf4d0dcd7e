#pragma once

#include <QString>

#include "chartlib/interaction/chart_target.h"

namespace ChartLib {

class ChartModel;
class PieRanks;
struct ChartValues;

// What a reader is told about `target`, one line a fact, "" for none. A category: its label
// whole and each series' value (see valueText). Several categories (a dense pixel column): the
// records held and per series the largest and smallest value with its record's label. A
// slice: its label, value, share and rank, or why it is not drawn. A sliver: the slices it
// holds, their count, their share together and the largest of them. A cut text: the text
// whole; a legend entry: the series' name whole. Reads only the values the target names (a
// dense column's through the values pass); the first slice asks `ranks` for one ordering.
QString readoutText(const ChartTarget& target, const ChartModel& model, const ChartValues& values,
                    PieRanks& ranks);

}  // namespace ChartLib
