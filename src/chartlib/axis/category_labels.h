#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "chartlib/layout/chart_geometry.h"
#include "chartlib/text/text_metrics.h"

namespace ChartLib {

// Category label texts and their widths, each row read and measured at most once, so that
// weighing several ways of placing the labels costs no more than the labels looked at.
class CategoryTexts {
public:
    // `label(row)` gives the text as drawn (see displayText).
    CategoryTexts(std::function<QString(std::int64_t)> label, const TextMetrics& metrics)
        : label_(std::move(label)), metrics_(metrics) {}

    const QString& text(std::int64_t row) { return entry(row).text; }
    double width(std::int64_t row) { return entry(row).width; }

private:
    struct Entry {
        QString text;
        double width = 0;
    };
    const Entry& entry(std::int64_t row);

    std::function<QString(std::int64_t)> label_;
    const TextMetrics& metrics_;
    std::unordered_map<std::int64_t, Entry> entries_;
};

// How the labels under the categories run: level, turned 45° or upright, both reading upward.
enum class CategoryTurn { Level, Slanted, Upright };

// Where the band under the plot may put labels.
struct CategoryBand {
    double left = 0;  // the plot's left: categories are spread over [left, right]
    double right = 0;
    double leftLimit = 0;  // how far left a slanted label may reach
    double top = 0;        // the band's top, just under the plot
    double maxHeight = 0;  // the most the band may take; longer labels are cut with "…"
    double maxIndent = 0;  // how far the plot may move right to make room for slanted labels
};

// Which categories carry a label and how: every `stride`-th category from the first, turned by
// `turn`, in a band `height` pixels tall (its gap under the plot included), with the plot's
// left moved right by `indent` so that the first slanted labels stay whole.
struct CategoryLabelPlan {
    CategoryTurn turn = CategoryTurn::Level;
    std::int64_t stride = 1;
    double height = 0;  // 0: no labels (the band cannot hold a line)
    double indent = 0;
};

// The plan for `rows` categories in `band`: level when every label stands whole under its own
// category (on one line, wrapped onto up to three under wide categories, or, when all Han and
// kana, stacked one character a line); else every label turned 45°, then 90° (one ending at its
// category's centre), when they do not collide and each is whole in the band (slanted ones may
// ask for the plot to move right by up to `band.maxIndent`); else, when not even upright labels
// fit side by side, upright labels on every k-th category. Labels longer than the band allows
// are cut, in the way that keeps most of them. Reads only labels that the candidate placements
// would show, so cost follows the pixels, not the rows.
CategoryLabelPlan planCategoryLabels(std::int64_t rows, const CategoryBand& band,
                                     CategoryTexts& texts, const TextMetrics& metrics);

struct CategoryLabels {
    std::vector<TextBox> boxes;  // role Category, row set
    std::int64_t leftOut = 0;    // categories without a drawn label
};

// The label boxes of `plan`, in a band `height` pixels tall from `band.top`: none touch,
// none leaves the band or crosses left of `band.leftLimit`, none reaches above `band.top`.
// A wrapped or stacked label is one level text of several lines; cut labels that would read
// alike are cut apart (see keepCutsApart).
CategoryLabels placeCategoryLabels(std::int64_t rows, const CategoryBand& band,
                                   const CategoryLabelPlan& plan, CategoryTexts& texts,
                                   const TextMetrics& metrics);

}  // namespace ChartLib
