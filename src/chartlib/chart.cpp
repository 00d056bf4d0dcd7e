/*
 * Implements the chart widget's data, caching and drawing. valuesToDraw caches the one pass over
 * the values, keyed by chart type and model revision. chartGeometry caches the layout, keyed by
 * revision, size, first legend entry and view, and always reads the values first. drawTo paints
 * that geometry and then the overlay, which is built from the legend hover, the zoom position and
 * the keyboard focus. Setters reset the state they invalidate and schedule a repaint with
 * update().
 */
#include "chartlib/chart.h"

#include <QPainter>

#include <algorithm>
#include <utility>

#include "chartlib/chart_accessible.h"
#include "chartlib/interaction/hit_test.h"
#include "chartlib/interaction/readout.h"
#include "chartlib/interaction/view_moves.h"
#include "chartlib/layout/chart_layout.h"
#include "chartlib/paint/chart_painter.h"
#include "chartlib/paint/overlay_painter.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/text/font_text_metrics.h"
#include "chartlib/twips.h"

namespace ChartLib {

// font_ is declared before toolTip_, so it is already built when the tooltip is constructed from
// it.
Chart::Chart(QWidget* parent) : QWidget(parent), font_(chartFont()), toolTip_(font_) {
    // The chart paints every pixel of its rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // StrongFocus lets arrow keys reach keyPressEvent. Mouse tracking delivers moves with no
    // button held, for legend hover and a tooltip that follows the pointer.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    installChartAccessibility();
}

Chart::~Chart() {
    // With focus cleared, announceChartFocus only deletes the registered accessible child and
    // registers no new one.
    focusIndex_ = -1;
    announceChartFocus(*this);
}

void Chart::setChartData(DataArray&& table) {
    setChartData(std::move(table), ChartValueScan());
}

void Chart::setChartData(DataArray&& table, ChartValueScan&& valueScan) {
    model_.setChartData(std::move(table));
    valueScan_ = std::move(valueScan);
    // Resetting valuesType_ along with the values forces the next valuesToDraw to scan the new
    // table with the scan that came with it.
    values_ = {};
    valuesType_.reset();
    view_.reset();
    viewPositionShown_ = false;
    drag_.reset();
    focusIndex_ = -1;
    legendHover_ = -1;
    legendFirst_ = 0;
    update();
}

void Chart::setView(const std::optional<ViewRange>& view) {
    // Also acts when the view is unchanged but the user's zoom position is showing, so setting the
    // view always hides that position.
    if (view != view_ || viewPositionShown_) {
        view_ = view;
        viewPositionShown_ = false;
        update();
    }
}

void Chart::setShowLegend(bool show) {
    model_.setShowLegend(show);
    update();
}

void Chart::setChartType(ChartType type) {
    model_.setChartType(type);
    update();
}

// Handles write into the model, which counts every change; the next frame reads it.
PlotRef Chart::Plot() {
    // Schedules a frame before handing out the handle; the revision-keyed caches pick up whatever
    // is written through it.
    update();
    return PlotRef{model_};
}

DataGridRef Chart::DataGrid() {
    update();
    return DataGridRef{model_};
}

void Chart::Move(float left, std::int16_t top, float width, float height) {
    setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height));
}

const ChartValues& Chart::valuesToDraw() const {
    // Made when first needed, by when a caller has usually set the chart type and the series
    // settings: only that type's part is made, and the share labels are read once.
    if (valuesType_ != model_.chartType()) {
        valuesType_.reset();  // never describes other data, even when the pass below fails
        values_ = {};
        // std::exchange hands the scan over and leaves valueScan_ empty, so a scan given with the
        // data is used at most once.
        values_ = scanChartValues(model_, std::exchange(valueScan_, {}));
        valuesType_ = model_.chartType();
    } else if (valuesRevision_ != model_.revision()) {
        // Same type, newer revision: only the pie's label settings are read again, because new
        // data arrives through setChartData, which resets valuesType_.
        values_.pie.readLabelSettings(model_);
    }
    valuesRevision_ = model_.revision();
    return values_;
}

const ChartGeometry& Chart::chartGeometry() const {
    // Any change in revision, size, first legend entry or view lays the frame out again. Values
    // are fetched first, since layout reads them.
    if (geometryRevision_ != model_.revision() || geometrySize_ != size() ||
        geometryLegendFirst_ != legendFirst_ || geometryView_ != view_) {
        const ChartValues& values = valuesToDraw();
        geometry_ = layoutChart(model_, values, QRectF(QPointF(0, 0), QSizeF(size())),
                                FontTextMetrics(font_), legendFirst_, view_);
        geometrySize_ = size();
        geometryLegendFirst_ = legendFirst_;
        geometryRevision_ = model_.revision();
        geometryView_ = view_;
    }
    return geometry_;
}

void Chart::drawTo(QPainter& painter) const {
    paintChart(painter, chartGeometry(), font_);
    // The save and restore keep the font set for the overlay from leaking into the caller's
    // painter.
    painter.save();
    painter.setFont(font_);
    paintOverlay(painter, overlay());
    painter.restore();
}

QImage Chart::toImage(qreal devicePixelRatio) const {
    // The image is sized in device pixels and tagged with the ratio, so drawTo still paints in
    // logical pixels. A 400x300 chart at ratio 2 gives 800x600 pixels.
    QImage image(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    drawTo(painter);
    return image;
}

void Chart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawTo(painter);
}

ChartTarget Chart::targetAt(QPointF point) const {
    return hitTest(chartGeometry(), model_, valuesToDraw(), point);
}

QString Chart::readoutOf(const ChartTarget& target) const {
    return readoutText(target, model_, valuesToDraw(), ranks_);
}

std::int64_t Chart::focusCount() const {
    // A pie steps through slices, and only while it has rows. Bars step through categories, and
    // only while there are series.
    if (model_.chartType() == ChartType::Pie2d) {
        return model_.rowCount() > 0 ? valuesToDraw().pie.seriesCount() : 0;
    }
    return model_.seriesCount() > 0 ? model_.rowCount() : 0;
}

ChartTarget Chart::focusTarget() const {
    // An index at or past the current count, for example after the model shrank through a handle,
    // gives no target.
    if (focusIndex_ < 0 || focusIndex_ >= focusCount()) {
        return {};
    }
    if (model_.chartType() == ChartType::Pie2d) {
        return sliceTarget(chartGeometry(), valuesToDraw().pie, static_cast<int>(focusIndex_));
    }
    return categoryTarget(chartGeometry(), model_, focusIndex_);
}

OverlayGeometry Chart::overlay() const {
    OverlayGeometry overlay;
    if (legendHover_ >= 0) {
        addSeriesOutline(overlay, chartGeometry(), valuesToDraw().pie, legendHover_);
    }
    // The zoom position appears only after a user zoom, and only while the chart still zooms.
    if (viewPositionShown_ && zooms()) {
        addViewPosition(overlay, chartGeometry().bar, model_.rowCount(), FontTextMetrics(font_));
    }
    const ChartTarget focus = focusTarget();
    if (!focus.isNone()) {
        // One box at a time: the pointer's tooltip stands in for the readout while it shows.
        const QString readout = toolTip_.isVisible() ? QString() : readoutOf(focus);
        addFocusOverlay(overlay, chartGeometry(), valuesToDraw().pie, focus, readout,
                        FontTextMetrics(font_));
    }
    return overlay;
}

QString Chart::accessibleChartName() const {
    // A chart that is its own window takes no caption.
    return chartName(window() != this ? window()->windowTitle() : QString(), model_);
}

QString Chart::accessibleChartDescription() const {
    return summary_.description(model_, valuesToDraw());
}

void Chart::setFocusIndex(std::int64_t index) {
    const std::int64_t count = focusCount();
    // Clamps to the last item, and gives -1 when there is nothing to focus. Example: count 5 and
    // index 9 give 4; count 0 gives -1.
    const std::int64_t next = count > 0 && index >= 0 ? std::min(index, count - 1) : -1;
    if (next == focusIndex_) {
        return;
    }
    focusIndex_ = next;
    // A focus moved outside the zoomed view pans the view just far enough to show it.
    if (zooms() && next >= 0) {
        const ViewRange shown = shownRange();
        if (next < shown.first || next > shown.last) {
            navigateTo(rangeShowing(shown, model_.rowCount(), next));
        }
    }
    update();
    // Announced after the index changes, because announceChartFocus reads hasVisibleFocus.
    announceChartFocus(*this);
}

void Chart::setLegendHover(int series) {
    if (series != legendHover_) {
        legendHover_ = series;
        update();
    }
}

}  // namespace ChartLib
