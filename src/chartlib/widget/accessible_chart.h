#pragma once

#include <QRectF>
#include <QString>

class QWidget;

namespace ChartLib {

// What a chart widget tells screen readers: the widget implements it, its accessible object
// (chart_accessible.h) reads it, so that neither knows the other's class.
class AccessibleChart {
public:
    // The widget the chart is.
    virtual QWidget& accessibleWidget() = 0;
    // "Sales 2025, bar chart": its window's caption and kind.
    virtual QString accessibleChartName() const = 0;
    // What it holds (see ChartSummary).
    virtual QString accessibleChartDescription() const = 0;
    // Whether the keys focused a category or slice; its readout and where it lies in the
    // widget (logical pixels).
    virtual bool hasFocusItem() const = 0;
    virtual QString focusItemReadout() const = 0;
    virtual QRectF focusItemArea() const = 0;
    // The accessible id of the focused item while one is announced, else 0.
    virtual unsigned focusItemId() const = 0;

protected:
    ~AccessibleChart() = default;
};

}  // namespace ChartLib
