#pragma once

#include <vector>

#include "chartlib/layout/chart_geometry.h"

namespace ChartLib {

// Every text a frame draws (the non-empty ones), in the order the painter draws them: value
// ticks, category labels, the bars' note, pie labels, the pie's caption and notes, legend
// labels, legend note.
std::vector<const TextBox*> drawnTexts(const ChartGeometry& geometry);

// How many texts of each kind the frame could not show: labels of categories left
// unlabelled, pie share labels and legend entries.
struct HiddenTexts {
    long long category = 0;
    long long share = 0;
    long long legend = 0;
};
HiddenTexts hiddenTexts(const ChartGeometry& geometry);

}  // namespace ChartLib
