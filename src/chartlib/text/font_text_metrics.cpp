/*
 * Measures text with a QFontMetricsF and keeps each width it measured in a per-thread cache keyed
 * by the text, tied to the key of the font measured.
 */
#include "chartlib/text/font_text_metrics.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ChartLib {

namespace {

// Enough for every text of a few frames: labels, ticks, legend entries.
constexpr qsizetype kRememberedWidths = 4096;

struct RememberedWidths {
    QString fontKey;
    QHash<QString, double> widths;
};

}  // namespace

double FontTextMetrics::width(const QString& text) const {
    thread_local RememberedWidths remembered;
    // A different font or a full cache empties the whole cache. It therefore never holds more than
    // kRememberedWidths entries and never mixes the widths of two fonts. No locking is needed,
    // since each thread has its own cache.
    if (remembered.fontKey != fontKey_ || remembered.widths.size() >= kRememberedWidths) {
        remembered.fontKey = fontKey_;
        remembered.widths.clear();
    }
    const auto found = remembered.widths.constFind(text);
    if (found != remembered.widths.cend()) {
        return *found;
    }
    const double measured = metrics_.horizontalAdvance(text);
    remembered.widths.insert(text, measured);
    return measured;
}

double FontTextMetrics::lineHeight() const {
    return std::ceil(metrics_.height());
}

QString FontTextMetrics::elided(const QString& text, double maxWidth) const {
    if (width(text) <= maxWidth) {
        return text;
    }
    return metrics_.elidedText(text, Qt::ElideRight, std::max(0.0, maxWidth));
}

}  // namespace ChartLib
