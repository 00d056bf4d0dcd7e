#pragma once

#include <QString>

#include <optional>

#include "chartlib/text/text_metrics.h"

namespace ChartLib {

// A text of several lines holds "\n" between them; the painter draws each line in its own
// share of the box, centred when the box is.
qsizetype lineCount(const QString& text);
// The widest line of `text`.
double blockWidth(const QString& text, const TextMetrics& metrics);

// `text` wrapped at its blanks onto at most `maxLines` lines, none wider than `maxWidth`: each
// blank where a line breaks becomes "\n". Blanks before the first word never break, so a
// leading blank stays on the first line. None when a word alone is too wide or more lines are
// needed.
std::optional<QString> wrapAtWords(const QString& text, double maxWidth, int maxLines,
                                   const TextMetrics& metrics);

}  // namespace ChartLib
