#pragma once

#include <QString>

#include "chartlib/text/text_metrics.h"

namespace ChartLib {

// `text` as it fits in `maxWidth`: itself, an elided form, or "" when not even an ellipsis
// fits. Never wider than `maxWidth`.
QString fitText(const QString& text, double maxWidth, const TextMetrics& metrics);

// A count with thousands grouping: "12,480".
QString countText(long long count);

// "+N more": the note shown where N items were left out, N grouped ("+1,204 more").
QString moreText(long long leftOut);

// "21–52 of 1,000": where items first..last (counted from 1) stand among `count`.
QString positionText(long long first, long long last, long long count);

}  // namespace ChartLib
