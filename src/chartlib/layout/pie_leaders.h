#pragma once

#include <QPointF>
#include <QPolygonF>

#include <vector>

namespace ChartLib {

// A share label's leader leaves the rim along its slice's middle for a stub and runs level to
// the gutter beside the circle; there it runs upright to its label's height and level on to
// the label, a small gap before its text. A label left level with its stub, the gutter's width
// away, needs none.
inline constexpr double kLeaderStub = 6;
inline constexpr double kLeaderGutter = 8;
inline constexpr double kLeaderToText = 2;
// Leaders whose upright parts would run side by side keep this far apart while the gutter
// holds them; stubs this close join into one leader before the gutter.
inline constexpr double kLeaderSpacing = 2;

// Where one label's leader starts and ends: its slice's middle (degrees clockwise from 12
// o'clock) and the point a small gap before its text, level with the text's middle.
struct LeaderEnds {
    double midDegrees = 0;
    QPointF end;
};

// The leaders of one label column, given top to bottom, all on one side of the circle with
// their slices in the same order and their ends on the column's edge. No leader enters the
// circle or crosses another; leaders of slices whose stubs nearly meet share one upright line;
// others run upright at least kLeaderSpacing apart while the gutter has room, else they share
// its outer line. One polyline per label, in order; empty for a label beside its slice.
std::vector<QPolygonF> routeLeaders(const std::vector<LeaderEnds>& ends, const QPointF& center,
                                    double radius);

}  // namespace ChartLib
