#include "chartlib/text/distinct_cuts.h"

#include <QHash>

#include <algorithm>

namespace ChartLib {

namespace {

// The end kept in a middle cut grows by whole words up to this share of the room.
constexpr double kTailShare = 0.4;

qsizetype commonSuffix(const QString& a, const QString& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) {
        ++n;
    }
    return n;
}

bool isBlank(QChar unit) {
    return unit == u' ';
}

// Where the word holding `at` starts.
qsizetype wordStartOf(const QString& text, qsizetype at) {
    while (at > 0 && !isBlank(text[at - 1])) {
        --at;
    }
    return at;
}

// Where the end kept from `tailStart` begins once grown by whole words within `maxWidth`.
qsizetype grownTail(const QString& text, qsizetype tailStart, double maxWidth,
                    const TextMetrics& metrics) {
    const auto fits = [&](qsizetype start) {
        return metrics.width(text.sliced(start)) <= maxWidth;
    };
    qsizetype start = wordStartOf(text, tailStart);
    if (!fits(start)) {
        return tailStart;
    }
    while (start > 0) {
        qsizetype before = start;
        while (before > 0 && isBlank(text[before - 1])) {
            --before;
        }
        if (before == 0) {
            break;
        }
        const qsizetype previous = wordStartOf(text, before - 1);
        if (!fits(previous)) {
            break;
        }
        start = previous;
    }
    return start;
}

// The longest start of `text`, up to `limit` units, no wider than `maxWidth`, ended at a word's
// end where that keeps at least half of it.
QString headOf(const QString& text, qsizetype limit, double maxWidth, const TextMetrics& metrics) {
    qsizetype low = 0;
    qsizetype high = limit;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.width(text.first(mid)) <= maxWidth) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    if (low > 0 && text[low - 1].isHighSurrogate()) {
        --low;
    }
    QString head = text.first(low);
    const qsizetype blank = head.lastIndexOf(u' ');
    if (low < limit && blank > 0 && blank * 2 >= low && !isBlank(text[low])) {
        head.truncate(blank);
    }
    while (!head.isEmpty() && isBlank(head.back())) {
        head.chop(1);
    }
    return head;
}

}  // namespace

QString cutMiddle(const QString& text, qsizetype tailUnits, double maxWidth,
                  const TextMetrics& metrics) {
    const QString ellipsis(QChar(0x2026));
    const double room = maxWidth - metrics.width(ellipsis);
    if (text.isEmpty() || !(room > 0)) {
        return {};
    }
    qsizetype tailStart = text.size() - std::clamp<qsizetype>(tailUnits, 1, text.size());
    if (tailStart > 0 && text[tailStart].isLowSurrogate()) {
        --tailStart;
    }
    if (metrics.width(text.sliced(tailStart)) > room) {
        return {};
    }
    tailStart = grownTail(text, tailStart, room * kTailShare, metrics);
    // The blank where the labels differ shows as well in the "…" before the end.
    while (tailStart + 1 < text.size() && isBlank(text[tailStart])) {
        ++tailStart;
    }
    const QString tail = text.sliced(tailStart);
    QString head = headOf(text, tailStart, room - metrics.width(tail), metrics);
    QString cut = head + ellipsis + tail;
    // Widths of parts need not add up exactly (kerning): shorten the start until it fits.
    while (metrics.width(cut) > maxWidth && !head.isEmpty()) {
        head.chop(1);
        cut = head + ellipsis + tail;
    }
    return metrics.width(cut) <= maxWidth ? cut : QString();
}

void keepCutsApart(std::vector<LabelCut>& labels, const TextMetrics& metrics) {
    QHash<QString, std::vector<std::size_t>> readAlike;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].text.isEmpty()) {
            readAlike[labels[i].text].push_back(i);
        }
    }
    for (const std::vector<std::size_t>& group : std::as_const(readAlike)) {
        if (group.size() < 2) {
            continue;
        }
        for (const std::size_t member : group) {
            LabelCut& label = labels[member];
            if (!(label.room > 0) || label.text == label.whole) {
                continue;
            }
            // The end must reach back past what it shares with every other label in the group.
            qsizetype tail = 0;
            for (const std::size_t other : group) {
                if (labels[other].whole != label.whole) {
                    tail = std::max(tail, commonSuffix(label.whole, labels[other].whole) + 1);
                }
            }
            if (tail == 0) {
                continue;  // the same label more than once reads alike rightly
            }
            QString middle = cutMiddle(label.whole, tail, label.room, metrics);
            if (!middle.isEmpty()) {
                label.text = std::move(middle);
            }
        }
    }
}

}  // namespace ChartLib
