#pragma once

#include <QString>

#include <vector>

#include "chartlib/text/text_metrics.h"

namespace ChartLib {

// A label as drawn: `text` is `whole` itself, or `whole` cut to fit in `room` (0: never cut).
struct LabelCut {
    QString whole;
    QString text;
    double room = 0;
};

// Cuts those labels again whose cut text reads like another label's: in the middle, keeping the
// start and the end that tells them apart ("Quarterly revenue…division 3"), so that labels
// that differ never read alike where the room shows their difference.
void keepCutsApart(std::vector<LabelCut>& labels, const TextMetrics& metrics);

// `text` cut in the middle to fit in `maxWidth`: a start, "…", and an end of at least its last
// `tailUnits` code units, taken from a word's start where room allows. "" when not even "…"
// and that end fit.
QString cutMiddle(const QString& text, qsizetype tailUnits, double maxWidth,
                  const TextMetrics& metrics);

}  // namespace ChartLib
