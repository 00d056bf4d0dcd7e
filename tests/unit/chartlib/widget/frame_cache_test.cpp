/*
 * Checks FrameCache, which holds a laid-out frame and the scanned values of a ChartModel, and lays
 * out again only when the model or the FrameKey (size, view, legend scroll) changes.
 * CountingMetrics wraps FakeTextMetrics and counts calls to width and elided, so a rise in the
 * count shows that a fresh layout was made. The cases run in order against one cache, and each is
 * judged against what the case before it left behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/widget/frame_cache.h"
#include "fake_text_metrics.h"
#include "test_models.h"

namespace ChartLib::testing {
namespace {

using namespace Qt::StringLiterals;

// Fixed widths that count how often they are asked: a frame laid out measures its texts.
class CountingMetrics final : public TextMetrics {
public:
    double width(const QString& text) const override {
        ++calls;
        return fixed_.width(text);
    }
    double lineHeight() const override { return fixed_.lineHeight(); }
    QString elided(const QString& text, double maxWidth) const override {
        ++calls;
        return fixed_.elided(text, maxWidth);
    }

    // Mutable because the TextMetrics methods are const. The count runs across all cases, so the
    // tests compare it before and after each one.
    mutable int calls = 0;

private:
    FakeTextMetrics fixed_;
};

ChartModel tenRows() {
    // Row r, series s holds r*10+s, so the largest value is 9*10+1 = 91.
    return generatedBarModel(10, 2, [](int row, int series) { return row * 10.0 + series; });
}

// Size 640x400, no view and an unscrolled legend; the "a legend scrolled" case sets the last field
// to 1.
const FrameKey kKey{QSize(640, 400), std::nullopt, 0};

TEST(FrameCache, LaysOutAgainOnlyWhenTheModelOrTheKeyMoved) {
    ChartModel model = tenRows();
    model.setShowLegend(true);
    FrameCache cache;
    CountingMetrics metrics;
    cache.geometry(model, kKey, metrics);
    ASSERT_GT(metrics.calls, 0);

    const struct {
        const char* name;
        std::function<FrameKey()> change;  // may change the model, and gives the key to ask for
        bool laidOut;
    } cases[] = {
        {"the same key", [] { return kKey; }, false},
        {"another size",
         [] {
             return FrameKey{QSize(500, 400), std::nullopt, 0};
         },
         true},
        {"back to the size", [] { return kKey; }, true},
        {"a view",
         [] {
             return FrameKey{kKey.size, ViewRange{2, 5}, 0};
         },
         true},
        {"the same view",
         [] {
             return FrameKey{kKey.size, ViewRange{2, 5}, 0};
         },
         false},
        {"a legend scrolled",
         [] {
             return FrameKey{kKey.size, ViewRange{2, 5}, 1};
         },
         true},
        {"a model change",
         [&] {
             // Renaming a row changes the model, and that alone forces a layout at an unchanged
             // key.
             model.setRowLabel(0, u"First"_s);
             return FrameKey{kKey.size, ViewRange{2, 5}, 1};
         },
         true},
    };
    // "back to the size" lays out again, so the cache keeps only the latest frame, not one frame
    // per key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameKey key = c.change();
        const int before = metrics.calls;
        const ChartGeometry& geometry = cache.geometry(model, key, metrics);
        EXPECT_EQ(metrics.calls > before, c.laidOut);
        // Without a view, the frame covers every row.
        EXPECT_EQ(geometry.bar.view, key.view.value_or(wholeRange(model.rowCount())));
    }
}

TEST(FrameCache, TheFrameIsTheLayoutOfTheModelAtTheKey) {
    const ChartModel model = tenRows();
    FrameCache cache;
    const FakeTextMetrics metrics;
    const FrameKey key{QSize(300, 200), ViewRange{3, 4}, 0};
    const ChartGeometry& cached = cache.geometry(model, key, metrics);
    // The same model, size, view and legend scroll laid out from scratch; the cached frame must
    // agree with it.
    const ChartGeometry direct =
        layoutChart(model, scanChartValues(model), QRectF(0, 0, 300, 200), metrics, 0, key.view);
    EXPECT_EQ(cached.bar.plot, direct.bar.plot);
    EXPECT_EQ(cached.bar.bars.size(), direct.bar.bars.size());
    EXPECT_EQ(cached.bar.view, (ViewRange{3, 4}));
}

TEST(FrameCache, NewDataOrAnotherTypeMakesTheValuesAgain) {
    ChartModel model = tenRows();
    FrameCache cache;
    EXPECT_EQ(cache.values(model).bar.range.high, 91);

    model = generatedBarModel(4, 1, [](int row, int) { return row + 1.0; });
    // The new data is followed by resetData before values are asked for; its rows 1 to 4 give a
    // high of 4.
    cache.resetData({});
    EXPECT_EQ(cache.values(model).bar.range.high, 4);

    model.setChartType(ChartType::Pie2d);
    // A change of chart type alone leads to pie values, here with one series.
    EXPECT_EQ(cache.values(model).pie.seriesCount(), 1);
}

TEST(FrameCache, TheDescriptionFollowsTheModel) {
    ChartModel model = tenRows();
    FrameCache cache;
    EXPECT_FALSE(cache.description(model).contains(u"Sales"_s));
    model.setSeriesLabel(0, u"Sales"_s);
    // The description is rebuilt once a series label changes.
    EXPECT_TRUE(cache.description(model).contains(u"Sales"_s));
}

}  // namespace
}  // namespace ChartLib::testing
