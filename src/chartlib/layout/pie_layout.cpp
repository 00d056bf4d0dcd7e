#include "chartlib/layout/pie_layout.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chartlib/format/number_format.h"
#include "chartlib/layout/display_text.h"
#include "chartlib/layout/pie_labels.h"
#include "chartlib/layout/pie_slices.h"
#include "chartlib/layout/pie_values.h"
#include "chartlib/layout/spacing.h"
#include "chartlib/layout/text_fit.h"
#include "chartlib/model/chart_model.h"

namespace ChartLib {

namespace {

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

// The pie's parts from top to bottom: the caption, the circle with its label columns, and the
// note's line when labels are left out.
struct PieFrame {
    TextBox caption;
    QRectF region;  // of the circle and the label columns
    double minRadius = 0;
};

PieFrame framePie(const ChartModel& model, const QRectF& free, const QRectF& client,
                  const TextMetrics& metrics) {
    const double line = metrics.lineHeight();
    PieFrame frame;
    frame.region = free;
    if (model.rowCount() > 0 && free.height() >= line) {
        const QString caption =
            fitText(displayText(model.rowLabel(0), kMaxLabelUnits), free.width(), metrics);
        const double width = metrics.width(caption);
        frame.caption = {QRectF(free.center().x() - width / 2, free.top(), width, line), caption,
                         Qt::AlignHCenter | Qt::AlignTop, TextRole::PieLabel};
        frame.region.setTop(free.top() + line + kGap);
    }
    frame.minRadius = std::ceil(kMinRadiusShare * std::min(client.width(), client.height()));
    return frame;
}

// Half the room across and down that `region` gives a circle beside `across` of columns.
double radiusIn(const QRectF& region, double across) {
    const double centreY = std::floor(region.center().y());
    const double down = std::min(centreY - region.top(), region.bottom() - centreY);
    return std::max(
        std::floor(std::min((region.width() - kSlack - across) / 2, down) - kLeaderStub), 0.0);
}

ChosenLabels chooseIn(const QRectF& region, double minRadius, const PieValues& values,
                      ShareFormats& formats, const ChartModel& model, const TextMetrics& metrics) {
    const double line = metrics.lineHeight();
    const int lines = line > 0 ? static_cast<int>(std::floor(region.height() / line)) : 0;
    const double radius = std::min(minRadius, radiusIn(region, 0));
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
    return count == 1 ? QStringLiteral("1 share label not shown")
                      : QStringLiteral("%1 share labels not shown").arg(countText(count));
}

}  // namespace

PieGeometry layoutPie(const ChartModel& model, const PieValues& values, const QRectF& free,
                      const QRectF& client, const TextMetrics& metrics) {
    PieFrame frame = framePie(model, free, client, metrics);
    PieGeometry pie;
    pie.caption = frame.caption;
    ChosenLabels chosen;
    const int labelled = values.total() > 0 ? values.labelled().count() : 0;
    if (labelled > 0) {
        ShareFormats formats(model);
        chosen = chooseIn(frame.region, frame.minRadius, values, formats, model, metrics);
        if (chosen.count() < labelled) {
            const double line = metrics.lineHeight();
            frame.region.setBottom(std::max(frame.region.top(), free.bottom() - line - kGap));
            chosen = chooseIn(frame.region, frame.minRadius, values, formats, model, metrics);
            pie.labelsLeftOut = labelled - chosen.count();
            const QString note = fitText(notShownText(pie.labelsLeftOut), free.width(), metrics);
            const double width = metrics.width(note);
            const QRectF noteBox(free.right() - width, free.bottom() - line, width, line);
            // Where the note has no room of its own, the count stays in the geometry alone.
            if (free.height() >= line && !noteBox.intersects(pie.caption.box)) {
                pie.more = {noteBox, note, Qt::AlignRight | Qt::AlignVCenter, TextRole::Note};
            }
        }
    }
    const QRectF& region = frame.region;
    const double across = chosen.width(0) - 2 * kLeaderStub;
    pie.radius = radiusIn(region, across);
    const double left = region.left() + (region.width() - chosen.width(pie.radius)) / 2;
    pie.center = QPointF(std::floor(left + chosen.left.reach() + kLeaderStub + pie.radius),
                         std::floor(region.center().y()));
    if (!(values.total() > 0)) {
        return pie;
    }
    pie.slices = filledSlices(model, values, pie.radius);
    pie.smoothEdges = pie.slices.size() <= kMaxSmoothSlices;
    pie.labels =
        placeShareLabels(std::move(chosen), pie.center, pie.radius, region, metrics.lineHeight());
    return pie;
}

}  // namespace ChartLib
