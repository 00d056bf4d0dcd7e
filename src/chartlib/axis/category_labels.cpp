#include "chartlib/axis/category_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "chartlib/layout/spacing.h"
#include "chartlib/text/cjk_stack.h"
#include "chartlib/text/distinct_cuts.h"
#include "chartlib/text/text_fit.h"
#include "chartlib/text/text_lines.h"

namespace ChartLib {

namespace {

// Sine and cosine of 45°: a slanted label of width w and height h spans (w + h) * kSin45.
constexpr double kSin45 = 0.70710678118654752;
// Between upright labels: their lines run side by side, so a narrow gap already reads clearly,
// and more labels show before any are left out.
constexpr double kUprightGap = 2;
// Level labels wrap onto this many lines at most, and only under categories this wide: narrower
// ones would break most labels into single words.
constexpr int kMaxWrappedLines = 3;
constexpr double kWrapPitch = 72;

double turnDegrees(CategoryTurn turn) {
    switch (turn) {
        case CategoryTurn::Level:
            return 0;
        case CategoryTurn::Slanted:
            return -45;
        case CategoryTurn::Upright:
            return -90;
    }
    return 0;
}

// The categories' geometry in a band, and how long a label may be in each turn.
struct Categories {
    const CategoryBand& band;
    double width;  // of one category
    double line;   // text line height

    double center(std::int64_t row) const {
        return band.left + (static_cast<double>(row) + 0.5) * width;
    }
    // The longest text of the label under `row`, turned by `turn`, in a band `height` tall.
    double room(CategoryTurn turn, std::int64_t row, double height) const {
        switch (turn) {
            case CategoryTurn::Level:
                return width - kGap;
            case CategoryTurn::Slanted:
                return std::min(slantedBandRoom(height),
                                (center(row) - line * kSin45 / 2 - band.leftLimit) / kSin45);
            case CategoryTurn::Upright:
                return height - kGap;
        }
        return 0;
    }
    // The longest slanted text in a band `height` tall, however far left it may reach.
    double slantedBandRoom(double height) const { return (height - kGap) / kSin45 - line; }
    // How far a label `textWidth` long reaches down from the band's top, gap included.
    double depth(CategoryTurn turn, double textWidth) const {
        switch (turn) {
            case CategoryTurn::Level:
                return kGap + line;
            case CategoryTurn::Slanted:
                return kGap + (textWidth + line) * kSin45;
            case CategoryTurn::Upright:
                return kGap + std::max(textWidth, line);
        }
        return 0;
    }
    // The label `text` (`textWidth` wide) as it stands level and whole under its category in a
    // band `height` tall: on one line, else wrapped at its blanks where categories are wide
    // enough, else stacked one character per line when it is all Han and kana; none when it
    // cannot.
    std::optional<QString> levelForm(const QString& text, double textWidth, double height,
                                     const TextMetrics& metrics) const {
        const double room = width - kGap;
        if (textWidth <= room) {
            return text;
        }
        const int lines = std::min(kMaxWrappedLines, static_cast<int>((height - kGap) / line));
        if (width >= kWrapPitch && lines >= 2) {
            if (auto wrapped = wrapAtWords(text, room, lines, metrics)) {
                return wrapped;
            }
        }
        if (isCjkOnly(text)) {
            QString stacked = stackedText(text);
            if (static_cast<double>(lineCount(stacked)) * line <= height - kGap &&
                blockWidth(stacked, metrics) <= width - kUprightGap) {
                return stacked;
            }
        }
        return std::nullopt;
    }
    double levelDepth(const QString& form) const {
        return kGap + static_cast<double>(lineCount(form)) * line;
    }
    // Whether labels on every `stride`-th category, turned by `turn`, keep apart.
    bool apart(CategoryTurn turn, std::int64_t stride) const {
        const double pitch = width * static_cast<double>(stride);
        switch (turn) {
            case CategoryTurn::Level:
                return stride == 1 && pitch > kGap;
            case CategoryTurn::Slanted:
                return pitch * kSin45 >= line + kGap;
            case CategoryTurn::Upright:
                // The first and last labels may be moved inwards by up to half a line, to stay
                // over the plot: their neighbours keep apart from them as well.
                return pitch >= line + kUprightGap + std::max(0.0, (line - width) / 2);
        }
        return false;
    }
};

// The widest label on every `stride`-th category when every one of them is whole in `turn`
// (slanted ones as far as the band's height goes).
std::optional<double> widestWhole(const Categories& categories, std::int64_t rows,
                                  CategoryTurn turn, std::int64_t stride, CategoryTexts& texts) {
    const double height = categories.band.maxHeight;
    double widest = 0;
    for (std::int64_t row = 0; row < rows; row += stride) {
        const double width = texts.width(row);
        const double room = turn == CategoryTurn::Slanted ? categories.slantedBandRoom(height)
                                                          : categories.room(turn, row, height);
        if (width > room) {
            return std::nullopt;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

// How deep the band must be for every label to stand level and whole (see levelForm).
std::optional<double> levelDepthWhole(const Categories& categories, std::int64_t rows,
                                      CategoryTexts& texts, const TextMetrics& metrics) {
    double deepest = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        const auto form = categories.levelForm(texts.text(row), texts.width(row),
                                               categories.band.maxHeight, metrics);
        if (!form) {
            return std::nullopt;
        }
        deepest = std::max(deepest, categories.levelDepth(*form));
    }
    return deepest;
}

// How far the plot must move right for every slanted label, one on each category, to stay right
// of the band's left limit; none when that is more than the band allows or the narrower
// categories would bring the labels together.
std::optional<double> slantedIndent(const Categories& categories, std::int64_t rows,
                                    CategoryTexts& texts) {
    const CategoryBand& band = categories.band;
    double indent = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        const double shortfall = band.leftLimit + categories.line * kSin45 / 2 +
                                 texts.width(row) * kSin45 - categories.center(row);
        if (shortfall > 0) {
            // Moving the left edge right by d moves this category's centre by d * (1 - share).
            const double share = (static_cast<double>(row) + 0.5) / static_cast<double>(rows);
            indent = std::max(indent, shortfall / (1 - share));
        }
    }
    indent = std::ceil(indent);
    const double narrowed = (band.right - band.left - indent) / static_cast<double>(rows);
    if (indent > band.maxIndent || narrowed * kSin45 < categories.line + kGap) {
        return std::nullopt;
    }
    return indent;
}

// The widest label on every `stride`-th category as cut to fit in `turn`.
double widestCut(const Categories& categories, std::int64_t rows, CategoryTurn turn,
                 std::int64_t stride, CategoryTexts& texts) {
    double widest = 0;
    for (std::int64_t row = 0; row < rows; row += stride) {
        widest = std::max(widest, std::min(texts.width(row),
                                           categories.room(turn, row, categories.band.maxHeight)));
    }
    return widest;
}

CategoryLabelPlan planOf(const Categories& categories, CategoryTurn turn, std::int64_t stride,
                         double widest) {
    const double height = std::ceil(categories.depth(turn, widest));
    return {turn, stride, std::min(height, categories.band.maxHeight)};
}

CategoryLabelPlan levelPlan(const Categories& categories, double depth) {
    return {CategoryTurn::Level, 1, std::min(std::ceil(depth), categories.band.maxHeight)};
}

// The smallest stride at which upright labels keep apart.
std::int64_t uprightStride(const Categories& categories, std::int64_t rows) {
    const double needed =
        categories.line + kUprightGap + std::max(0.0, (categories.line - categories.width) / 2);
    const double stride = std::ceil(needed / categories.width);
    auto result = static_cast<std::int64_t>(std::clamp(stride, 1.0, static_cast<double>(rows)));
    while (result < rows && !categories.apart(CategoryTurn::Upright, result)) {
        ++result;  // rounding only: at most a step or two
    }
    return result;
}

// Where an upright label under the category centred at `center` stands: moved inwards, where
// it must, to stay over the band.
double uprightCenter(const Categories& categories, double center) {
    const double half = categories.line / 2;
    return std::max(categories.band.left + half, std::min(center, categories.band.right - half));
}

// The box of a label `textWidth` long (in `lines` lines when level) under the category centred
// at `center`: level and centred, or turned so that its end sits on the category's centre at the
// band's top.
TextBox labelBox(const Categories& categories, CategoryTurn turn, double center, double textWidth,
                 qsizetype lines) {
    const double line = categories.line;
    const double top = categories.band.top + kGap;
    TextBox label;
    label.role = TextRole::Category;
    label.rotationDegrees = turnDegrees(turn);
    if (turn == CategoryTurn::Level) {
        label.box =
            QRectF(center - textWidth / 2, top, textWidth, line * static_cast<double>(lines));
        label.align = Qt::AlignHCenter | Qt::AlignTop;
        return label;
    }
    const double halfEnd = line * (turn == CategoryTurn::Slanted ? kSin45 : 1.0) / 2;
    if (turn == CategoryTurn::Upright) {
        center = uprightCenter(categories, center);
    }
    // The text's top right corner, turned about the box's centre, lands at `endTop`.
    const QPointF endTop(center - halfEnd, top);
    const QPointF fromCenter =
        QTransform().rotate(label.rotationDegrees).map(QPointF(textWidth / 2, -line / 2));
    const QPointF boxCenter = endTop - fromCenter;
    label.box = QRectF(boxCenter.x() - textWidth / 2, boxCenter.y() - line / 2, textWidth, line);
    label.align = Qt::AlignLeft | Qt::AlignVCenter;
    return label;
}

}  // namespace

const CategoryTexts::Entry& CategoryTexts::entry(std::int64_t row) {
    auto it = entries_.find(row);
    if (it == entries_.end()) {
        QString text = label_(row);
        const double width = metrics_.width(text);
        it = entries_.emplace(row, Entry{std::move(text), width}).first;
    }
    return it->second;
}

CategoryLabelPlan planCategoryLabels(std::int64_t rows, const CategoryBand& band,
                                     CategoryTexts& texts, const TextMetrics& metrics) {
    const double line = metrics.lineHeight();
    const double width = band.right - band.left;
    if (rows <= 0 || !(width >= line + kGap) || !(band.maxHeight >= kGap + line)) {
        return {};
    }
    const Categories categories{band, width / static_cast<double>(rows), line};
    constexpr CategoryTurn kTurns[] = {CategoryTurn::Level, CategoryTurn::Slanted,
                                       CategoryTurn::Upright};
    for (const CategoryTurn turn : kTurns) {
        if (!categories.apart(turn, 1)) {
            continue;
        }
        if (turn == CategoryTurn::Level) {
            if (const auto depth = levelDepthWhole(categories, rows, texts, metrics)) {
                return levelPlan(categories, *depth);
            }
            continue;
        }
        const auto widest = widestWhole(categories, rows, turn, 1, texts);
        if (!widest) {
            continue;
        }
        if (turn == CategoryTurn::Upright) {
            return planOf(categories, turn, 1, *widest);
        }
        if (const auto indent = slantedIndent(categories, rows, texts)) {
            CategoryLabelPlan plan = planOf(categories, turn, 1, *widest);
            plan.indent = *indent;
            return plan;
        }
    }
    if (categories.apart(CategoryTurn::Upright, 1)) {
        // Every label fits beside its neighbours, but some are too long for any turn: the
        // turn that leaves them most of their length.
        CategoryTurn best = CategoryTurn::Upright;
        for (const CategoryTurn turn : kTurns) {
            if (categories.apart(turn, 1) && categories.room(turn, 0, band.maxHeight) >
                                                 categories.room(best, 0, band.maxHeight)) {
                best = turn;
            }
        }
        return planOf(categories, best, 1, widestCut(categories, rows, best, 1, texts));
    }
    const std::int64_t stride = uprightStride(categories, rows);
    return planOf(categories, CategoryTurn::Upright, stride,
                  widestCut(categories, rows, CategoryTurn::Upright, stride, texts));
}

CategoryLabels placeCategoryLabels(std::int64_t rows, const CategoryBand& band,
                                   const CategoryLabelPlan& plan, CategoryTexts& texts,
                                   const TextMetrics& metrics) {
    CategoryLabels labels;
    labels.leftOut = std::max<std::int64_t>(rows, 0);
    if (rows <= 0 || !(plan.height > 0) || !(band.right > band.left) ||
        !(band.maxHeight >= kGap + metrics.lineHeight())) {
        return labels;
    }
    const Categories categories{band, (band.right - band.left) / static_cast<double>(rows),
                                metrics.lineHeight()};
    std::vector<std::int64_t> shown;
    std::vector<LabelCut> cuts;
    // Upright labels at both ends may both be moved inwards: where that would bring the last
    // one to its neighbour, it is left out.
    double lastUpright = -std::numeric_limits<double>::infinity();
    for (std::int64_t row = 0; row < rows; row += plan.stride) {
        if (plan.turn == CategoryTurn::Upright) {
            const double center = uprightCenter(categories, categories.center(row));
            if (center - lastUpright < categories.line + kUprightGap) {
                continue;
            }
            lastUpright = center;
        }
        const QString& whole = texts.text(row);
        if (plan.turn == CategoryTurn::Level) {
            if (auto form =
                    categories.levelForm(whole, texts.width(row), band.maxHeight, metrics)) {
                shown.push_back(row);
                cuts.push_back({whole, std::move(*form)});
                continue;
            }
        }
        const double room = categories.room(plan.turn, row, band.maxHeight);
        QString text = fitText(whole, room, metrics);
        if (text.isEmpty() && !whole.isEmpty()) {
            continue;
        }
        shown.push_back(row);
        cuts.push_back({whole, std::move(text), room});
    }
    keepCutsApart(cuts, metrics);
    labels.leftOut -= static_cast<std::int64_t>(cuts.size());
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        QString& text = cuts[i].text;
        if (text.isEmpty()) {
            continue;
        }
        TextBox label = labelBox(categories, plan.turn, categories.center(shown[i]),
                                 blockWidth(text, metrics), lineCount(text));
        label.text = std::move(text);
        label.row = static_cast<int>(shown[i]);
        labels.boxes.push_back(std::move(label));
    }
    return labels;
}

}  // namespace ChartLib
