#include "chartlib/pie/pie_label_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chartlib/pie/pie_leaders.h"

namespace ChartLib {

namespace {

// Room left across, so that whole-pixel rounding of the centre keeps everything inside.
constexpr double kSlack = 2;
// Radii tried between the largest and the smallest, before the step found is narrowed.
constexpr int kRadiusSteps = 8;

class Trials {
public:
    Trials(const ChosenLabels& chosen, const QRectF& region, double lineHeight)
        : chosen_(chosen),
          region_(region),
          lineHeight_(lineHeight),
          centreY_(std::floor(region.center().y())) {}

    // The largest circle the region holds, whole pixels.
    double maxRadius() const {
        return std::max(std::floor(std::min(region_.width() - kSlack, region_.height()) / 2), 0.0);
    }

    // The labels of rank below `shown` around a circle of `radius`, if they fit and read.
    std::optional<FittedLabels> fit(int shown, double radius) const {
        FittedLabels fitted{radius, shown, {}, -radius, radius};
        const QPointF center(0, centreY_);
        fitted.labels = placeShareLabels(chosen_, shown, center, radius, region_.top(),
                                         region_.bottom(), lineHeight_);
        std::vector<LeaderAndBox> checked;
        checked.reserve(fitted.labels.size());
        for (const PieLabel& label : fitted.labels) {
            fitted.left = std::min(fitted.left, label.text.box.left());
            fitted.right = std::max(fitted.right, label.text.box.right());
            const QRectF line = label.leader.boundingRect();
            if (line.top() < region_.top() || line.bottom() > region_.bottom()) {
                return std::nullopt;  // a stub past the region would run into the caption
            }
            checked.push_back({label.leader, label.text.box});
        }
        if (fitted.right - fitted.left > region_.width() - kSlack ||
            !leadersReadable(checked, center, radius)) {
            return std::nullopt;
        }
        return fitted;
    }

    bool holds(int shown, double radius) const { return fit(shown, radius).has_value(); }

private:
    const ChosenLabels& chosen_;
    QRectF region_;
    double lineHeight_;
    double centreY_;
};

// The largest value in [low, high] for which `holds` is true, taking it to be true up to some
// value and false after; low - 1 where it holds for none.
template <class Holds>
int largestHolding(int low, int high, Holds&& holds) {
    if (low > high) {
        return low - 1;
    }
    if (holds(high)) {
        return high;
    }
    if (!holds(low)) {
        return low - 1;
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (holds(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace

FittedLabels fitShareLabels(const ChosenLabels& chosen, const QRectF& region, double minRadius,
                            double lineHeight) {
    const Trials trials(chosen, region, lineHeight);
    const int count = chosen.count();
    const int largest = static_cast<int>(trials.maxRadius());
    const int smallest = std::clamp(static_cast<int>(std::ceil(minRadius)), 0, largest);
    const int step = std::max((largest - smallest + kRadiusSteps - 1) / kRadiusSteps, 1);
    // From the largest circle down: a smaller one is taken only where it shows more labels.
    int best = -1;
    int bestRadius = largest;
    int failedAbove = -1;  // the radius tried just before the best, which showed fewer
    for (int radius = largest, previous = -1; best < count;) {
        const int shown =
            largestHolding(best + 1, count, [&](int k) { return trials.holds(k, radius); });
        if (shown > best) {
            best = shown;
            bestRadius = radius;
            failedAbove = previous;
        }
        if (radius == smallest) {
            break;
        }
        previous = radius;
        radius = std::max(radius - step, smallest);
    }
    // Between the best radius and the step above it that showed fewer labels, the largest
    // that shows as many.
    if (failedAbove > bestRadius + 1) {
        bestRadius = largestHolding(bestRadius, failedAbove - 1,
                                    [&](int radius) { return trials.holds(best, radius); });
    }
    const double radius = bestRadius;
    return trials.fit(std::max(best, 0), radius)
        .value_or(FittedLabels{radius, 0, {}, -radius, radius});
}

}  // namespace ChartLib
