#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "chartlib/interaction/chart_target.h"
#include "chartlib/interaction/focus_overlay.h"
#include "chartlib/layout/chart_geometry.h"
#include "chartlib/model/chart_model.h"
#include "chartlib/model/object_model.h"
#include "chartlib/text/font_text_metrics.h"
#include "chartlib/values/chart_values.h"
#include "chartlib/values/view_range.h"
#include "chartlib/widget/accessible_chart.h"
#include "chartlib/widget/chart_accessible.h"
#include "chartlib/widget/chart_tooltip.h"
#include "chartlib/widget/frame_cache.h"
#include "chartlib/widget/interaction_state.h"

namespace ChartLib {

// The chart control: a widget that draws its ChartModel as a two-dimensional bar or pie chart
// and fills whatever rectangle it is moved to. It draws from the model on every paint, so
// everything set before it is first shown is in the first frame, and repaints after every
// change of the model, through handles kept from Plot() and DataGrid() too.
// It answers the user's pointer (a tooltip with exact values, an outline of the series whose
// legend entry is under it) and keys (arrows, Home and End step a focus through the categories
// or slices, outlined with the readout beside it; Escape clears it; Ctrl+Shift+C copies the
// readout), and is an accessible chart. A bar chart zooms and pans through its categories by
// wheel, pinch, drag and keys (+, -, Shift+arrows; 0 or a double-click shows them all again),
// and a focus moved out of view takes the view with it. Nothing of that is drawn until the
// user acts.
class Chart : public QWidget, public AccessibleChart {
public:
    explicit Chart(QWidget* parent = nullptr);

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
    const ChartValues& chartValues() const { return frame_.values(model_); }

    // The categories a bar chart shows; none (the first frame) shows every category. New data
    // shows every category again. Held to the categories when laid out; a pie ignores it.
    // Set here, the view draws as the user's zoom would, without saying where it stands.
    const std::optional<ViewRange>& view() const { return interaction_.view(); }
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
    bool hasVisibleFocus() const { return interaction_.focusIndex() >= 0; }
    QString focusReadout() const { return readoutOf(focusTarget()); }
    QRectF focusArea() const { return focusTarget().area; }
    // What is drawn over the frame for the pointer and keys; empty until the user acts. While
    // the pointer's tooltip shows, it stands in for the focus readout.
    OverlayGeometry overlay() const;
    // The tooltip's text while it shows, else empty; and where it stands, in screen coordinates.
    QString shownToolTip() const { return toolTip_.text(); }
    QRect toolTipGeometry() const { return toolTip_.geometry(); }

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
    // What readers are told (see AccessibleChart).
    QWidget& accessibleWidget() override { return *this; }
    QString accessibleChartName() const override;
    QString accessibleChartDescription() const override;
    bool hasFocusItem() const override { return hasVisibleFocus(); }
    QString focusItemReadout() const override { return focusReadout(); }
    QRectF focusItemArea() const override { return focusArea(); }
    unsigned focusItemId() const override { return accessibleFocus_.itemId(); }

    // The frames the pointer and keys read, at the current size.
    ChartFrames frames() const;
    // Repaints, hides the tooltip and tells readers as `reaction` asks; true when the chart
    // used the event.
    bool apply(const Reaction& reaction);
    // Shows the readout of what lies under `position` in the tooltip, beside it; hides the
    // tooltip where nothing does.
    void showToolTipAt(QPoint position);
    void hideToolTip();

    ChartModel model_;
    QFont font_;
    FontTextMetrics metrics_;
    mutable FrameCache frame_;
    InteractionState interaction_;
    ChartToolTip toolTip_;
    ChartFocusAnnouncer accessibleFocus_;
};

}  // namespace ChartLib
