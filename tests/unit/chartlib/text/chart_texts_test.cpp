/*
 * Checks the texts that layoutChart places. Bar category labels may lie level, turn, stack one
 * character a line, wrap at blanks, be cut with an ellipsis, or be thinned to a regular subset.
 * Legend entries flow into columns, and pie labels are left out when the area is tiny. Every
 * layout uses FontTextMetrics over chartFont, so results follow real glyph widths. Each test ends
 * with expectTextsApart, and the random cases use fixed seeds.
 */
#include "chartlib/text/chart_texts.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/text/cjk_stack.h"
#include "chartlib/text/font_text_metrics.h"
#include "random_pies.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using namespace Qt::StringLiterals;

ChartGeometry layoutAt(const ChartModel& model, QSizeF size) {
    // The area starts at the origin and has the given size.
    return layoutChart(model, QRectF(QPointF(0, 0), size), FontTextMetrics(chartFont()));
}

std::vector<QString> numbered(const QString& pattern, int count, int first = 1) {
    std::vector<QString> labels;
    for (int i = 0; i < count; ++i) {
        labels.push_back(pattern.arg(first + i));
    }
    return labels;
}

// What every frame keeps to: no two texts meet, none leaves the area, none covers a bar or
// the pie's disc.
void expectTextsApart(const ChartGeometry& geometry) {
    // Each fault is reported as its own failure, so one run shows all of them instead of stopping
    // at the first.
    for (const std::string& fault : testing::textLayoutFaults(geometry)) {
        ADD_FAILURE() << fault;
    }
}

// The values 1 through count, in order.
std::vector<double> numberedValues(int count) {
    std::vector<double> values;
    for (int i = 1; i <= count; ++i) {
        values.push_back(i);
    }
    return values;
}

// How the labels of a case stand: level on one line, turned, or stacked one character a line.
enum class LabelForm { Level, Turned, Stacked };

struct AxisCase {
    const char* name;
    std::vector<QString> labels;
    QSizeF size;
    LabelForm form;
};

TEST(ChartTexts, CategoryLabelsStayWholeWhileTheyCan) {
    const std::vector<QString> months = {
        u"January"_s, u"February"_s, u"March"_s,     u"April"_s,   u"May"_s,      u"June"_s,
        u"July"_s,    u"August"_s,   u"September"_s, u"October"_s, u"November"_s, u"December"_s};
    std::vector<QString> quarters;
    for (const int year : {2020, 2021, 2022}) {
        for (int q = 1; q <= 4; ++q) {
            quarters.push_back(u"Q%1 %2"_s.arg(q).arg(year));
        }
    }
    const std::vector<QString> japanese = {u"東京都"_s,
                                           u"大阪府"_s,
                                           u"北海道札幌市中央区"_s,
                                           u"神奈川県横浜市"_s,
                                           u"愛知県名古屋市"_s,
                                           u"福岡県"_s,
                                           u"京都府京都市左京区"_s,
                                           u"沖縄県那覇市"_s,
                                           u"広島県"_s,
                                           u"宮城県仙台市青葉区"_s};
    // At 779 by 530 the months must turn and the quarters lie level. Forty long product labels
    // turn at both sizes, and the longer Japanese labels stack.
    const AxisCase cases[] = {
        {"twelve months", months, {779, 530}, LabelForm::Turned},
        {"twelve quarters", quarters, {779, 530}, LabelForm::Level},
        {"forty 15-unit labels",
         numbered(u"Product line %1"_s, 40, 10),
         {779, 530},
         LabelForm::Turned},
        {"forty 15-unit labels, full HD",
         numbered(u"Product line %1"_s, 40, 10),
         {1920, 1080},
         LabelForm::Turned},
        {"Japanese", japanese, {779, 530}, LabelForm::Stacked},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartGeometry geometry = layoutAt(testing::labelledBarModel(c.labels), c.size);
        const std::vector<TextBox>& shown = geometry.bar.categoryLabels;
        ASSERT_EQ(shown.size(), c.labels.size());
        // No label may be left out: every category is shown.
        EXPECT_EQ(geometry.bar.categoryLabelsLeftOut, 0);
        for (std::size_t row = 0; row < shown.size(); ++row) {
            // Japanese labels too long to lie level stand stacked; the short ones lie level.
            const bool stacked = c.form == LabelForm::Stacked && c.labels[row].size() > 3;
            EXPECT_EQ(shown[row].text, stacked ? stackedText(c.labels[row]) : c.labels[row]);
            EXPECT_EQ(shown[row].row, static_cast<int>(row));
            EXPECT_EQ(shown[row].role, TextRole::Category);
            // Any nonzero rotation counts as turned, and only turned cases may have one.
            EXPECT_EQ(shown[row].rotationDegrees != 0, c.form == LabelForm::Turned);
        }
        expectTextsApart(geometry);
    }
}

TEST(ChartTexts, LongLabelsWrapOrAreCutApart) {
    // Every label starts with a blank, which wrapping must keep.
    const std::vector<QString> regions = {
        u" North American retail stores"_s,    u" European online shop"_s,
        u" Asia Pacific wholesale partners"_s, u" Latin America"_s,
        u" Middle East and Africa region"_s,   u" Corporate accounts"_s};
    const std::vector<QString> divisions =
        numbered(u" Quarterly revenue of the consolidated company division %1"_s, 6);
    const struct {
        const char* name;
        std::vector<QString> labels;
        QSizeF size;
        bool wrapped;
    } cases[] = {
        {"regions wrap under wide categories", regions, {779, 530}, true},
        {"divisions wrap under wide categories", divisions, {779, 530}, true},
        {"ten divisions: cut apart",
         numbered(u" Quarterly revenue of the consolidated company division %1"_s, 10),
         {779, 530},
         false},
        {"divisions, small", divisions, {320, 240}, false},
        {"divisions wrap in full HD", divisions, {1920, 1080}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartGeometry geometry = layoutAt(testing::labelledBarModel(c.labels), c.size);
        const std::vector<TextBox>& shown = geometry.bar.categoryLabels;
        ASSERT_EQ(shown.size(), c.labels.size());
        std::set<QString> texts;
        for (const TextBox& label : shown) {
            texts.insert(label.text);
            if (c.wrapped) {
                // Whole, each break a blank of the label, the leading blank kept.
                EXPECT_EQ(QString(label.text).replace(u'\n', u' '), c.labels[label.row]);
                EXPECT_EQ(label.rotationDegrees, 0);
            } else {
                // Labels that don't wrap must be cut, which shows as an ellipsis in the text.
                EXPECT_TRUE(label.text.contains(QChar(0x2026))) << label.text.toStdString();
            }
        }
        // The set holds as many texts as there are labels, so no two shown texts are the same,
        // even after cutting.
        EXPECT_EQ(texts.size(), c.labels.size());
        expectTextsApart(geometry);
    }
}

TEST(ChartTexts, ManyCategoriesShowARegularSubsetWhole) {
    const std::vector<QString> labels = numbered(u"Group %1"_s, 5000, 0);
    const ChartGeometry geometry = layoutAt(testing::labelledBarModel(labels), {779, 530});
    const std::vector<TextBox>& shown = geometry.bar.categoryLabels;
    ASSERT_GE(shown.size(), 10u);
    // The first shown label must be row 0, so the second one's row is the stride.
    const int stride = shown[1].row;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].row, static_cast<int>(i) * stride);
        EXPECT_EQ(shown[i].text, labels[std::size_t(shown[i].row)]);
    }
    // Rows 0, stride, 2·stride and so on up to 4999. With a stride of 7, for example, that is
    // ceil(5000 / 7) = 715 labels.
    EXPECT_EQ(shown.size(), std::size_t((5000 + stride - 1) / stride));
    EXPECT_EQ(geometry.bar.categoryLabelsLeftOut, 5000 - std::int64_t(shown.size()));
    expectTextsApart(geometry);
}

TEST(ChartTexts, SixtyLegendEntriesFlowIntoTwoColumns) {
    std::vector<QString> labels = {u"x"_s};
    ChartModel model = testing::labelledBarModel(labels);
    // Row 0 holds the 60 series names in columns 1 to 60. Row 1 holds the category name in column
    // 0 and the values 1 to 60.
    DataArray data(2, 61);
    data.setText(1, 0, u"Row");
    for (int s = 0; s < 60; ++s) {
        data.setText(0, s + 1, u"Series %1"_s.arg(s + 1).toStdU16String());
        data.setNumber(1, s + 1, s + 1);
    }
    model.setChartData(std::move(data));
    const ChartGeometry geometry = layoutAt(model, {779, 530});
    const LegendGeometry& legend = geometry.legend;
    ASSERT_EQ(legend.labels.size(), 60u);
    EXPECT_EQ(legend.leftOut, 0);
    EXPECT_TRUE(legend.more.text.isEmpty());
    std::set<double> columns;
    for (std::size_t i = 0; i < legend.labels.size(); ++i) {
        EXPECT_EQ(legend.labels[i].text, u"Series %1"_s.arg(i + 1));
        EXPECT_EQ(legend.labels[i].series, static_cast<int>(i));
        // Each distinct left edge is one column.
        columns.insert(legend.labels[i].box.left());
    }
    EXPECT_EQ(columns.size(), 2u);
    // The legend may take at most 35 % of the width.
    EXPECT_LE(legend.frame.width(), 779 * 0.35);
    expectTextsApart(geometry);
}

// Random labels: Latin of any length, Japanese, stacked marks, blanks.
QString randomLabel(std::mt19937& random) {
    static const QString kPieces[] = {
        u"Product line "_s, u"東京都"_s, u"a\u0301\u0301\u0301"_s, u" "_s, u"W"_s,
        u"2025"_s,          u"Σ"_s};
    // From zero to six pieces, so a label may be empty, a single blank, or repeat pieces. One
    // piece is a letter carrying several combining marks.
    const int pieces = std::uniform_int_distribution(0, 6)(random);
    QString label;
    for (int i = 0; i < pieces; ++i) {
        label += kPieces[std::uniform_int_distribution(0, 6)(random)];
    }
    return label;
}

ChartModel randomBarModel(std::mt19937& random) {
    // One chart in five gets up to 20000 rows, which forces the labels to be thinned. The others
    // get at most 80.
    const int rows = std::uniform_int_distribution(0, 4)(random) == 0
                         ? std::uniform_int_distribution(1, 20000)(random)
                         : std::uniform_int_distribution(1, 80)(random);
    const int series = std::uniform_int_distribution(1, 70)(random);
    DataArray data(rows + 1, series + 1);
    std::uniform_real_distribution<double> value(-1e6, 1e6);
    for (int s = 0; s < series; ++s) {
        data.setText(0, s + 1, randomLabel(random).toStdU16String());
    }
    for (int row = 0; row < rows; ++row) {
        // Some labels all Japanese, which may stand stacked; the others never read as numbers.
        const QString label =
            std::uniform_int_distribution(0, 2)(random) == 0
                ? u"東京都神奈川県"_s.left(std::uniform_int_distribution(1, 7)(random))
                : u"."_s + randomLabel(random);
        data.setText(row + 1, 0, label.toStdU16String());
        for (int s = 0; s < series; ++s) {
            data.setNumber(row + 1, s + 1, value(random));
        }
    }
    ChartModel model;
    model.setChartData(std::move(data));
    // The legend is shown in about three charts out of four.
    model.setShowLegend(std::uniform_int_distribution(0, 3)(random) != 0);
    return model;
}

TEST(ChartTexts, RandomChartsKeepTextsApartInsideAndOffTheMarks) {
    std::mt19937 random(8);
    for (int i = 0; i < 120; ++i) {
        const QSizeF size(std::uniform_int_distribution(320, 3840)(random),
                          std::uniform_int_distribution(240, 2160)(random));
        // Every third case is a pie; the rest are bar charts.
        const bool pie = i % 3 == 2;
        const ChartModel model =
            pie ? testing::randomPieModel(
                      random,
                      testing::randomPieValues(random, std::uniform_int_distribution(1, 80)(random),
                                               {}),
                      0.8)
                : randomBarModel(random);
        SCOPED_TRACE(::testing::Message() << "case " << i << ", " << size.width() << "x"
                                          << size.height() << (pie ? ", pie" : ", bar"));
        expectTextsApart(layoutAt(model, size));
    }
}

TEST(ChartTexts, ALowClientKeepsThePieNoteInsideAndOffTheCaption) {
    const ChartModel model = testing::pieModel(numberedValues(40));
    // Each size is either very low or very narrow. Forty slices cannot all get labels there, so
    // some must be left out, and what is shown must still fit.
    for (const QSizeF size : {QSizeF(401, 20), QSizeF(192, 29), QSizeF(60, 240)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const ChartGeometry geometry = layoutAt(model, size);
        EXPECT_GT(geometry.pie.labelsLeftOut, 0);
        expectTextsApart(geometry);
    }
}

}  // namespace
}  // namespace ChartLib
