#pragma once

namespace ChartLib {

// Maps values to y in pixels: `minimum` at `bottom`, `maximum` at `top`. Values beyond the
// ends are held at the ends; any double maps without overflow.
struct ValueScale {
    double minimum = 0;
    double maximum = 1;
    double top = 0;
    double bottom = 0;

    double y(double value) const;
};

}  // namespace ChartLib
