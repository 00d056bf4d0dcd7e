/*
 * Chooses the share labels that fit beside a pie, then places them. chooseShareLabels fills two
 * columns, largest slice first, within limits on lines and width. placeShareLabels stacks each
 * column with relaxedTops and gets its leaders from routeLeaders. Labels come out right column
 * first, then left.
 */
#include "chartlib/layout/pie_labels.h"

#include <QPolygonF>

#include <algorithm>
#include <optional>

#include "chartlib/layout/pie_slices.h"
#include "chartlib/layout/pie_values.h"

namespace ChartLib {

namespace {

bool onRight(double midDegrees) {
    return midDegrees < 180;
}

void placeColumn(const LabelColumn& column, const QPointF& center, double radius,
                 const QRectF& region, double lineHeight, std::vector<PieLabel>& placed) {
    std::vector<double> desired;
    desired.reserve(column.labels.size());
    for (const ShareLabel& label : column.labels) {
        // Each label wants its middle level with its stub's end, so its desired top is that y less
        // half a line.
        desired.push_back(pointOnCircle(center, radius + kLeaderStub, label.midDegrees).y() -
                          lineHeight / 2);
    }
    const std::vector<double> tops =
        relaxedTops(desired, lineHeight, region.top(), region.bottom());
    // Marks where this column's labels begin in `placed`, so the leaders routed afterwards attach
    // to them.
    const std::size_t firstPlaced = placed.size();
    std::vector<LeaderEnds> ends;
    ends.reserve(column.labels.size());
    for (std::size_t i = 0; i < column.labels.size(); ++i) {
        const ShareLabel& label = column.labels[i];
        const bool right = onRight(label.midDegrees);
        const double side = right ? 1 : -1;
        const QPointF end(center.x() + side * (radius + kLeaderStub + kLeaderGutter),
                          tops[i] + lineHeight / 2);
        const double textEdge = end.x() + side * kLeaderToText;
        // On the right the box starts at the text edge, and on the left it ends there, so both
        // columns' text faces the circle.
        const QRectF box(right ? textEdge : textEdge - label.width, tops[i], label.width,
                         lineHeight);
        PieLabel made;
        made.text = {box, label.text, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                     TextRole::Share, label.series};
        made.series = label.series;
        placed.push_back(std::move(made));
        ends.push_back({label.midDegrees, end});
    }
    // Gives one polyline per end, in order, so leader i belongs to the i-th label pushed above.
    std::vector<QPolygonF> leaders = routeLeaders(ends, center, radius);
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        placed[firstPlaced + i].leader = std::move(leaders[i]);
    }
}

}  // namespace

ChosenLabels chooseShareLabels(const PieValues& values, int lines, double width, double radius,
                               FunctionRef<QString(int)> text, const TextMetrics& metrics) {
    ChosenLabels chosen;
    // Once a label finds no room, only labels of slices as large may still be taken.
    std::optional<double> leftOutValue;
    for (const PieValues::Ranked& ranked : values.largestLabelled()) {
        // A negative `lines` counts as 0, so the loop ends at once.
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
        ShareLabel label{ranked.series, mid, text(ranked.series), 0};
        label.width = metrics.width(label.text);
        const double widest = column.textWidth;
        column.textWidth = std::max(widest, label.width);
        column.labels.push_back(std::move(label));
        // The label is tried in place. If the columns and the circle exceed `width`, it is removed
        // and the old widest text restored, since textWidth is only ever raised.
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

std::vector<PieLabel> placeShareLabels(ChosenLabels chosen, const QPointF& center, double radius,
                                       const QRectF& region, double lineHeight) {
    std::vector<PieLabel> placed;
    placed.reserve(static_cast<std::size_t>(chosen.count()));
    placeColumn(chosen.right, center, radius, region, lineHeight, placed);
    placeColumn(chosen.left, center, radius, region, lineHeight, placed);
    return placed;
}

std::vector<double> relaxedTops(const std::vector<double>& desired, double height, double top,
                                double bottom) {
    // With u_i = t_i - i * height the boxes stay apart exactly when u never goes down: the
    // nearest such u is found by pooling neighbours that are out of order into their mean.
    struct Pool {
        double sum = 0;
        std::size_t size = 0;
        double mean() const { return sum / static_cast<double>(size); }
    };
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < desired.size(); ++i) {
        // While the previous pool's mean exceeds the newest one's, the two merge. Desired 10 and
        // 12 with height 10 give u values 10 and 2. These pool into a mean of 6, giving tops 6 and
        // 16.
        pools.push_back({desired[i] - static_cast<double>(i) * height, 1});
        while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.back().mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].size += pools.back().size;
            pools.pop_back();
        }
    }
    // This is the lowest u that still ends all boxes by `bottom`. Pooled means never go down, so
    // clamping each one keeps the order.
    const double lastTop = bottom - static_cast<double>(desired.size()) * height;
    std::vector<double> tops;
    tops.reserve(desired.size());
    for (const Pool& pool : pools) {
        const double u = std::max(std::min(pool.mean(), lastTop), top);
        for (std::size_t k = 0; k < pool.size; ++k) {
            // tops.size() is the box's overall index i, which restores t_i = u + i * height.
            tops.push_back(u + static_cast<double>(tops.size()) * height);
        }
    }
    // The pooled means may leave neighbours a rounding error closer than a line: hold them a
    // line apart exactly.
    for (std::size_t i = 1; i < tops.size(); ++i) {
        tops[i] = std::max(tops[i], tops[i - 1] + height);
    }
    return tops;
}

}  // namespace ChartLib
