#pragma once

#include "chartlib/widget/accessible_chart.h"

namespace ChartLib {

// Makes every AccessibleChart widget an accessible object of role Chart, named by its window's
// caption and kind, described by what it holds; the category or slice the keyboard focused is
// its one child, named by the readout. Safe to call more than once.
void installChartAccessibility();

// A chart's focused category or slice as readers see it: announced when the focus moves,
// dropped when it clears or the chart goes.
class ChartFocusAnnouncer {
public:
    explicit ChartFocusAnnouncer(AccessibleChart& chart) : chart_(chart) {}
    ~ChartFocusAnnouncer() { drop(); }
    ChartFocusAnnouncer(const ChartFocusAnnouncer&) = delete;
    ChartFocusAnnouncer& operator=(const ChartFocusAnnouncer&) = delete;

    // Tells readers that the chart's keyboard focus moved (or cleared): the old item is
    // dropped and the new one, if any, announced with a focus event.
    void announce();
    // The accessible id of the item announced; 0 for none.
    unsigned itemId() const { return itemId_; }

private:
    void drop();

    AccessibleChart& chart_;
    unsigned itemId_ = 0;
};

}  // namespace ChartLib
