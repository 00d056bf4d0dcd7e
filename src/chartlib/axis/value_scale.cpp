#include "chartlib/axis/value_scale.h"

#include <algorithm>
#include <cmath>

namespace ChartLib {

double ValueScale::y(double value) const {
    // Halves keep the differences finite even between -1e308 and 1e308.
    const double span = maximum / 2 - minimum / 2;
    double share = span > 0 ? (value / 2 - minimum / 2) / span : 0;
    if (!(share >= 0)) {
        share = 0;  // also NaN
    }
    return bottom - std::min(share, 1.0) * (bottom - top);
}

}  // namespace ChartLib
