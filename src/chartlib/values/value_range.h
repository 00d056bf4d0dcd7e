#pragma once

namespace ChartLib {

// The smallest and largest finite value of the categories shown, every series taken in, widened
// to take in zero (bars stand on zero). [0, 0] when there is none.
struct ValueRange {
    double low = 0;
    double high = 0;

    // Whether any value is there to draw: a range of zero alone has none.
    bool hasValues() const { return low != 0 || high != 0; }
};

}  // namespace ChartLib
