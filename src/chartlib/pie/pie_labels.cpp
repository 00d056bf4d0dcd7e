#include "chartlib/pie/pie_labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chartlib/layout/spacing.h"
#include "chartlib/pie/pie_slices.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib {

namespace {

bool onRight(double midDegrees) {
    return midDegrees < 180;
}

// The point of the label ring at height `y` on the side `side` (1 right, -1 left); at the
// ring's top or bottom, or beyond, the point above or below the centre.
QPointF ringPointAt(const QPointF& center, double ringRadius, double y, double side) {
    const double dy = y - center.y();
    const double across = std::sqrt(std::max(ringRadius * ringRadius - dy * dy, 0.0));
    return {center.x() + side * across, y};
}

// How far below its text's top a label's leader ends: at the text's bottom for a slice at 12
// o'clock, its middle at 3 or 9, its top at 6, so that the text stands outward of the leader's
// end and the leaders of its neighbours pass beside it, not under it.
double endBelowTop(const ShareLabel& label, double lineHeight) {
    return lineHeight / 2 * (1 - label.direction.y());
}

// The text of `label` beside its leader's `end`, outward of it.
QRectF textBoxAt(const QPointF& end, const ShareLabel& label, double lineHeight) {
    const bool right = onRight(label.midDegrees);
    const double textEdge = end.x() + (right ? kLeaderToText : -kLeaderToText);
    return QRectF(right ? textEdge : textEdge - label.width,
                  end.y() - endBelowTop(label, lineHeight), label.width, lineHeight);
}

void placeColumn(const LabelColumn& column, int shown, const QPointF& center, double radius,
                 double top, double bottom, double lineHeight, std::vector<PieLabel>& placed) {
    const double ring = radius + kLabelRing;
    std::vector<const ShareLabel*> labels;
    std::vector<double> desired;
    std::vector<double> apart;
    QRectF previous;
    for (const ShareLabel& label : column.labels) {
        if (label.rank < shown) {
            const QPointF ideal = center + ring * label.direction;
            const QRectF box = textBoxAt(ideal, label, lineHeight);
            if (!labels.empty()) {
                // Labels side by side near 12 or 6 o'clock need not stand one under the other.
                const bool sideBySide =
                    box.left() >= previous.right() + kGap || box.right() + kGap <= previous.left();
                apart.push_back(sideBySide ? 0 : lineHeight);
            }
            labels.push_back(&label);
            desired.push_back(box.top());
            previous = box;
        }
    }
    const std::vector<double> tops = relaxedTops(desired, apart, lineHeight, top, bottom);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ShareLabel& label = *labels[i];
        const bool right = onRight(label.midDegrees);
        const double side = right ? 1 : -1;
        // Pushed up or down the ring past its stub's end, a label stays out level with that
        // end, where its leader comes up or down to it and not across its text.
        const QPointF ringPoint =
            ringPointAt(center, ring, tops[i] + endBelowTop(label, lineHeight), side);
        const QPointF stub = center + (radius + kLeaderStub) * label.direction;
        const double out =
            std::max(side * (ringPoint.x() - center.x()), side * (stub.x() - center.x()));
        const QPointF end(center.x() + side * out, ringPoint.y());
        const QRectF box = textBoxAt(end, label, lineHeight);
        PieLabel made;
        made.text = {box, label.text, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                     TextRole::Share, label.series};
        made.series = label.series;
        made.leader = QPolygonF({center + radius * label.direction, stub, end});
        placed.push_back(std::move(made));
    }
}

}  // namespace

ChosenLabels chooseShareLabels(const PieValues& values, int lines, double width, double radius,
                               FunctionRef<QString(int)> text, const TextMetrics& metrics) {
    ChosenLabels chosen;
    // Once a label finds no room, only labels of slices as large may still be taken.
    std::optional<double> leftOutValue;
    LargestFirst largest = values.largestLabelled();
    while (const std::optional<PieValues::Ranked> next = largest.next()) {
        const PieValues::Ranked& ranked = *next;
        const bool full = std::min(chosen.left.labels.size(), chosen.right.labels.size()) >=
                          static_cast<std::size_t>(std::max(lines, 0));
        if (full || (leftOutValue && ranked.value < *leftOutValue)) {
            break;
        }
        const double mid = values.midDegrees(ranked.series);
        LabelColumn& column = onRight(mid) ? chosen.right : chosen.left;
        if (static_cast<int>(column.labels.size()) >= lines) {
            leftOutValue = ranked.value;
            continue;
        }
        ShareLabel label{ranked.series,       mid, pointOnCircle(QPointF(0, 0), 1, mid),
                         text(ranked.series), 0,   chosen.count()};
        label.width = metrics.width(label.text);
        const double widest = column.textWidth;
        column.textWidth = std::max(widest, label.width);
        column.labels.push_back(std::move(label));
        if (chosen.width(radius) > width) {
            column.labels.pop_back();
            column.textWidth = widest;
            leftOutValue = ranked.value;
        }
    }
    // Top to bottom: clockwise down the right side, counter-clockwise down the left.
    std::ranges::sort(chosen.right.labels, std::less{}, &ShareLabel::series);
    std::ranges::sort(chosen.left.labels, std::greater{}, &ShareLabel::series);
    return chosen;
}

std::vector<PieLabel> placeShareLabels(const ChosenLabels& chosen, int shown, const QPointF& center,
                                       double radius, double top, double bottom,
                                       double lineHeight) {
    std::vector<PieLabel> placed;
    placed.reserve(static_cast<std::size_t>(std::clamp(shown, 0, chosen.count())));
    placeColumn(chosen.right, shown, center, radius, top, bottom, lineHeight, placed);
    placeColumn(chosen.left, shown, center, radius, top, bottom, lineHeight, placed);
    return placed;
}

std::vector<double> relaxedTops(const std::vector<double>& desired,
                                const std::vector<double>& apart, double height, double top,
                                double bottom) {
    // With u_i = t_i - (apart_0 + ... + apart_(i-1)) the boxes keep their distances exactly
    // when u never goes down: the nearest such u is found by pooling neighbours that are out
    // of order into their mean.
    struct Pool {
        double sum = 0;
        std::size_t size = 0;
        double mean() const { return sum / static_cast<double>(size); }
    };
    std::vector<double> before(desired.size(), 0);  // the distances above each box
    for (std::size_t i = 1; i < desired.size(); ++i) {
        before[i] = before[i - 1] + apart[i - 1];
    }
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < desired.size(); ++i) {
        pools.push_back({desired[i] - before[i], 1});
        while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.back().mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].size += pools.back().size;
            pools.pop_back();
        }
    }
    const double lastTop = desired.empty() ? bottom : bottom - height - before.back();
    std::vector<double> tops;
    tops.reserve(desired.size());
    for (const Pool& pool : pools) {
        const double u = std::max(std::min(pool.mean(), lastTop), top);
        for (std::size_t k = 0; k < pool.size; ++k) {
            tops.push_back(u + before[tops.size()]);
        }
    }
    // The pooled means may leave neighbours a rounding error closer than asked: hold them
    // apart exactly.
    for (std::size_t i = 1; i < tops.size(); ++i) {
        tops[i] = std::max(tops[i], tops[i - 1] + apart[i - 1]);
    }
    return tops;
}

}  // namespace ChartLib
