#include "chartlib/pie/pie_layout.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chartlib/format/number_format.h"
#include "chartlib/layout/spacing.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/pie/pie_label_fit.h"
#include "chartlib/pie/pie_labels.h"
#include "chartlib/pie/pie_slices.h"
#include "chartlib/text/display_text.h"
#include "chartlib/text/text_fit.h"
#include "chartlib/values/pie_values.h"

namespace ChartLib {

namespace {

// The pie's own words, in the user's language where Qt has them.
struct PieLayout {
    Q_DECLARE_TR_FUNCTIONS(PieLayout)
};

// Past this many slices edges are drawn hard: antialiasing a thousand slivers costs about ten
// times as much and lets the backdrop seep through the seams between them.
constexpr std::size_t kMaxSmoothSlices = 64;
// The circle keeps at least this share of the client's smaller side as its radius.
constexpr double kMinRadiusShare = 0.25;
// Room left across, so that whole-pixel rounding of the centre keeps everything inside.
constexpr double kSlack = 2;

// Each series' percent format parsed once per frame, and only for labels made.
class ShareFormats {
public:
    explicit ShareFormats(const ChartModel& model) : model_(model) {}
    QString text(int series, double share) {
        const QString& format = model_.percentFormat(series);
        auto it = parsed_.find(format);
        if (it == parsed_.end()) {
            it = parsed_.insert(format, parseNumberFormat(format));
        }
        return displayText(formatNumber(share, *it), kMaxLabelUnits);
    }

private:
    const ChartModel& model_;
    QHash<QString, NumberFormat> parsed_;
};

// The pie's parts from top to bottom: the caption, the circle with its labels, and the note's
// line when labels are left out.
struct PieFrame {
    bool captionLine = false;
    QString caption;
    QRectF region;  // of the circle and its labels
    double minRadius = 0;
};

PieFrame framePie(const ChartModel& model, const QRectF& free, const QRectF& client,
                  const TextMetrics& metrics) {
    const double line = metrics.lineHeight();
    PieFrame frame;
    frame.region = free;
    if (model.rowCount() > 0 && free.height() >= line) {
        frame.captionLine = true;
        frame.caption = displayText(model.rowLabel(0), kMaxLabelUnits);
        frame.region.setTop(free.top() + line + kGap);
    }
    frame.minRadius = std::ceil(kMinRadiusShare * std::min(client.width(), client.height()));
    return frame;
}

// The region less the note's line at the bottom of `free`.
QRectF withNoteLine(QRectF region, const QRectF& free, double line) {
    region.setBottom(std::max(region.top(), free.bottom() - line - kGap));
    return region;
}

ChosenLabels chooseIn(const QRectF& region, double minRadius, const PieValues& values,
                      ShareFormats& formats, const ChartModel& model, const TextMetrics& metrics) {
    const double line = metrics.lineHeight();
    const int lines = line > 0 ? static_cast<int>(std::floor(region.height() / line)) : 0;
    const double largest = std::floor(std::min(region.width() - kSlack, region.height()) / 2);
    const double radius = std::max(std::min(minRadius, largest), 0.0);
    return chooseShareLabels(
        values, lines, region.width() - kSlack, radius,
        [&](int series) {
            const double value = *model.value(0, series) * values.scale();
            return formats.text(series, value / values.total());
        },
        metrics);
}

std::vector<FilledSlice> filledSlices(const ChartModel& model, const PieValues& values,
                                      double radius) {
    // A slice narrower than a pixel along the rim merges with its neighbours.
    const double minSpan = radius >= 1 ? 180.0 / (std::numbers::pi * radius) : 360;
    std::vector<FilledSlice> filled;
    for (const PieSlice& slice : mergeSlivers(values, minSpan)) {
        filled.push_back({slice.startDegrees, slice.spanDegrees, seriesFill(model, slice.series)});
    }
    return filled;
}

QString notShownText(int count) {
    return count == 1 ? PieLayout::tr("1 share label not shown")
                      : PieLayout::tr("%1 share labels not shown").arg(countText(count));
}

// The circle and the labels that fit with it in `frame`'s region, the note's line taken from
// the region when not every label shows.
FittedLabels fitLabels(PieFrame& frame, const QRectF& free, const ChartModel& model,
                       const PieValues& values, const TextMetrics& metrics) {
    const double line = metrics.lineHeight();
    const int labelled = values.total() > 0 ? values.labelled().count() : 0;
    if (labelled == 0) {
        return fitShareLabels(ChosenLabels{}, frame.region, frame.minRadius, line);
    }
    ShareFormats formats(model);
    ChosenLabels chosen = chooseIn(frame.region, frame.minRadius, values, formats, model, metrics);
    bool noteLine = chosen.count() < labelled;
    if (noteLine) {
        frame.region = withNoteLine(frame.region, free, line);
        chosen = chooseIn(frame.region, frame.minRadius, values, formats, model, metrics);
    }
    FittedLabels fitted = fitShareLabels(chosen, frame.region, frame.minRadius, line);
    if (!noteLine && fitted.shown < labelled) {
        frame.region = withNoteLine(frame.region, free, line);
        chosen = chooseIn(frame.region, frame.minRadius, values, formats, model, metrics);
        fitted = fitShareLabels(chosen, frame.region, frame.minRadius, line);
    }
    return fitted;
}

// `left` moved as little as keeps `width` from it within `free` (to its left edge where it is
// too narrow).
double heldWithin(double left, double width, const QRectF& free) {
    return std::max(std::min(left, free.right() - width), free.left());
}

// A line of text centred on `x` (moved to stay within `free` where it can) at `top`.
TextBox centredText(const QString& text, double x, double top, const QRectF& free, TextRole role,
                    const TextMetrics& metrics) {
    const QString fitted = fitText(text, free.width(), metrics);
    const double width = metrics.width(fitted);
    const double left = heldWithin(x - width / 2, width, free);
    return {QRectF(left, top, width, metrics.lineHeight()), fitted,
            Qt::AlignHCenter | Qt::AlignVCenter, role};
}

// Says that labels were left out, at the bottom right of the circle with its labels.
void addNotShownNote(PieGeometry& pie, double right, const QRectF& free,
                     const TextMetrics& metrics) {
    const double line = metrics.lineHeight();
    const QString note = fitText(notShownText(pie.labelsLeftOut), free.width(), metrics);
    const double width = metrics.width(note);
    const double left = heldWithin(right - width, width, free);
    const QRectF noteBox(left, free.bottom() - line, width, line);
    // Where the note has no room of its own, the count stays in the geometry alone.
    if (free.height() >= line && !noteBox.intersects(pie.caption.box)) {
        pie.more = {noteBox, note, Qt::AlignRight | Qt::AlignVCenter, TextRole::Note};
    }
}

QString nothingToDrawText() {
    return PieLayout::tr("Nothing to draw: no slice has a positive value");
}

// Says that there is nothing to draw: in the empty circle, or under it where the circle is too
// small to hold the words.
void addNothingToDraw(PieGeometry& pie, const QRectF& free, const TextMetrics& metrics) {
    const QString text = nothingToDrawText();
    const double line = metrics.lineHeight();
    if (metrics.width(text) <= 2 * (pie.radius - kGap) && pie.radius * 2 >= 3 * line) {
        const QRectF inside(pie.center.x() - pie.radius + kGap, pie.center.y() - line / 2,
                            2 * (pie.radius - kGap), line);
        pie.nothingToDraw =
            centredText(text, pie.center.x(), inside.top(), inside, TextRole::Note, metrics);
    } else if (free.height() >= line) {
        TextBox below =
            centredText(text, pie.center.x(), free.bottom() - line, free, TextRole::Note, metrics);
        // Where the words have no line of their own, they are left out.
        if (!below.box.intersects(pie.caption.box)) {
            pie.nothingToDraw = std::move(below);
        }
    }
}

// Whether the words that there is nothing to draw fit in the largest circle of `region`.
bool nothingToDrawFitsInside(const QRectF& region, const TextMetrics& metrics) {
    const double radius = std::floor(std::min(region.width() - kSlack, region.height()) / 2);
    return metrics.width(nothingToDrawText()) <= 2 * (radius - kGap);
}

QRectF blockOf(const PieGeometry& pie) {
    QRectF block(pie.center.x() - pie.radius, pie.center.y() - pie.radius, 2 * pie.radius,
                 2 * pie.radius);
    for (const PieLabel& label : pie.labels) {
        block = block.united(label.text.box);
    }
    for (const TextBox* text : {&pie.caption, &pie.more, &pie.nothingToDraw}) {
        if (!text->text.isEmpty()) {
            block = block.united(text->box);
        }
    }
    return block;
}

}  // namespace

PieGeometry layoutPie(const ChartModel& model, const PieValues& values, const QRectF& free,
                      const QRectF& client, const TextMetrics& metrics) {
    PieFrame frame = framePie(model, free, client, metrics);
    const bool empty = !(values.total() > 0);
    if (empty && !nothingToDrawFitsInside(frame.region, metrics)) {
        frame.region = withNoteLine(frame.region, free, metrics.lineHeight());
    }
    FittedLabels fitted = fitLabels(frame, free, model, values, metrics);
    const QRectF& region = frame.region;
    PieGeometry pie;
    pie.radius = fitted.radius;
    const double across = fitted.right - fitted.left;
    const double centreX = std::floor(region.left() + (region.width() - across) / 2 - fitted.left);
    pie.center = QPointF(centreX, std::floor(region.center().y()));
    if (frame.captionLine) {
        pie.caption =
            centredText(frame.caption, centreX, free.top(), free, TextRole::PieLabel, metrics);
        pie.caption.align = Qt::AlignHCenter | Qt::AlignTop;
    }
    if (empty) {
        addNothingToDraw(pie, free, metrics);
        pie.block = blockOf(pie);
        return pie;
    }
    pie.labels = std::move(fitted.labels);
    for (PieLabel& label : pie.labels) {
        label.text.box.translate(centreX, 0);
        label.leader.translate(centreX, 0);
    }
    pie.labelsLeftOut = values.labelled().count() - fitted.shown;
    if (pie.labelsLeftOut > 0) {
        addNotShownNote(pie, centreX + fitted.right, free, metrics);
    }
    pie.slices = filledSlices(model, values, pie.radius);
    pie.smoothEdges = pie.slices.size() <= kMaxSmoothSlices;
    pie.block = blockOf(pie);
    return pie;
}

}  // namespace ChartLib
