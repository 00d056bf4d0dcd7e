#pragma once

namespace ChartLib {

class Chart;

// Makes every Chart an accessible object of role Chart, named by its window's caption and
// kind, described by what it holds; the category or slice the keyboard focused is its one child,
// named by the readout. Safe to call more than once.
void installChartAccessibility();

// Tells readers that the chart's keyboard focus moved (or cleared): the old child is dropped
// and the new one, if any, announced with a focus event.
void announceChartFocus(Chart& chart);

}  // namespace ChartLib
