#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

class QKeyEvent;
class QNativeGestureEvent;
class QWheelEvent;

#include <cstdint>
#include <optional>

#include "chartlib/chart_tooltip.h"
#include "chartlib/interaction/chart_summary.h"
#include "chartlib/interaction/chart_target.h"
#include "chartlib/interaction/focus_overlay.h"
#include "chartlib/interaction/pie_ranks.h"
#include "chartlib/layout/chart_geometry.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/model/object_model.h"
#include "chartlib/values/chart_values.h"
#include "chartlib/values/view_range.h"

namespace ChartLib {

// The chart control: a widget that draws its ChartModel as a two-dimensional bar or pie chart
// and fills whatever rectangle it is moved to. It draws from the model on every paint, so
// everything set before it is first shown is in the first frame.
// It answers the user's pointer (a tooltip with exact values, an outline of the series whose
// legend entry is under it) and keys (arrows, Home and End step a focus through the categories
// or slices, outlined with the readout beside it; Escape clears it; Ctrl+Shift+C copies the
// readout), and is an accessible chart. A bar chart zooms and pans through its categories by
// wheel, pinch, drag and keys (+, -, Shift+arrows; 0 or a double-click shows them all again),
// and a focus moved out of view takes the view with it. Nothing of that is drawn until the
// user acts.
class Chart : public QWidget {
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    // The whole data, moved in: the caller's table is not referred to afterwards.
    void setChartData(DataArray&& table);
    // The same, with the pass over the values made while the table was filled (see
    // ChartValueScan; one that does not hold every value of `table` is made again).
    void setChartData(DataArray&& table, ChartValueScan&& valueScan);
    bool showLegend() const { return model_.showLegend(); }
    void setShowLegend(bool show);
    ChartType chartType() const { return model_.chartType(); }
    void setChartType(ChartType type);

    PlotRef Plot();
    DataGridRef DataGrid();

    // Places the control in its parent, in twips (1/1440 inch, 15 per logical pixel).
    void Move(float left, std::int16_t top, float width, float height);

    const ChartModel& model() const { return model_; }
    // The one pass over the values that frames, hit tests and readouts read, made for the chart
    // type when first asked for after the data or the type changed. Throws std::bad_alloc when
    // it cannot be had: a caller may ask for it to meet that before the first frame.
    const ChartValues& chartValues() const { return valuesToDraw(); }

    // The categories a bar chart shows; none (the first frame) shows every category. New data
    // shows every category again. Held to the categories when laid out; a pie ignores it.
    // Set here, the view draws as the user's zoom would, without saying where it stands.
    const std::optional<ViewRange>& view() const { return view_; }
    void setView(const std::optional<ViewRange>& view);

    // The frame at the current size: what the widget and every export draw, and what
    // descriptions and hit tests read. Laid out again only after the size or a setting changed.
    const ChartGeometry& chartGeometry() const;
    // The face every text of the chart is measured and drawn in.
    const QFont& font() const { return font_; }

    // Draws the chart at its current size, from (0, 0) in logical pixels: what the widget
    // shows, for exports.
    void drawTo(QPainter& painter) const;
    // The chart as drawn at its current size, at `devicePixelRatio` device pixels per
    // logical pixel (for copying to the clipboard).
    QImage toImage(qreal devicePixelRatio) const;

    // What lies under `point` (logical pixels in the widget) and what a tooltip tells of it
    // ("" for nothing).
    ChartTarget targetAt(QPointF point) const;
    QString readoutOf(const ChartTarget& target) const;

    // The category or slice the keyboard focused, once the user pressed a key; None before.
    ChartTarget focusTarget() const;
    bool hasVisibleFocus() const { return focusIndex_ >= 0; }
    QString focusReadout() const { return readoutOf(focusTarget()); }
    QRectF focusArea() const { return focusTarget().area; }
    // What is drawn over the frame for the pointer and keys; empty until the user acts. While
    // the pointer's tooltip shows, it stands in for the focus readout.
    OverlayGeometry overlay() const;
    // The tooltip's text while it shows, else empty; and where it stands, in screen coordinates.
    QString shownToolTip() const { return toolTip_.text(); }
    QRect toolTipGeometry() const { return toolTip_.geometry(); }

    // For the accessible interface (see chart_accessible.h).
    QString accessibleChartName() const;
    QString accessibleChartDescription() const;
    unsigned accessibleFocusItemId() const { return focusItemId_; }
    void setAccessibleFocusItemId(unsigned id) { focusItemId_ = id; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A drag across the plot, from where the left button went down.
    struct Drag {
        double pressX = 0;
        ViewRange atPress;
        double plotWidth = 0;
    };

    // A bar chart with categories: what zooms and pans.
    bool zooms() const;
    // The categories in view.
    ViewRange shownRange() const;
    // Shows `view` as the user moved it, saying where it stands while it leaves categories out.
    void navigateTo(ViewRange view);
    // Zooms by `notches` about the category under `x`, keeping it under the pointer.
    void zoomAtPointer(double x, int notches);
    // +, -, 0 and Shift+Left/Right; false for other keys.
    bool moveViewByKey(const QKeyEvent& event);
    // Zooms or pans by the wheel over the plot.
    bool wheelView(const QWheelEvent& event);
    // Zooms by a pinch over the plot; false for other gestures or where nothing zooms.
    bool pinch(const QNativeGestureEvent& gesture);
    // The categories of a bar chart or the slices of a pie the keys step through.
    std::int64_t focusCount() const;
    void setFocusIndex(std::int64_t index);
    void setLegendHover(int series);
    // Shows the readout of what lies under `position` in the tooltip, beside it; hides the
    // tooltip where nothing does.
    void showToolTipAt(QPoint position);
    void hideToolTip();
    // Scrolls a legend that cannot list every entry by `entries` (negative: back); false, and
    // nothing done, for a legend that lists them all.
    bool scrollLegend(int entries);

    // What frames are drawn from: the one pass over the values, so that frames then cost what
    // their pixels cost. The series settings it keeps (which slices ask for a share label) are
    // read again after any change to the model.
    const ChartValues& valuesToDraw() const;

    ChartModel model_;
    QFont font_;
    mutable ChartValues values_;
    mutable ChartValueScan valueScan_;  // what the data came with, until the values pass takes it
    mutable std::optional<ChartType> valuesType_;  // none: not made for the data yet
    mutable std::uint64_t valuesRevision_ = 0;
    mutable ChartGeometry geometry_;
    mutable QSize geometrySize_;
    mutable std::optional<std::uint64_t> geometryRevision_;
    std::optional<ViewRange> view_;
    bool viewPositionShown_ = false;  // the user zoomed: the overlay says where the view stands
    std::optional<Drag> drag_;
    int zoomEighths_ = 0;  // wheel turns short of a notch, kept for the next turn
    int panEighths_ = 0;
    double pinchPending_ = 0;
    mutable std::optional<ViewRange> geometryView_;
    mutable int geometryLegendFirst_ = 0;
    mutable PieRanks ranks_;
    mutable ChartSummary summary_;
    std::int64_t focusIndex_ = -1;  // -1: no focus shown
    int legendHover_ = -1;          // series whose legend entry the pointer rests on
    int legendFirst_ = 0;           // first legend entry listed: 0 until the user scrolls
    ChartTarget toolTipTarget_;
    ChartToolTip toolTip_;
    unsigned focusItemId_ = 0;
};

}  // namespace ChartLib
