/*
 * Paints charts with paintChart into QImages and compares their pixels with the geometry that
 * layoutChart gives for the same rectangle and chart font. Helpers build the image at a device
 * pixel ratio, map logical rectangles to device pixels for counting, and tell dark text ink from
 * the rest. The bar and pie cases check colours, pattern ink and the single-slice label. Two pie
 * cases compare the unclipped paint with a painter that already clips, exactly at fractional
 * scales and within 3% of the circle at whole ones. Others check that the Chart widget redraws
 * after late changes, and that stacked or multi-line text stays inside drawnCorners.
 */
#include "chartlib/paint/chart_painter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/text/font_text_metrics.h"
#include "chartlib/widget/chart.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using namespace Qt::StringLiterals;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0};
const QSize kSize(779, 530);

// The chart drawn into an image of `size` logical pixels at `scale` device pixels each.
QImage paintedImage(const ChartModel& model, QSize size, double scale = 1) {
    // The image has size × scale device pixels, but the ratio lets paintChart work in logical
    // units. Pixels it never covers stay transparent, which the white-corner checks would catch.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintChart(painter, model, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

ChartGeometry layoutFor(const ChartModel& model, QSize size) {
    // This is the same rectangle and font as paintChart's, so the boxes here line up with the
    // painted pixels.
    return layoutChart(model, QRectF(QPointF(0, 0), QSizeF(size)), FontTextMetrics(chartFont()));
}

int countPixels(const QImage& image, const QRectF& logical, double scale,
                const std::function<bool(QColor)>& wanted) {
    // Bottom and right of a QRect are inclusive, hence the <= in both loops.
    const QRect device = QRectF(logical.topLeft() * scale, logical.size() * scale).toRect();
    int count = 0;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            count += wanted(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool isDark(QColor color) {
    // Only fully opaque pixels count, so half-covered antialiased edges are not taken for text.
    return color.alpha() == 255 && color.lightness() < 128;
}

ChartModel redYellowBars() {
    // Three categories of two series give the six bars asserted below, alternating red and yellow.
    ChartModel model = testing::barModel({{1200, 2500}, {3100, 800}, {-700, 1500}});
    model.setShowLegend(true);
    model.setFillColor(0, kRed);
    model.setFillColor(1, kYellow);
    return model;
}

TEST(ChartPaint, BarsShowTheirSeriesColourInsideTheirRects) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const ChartModel model = redYellowBars();
        const QImage image = paintedImage(model, kSize, scale);
        const ChartGeometry geometry = layoutFor(model, kSize);
        ASSERT_EQ(geometry.bar.bars.size(), 6u);
        for (std::size_t i = 0; i < geometry.bar.bars.size(); ++i) {
            // Shrinking by one logical pixel per side keeps blended edge pixels out of the count.
            const QRectF rect = geometry.bar.bars[i].rect.adjusted(1, 1, -1, -1);
            const QColor expected = i % 2 == 0 ? QColor(255, 0, 0) : QColor(255, 255, 0);
            // This counts every pixel of the rectangle, so the equality below means each one is
            // exactly the series colour.
            const int inside = countPixels(image, rect, scale, [](QColor) { return true; });
            EXPECT_EQ(countPixels(image, rect, scale, [&](QColor c) { return c == expected; }),
                      inside)
                << "bar " << i;
        }
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
    }
}

TEST(ChartPaint, PatternedSliceShowsFillAndBlackInk) {
    ChartModel model = testing::pieModel({3});
    model.setFillColor(0, kRed);
    model.setBrushStyle(0, BrushStyle::Pattern);
    model.setPatternCode(0, 5);
    model.setPatternColor(0, kBlack);
    const QImage image = paintedImage(model, kSize);
    const PieGeometry pie = layoutFor(model, kSize).pie;
    const double half = pie.radius / 2;
    // A square of side r centred in the circle reaches only r·0.707 from the centre, so it lies
    // wholly inside the one slice.
    const QRectF core(pie.center.x() - half, pie.center.y() - half, 2 * half, 2 * half);
    const int red = countPixels(image, core, 1, [](QColor c) { return c == QColor(255, 0, 0); });
    const int black = countPixels(image, core, 1, [](QColor c) { return c == QColor(0, 0, 0); });
    // More than 100 of each shows both the fill and the pattern ink were drawn.
    EXPECT_GT(red, 100);
    EXPECT_GT(black, 100);
}

TEST(ChartPaint, SingleSlicePieShowsAHundredPercentBesideIt) {
    ChartModel model = testing::pieModel({12.5});
    model.setFillColor(0, kRed);
    const QImage image = paintedImage(model, kSize);
    const PieGeometry pie = layoutFor(model, kSize).pie;
    ASSERT_EQ(pie.labels.size(), 1u);
    EXPECT_EQ(pie.labels[0].text.text, QStringLiteral("100%"));
    const QRectF box = pie.labels[0].text.box;
    EXPECT_GT(countPixels(image, box, 1, isDark), 10);
    // And no text pixels just beyond the label, between it and the circle's side.
    EXPECT_EQ(countPixels(image, box.translated(box.width() + 10, 0), 1, isDark), 0);
}

// A pie of `count` slices, from series 16 on patterned as the viewer patterns them.
ChartModel patternedPie(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        // Values run from 1 to 101 (i = 3 gives 1 + 111 % 101 = 11), so no slice is empty and
        // their sizes vary.
        values.push_back(1 + (i * 37) % 101);
    }
    ChartModel model = testing::pieModel(values);
    // Index 15 is series 16; the pattern codes cycle through every kPatternCodeCount value.
    for (int s = 15; s < count; ++s) {
        model.setBrushStyle(s, BrushStyle::Pattern);
        model.setPatternCode(s, s % kPatternCodeCount);
        model.setPatternColor(s, kBlack);
    }
    return model;
}

// What paintChart draws when the painter clips already: every slice a path fill of its own.
QImage paintedThroughAClip(const ChartModel& model, double scale) {
    QImage image(kSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Clipping beforehand sends paintChart down the one-path-per-slice route described above.
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(kSize)));
    paintChart(painter, model, QRectF(QPointF(0, 0), QSizeF(kSize)));
    painter.end();
    return image;
}

int differingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Raw ARGB values are compared, so even a one-step colour difference counts.
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// Textured slices are filled in bands of rows unless the painter clips already: the bands
// must give the very pixels of one fill. Whole-number scales draw the slices in one pass
// instead, so only the fractional ones still take the bands.
TEST(ChartPaint, HardEdgedSlicesLookTheSameFilledInBandsOrWhole) {
    for (const int count : {100, 1000}) {
        const ChartModel model = patternedPie(count);
        for (const double scale : {1.25, 1.5}) {
            SCOPED_TRACE(::testing::Message() << count << " slices at scale " << scale);
            EXPECT_EQ(paintedImage(model, kSize, scale), paintedThroughAClip(model, scale));
        }
    }
}

// The one-pass fill (at whole-number scales) and the path fills part only on pixels whose
// centre lies on an edge: at most a few in a hundred of the circle's pixels where a thousand
// slivers meet. A tile or a strip laid a pixel off changes several times as many.
TEST(ChartPaint, HardEdgedSlicesInOnePassLookLikeTheirPathFills) {
    for (const int count : {100, 1000}) {
        const ChartModel model = patternedPie(count);
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << count << " slices at scale " << scale);
            const ChartGeometry geometry = layoutFor(model, kSize);
            // The circle's area is in device pixels, so the 3% allowance scales with the image.
            const double circle = std::numbers::pi * std::pow(geometry.pie.radius * scale, 2);
            const QImage onePass = paintedImage(model, kSize, scale);
            const int differing = differingPixels(onePass, paintedThroughAClip(model, scale));
            EXPECT_LT(differing, circle * 0.03);
        }
    }
}

// The control at the test size holding a pie of `slices` slices valued 1, 2, 3, ...
void showPie(Chart& chart, int slices) {
    chart.resize(kSize);
    // Values go in row 1, columns 1 onward; row 0 and column 0 are left unset.
    DataArray data(2, slices + 1);
    for (int s = 0; s < slices; ++s) {
        data.setNumber(1, s + 1, s + 1);
    }
    chart.setChartData(std::move(data));
    chart.setChartType(ChartType::Pie2d);
}

TEST(ChartPaint, TheControlDrawsSettingsChangedAfterItsFirstFrame) {
    Chart chart;
    showPie(chart, 30);
    const QImage before = chart.toImage(1);
    for (int i = 1; i <= 30; ++i) {
        DataPointLabelRef label =
            chart.Plot().SeriesCollection().Item(i).DataPoints().Item(-1).DataPointLabel();
        label.setLocationType(LabelLocation::Outside);
        label.setComponent(LabelComponent::Percent);
    }
    const QImage after = chart.toImage(1);
    // The frame must change, and it must equal a fresh paint of the current model, so no earlier
    // frame is reused.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, paintedImage(chart.model(), kSize));
}

TEST(ChartPaint, AHandleKeptFromBeforeTheFirstFrameChangesTheNextFrame) {
    Chart chart;
    showPie(chart, 3);
    // The handle is taken before any frame is drawn and must still reach the model afterwards.
    SeriesCollectionRef series = chart.Plot().SeriesCollection();
    const QImage before = chart.toImage(1);
    series.Item(2).DataPoints().Item(-1).Brush().FillColor().Set(255, 0, 0);
    const QImage after = chart.toImage(1);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, paintedImage(chart.model(), kSize));
}

// Pixels whose centre lies more than 1.5 px outside `corners` that are not white.
int inkOutside(const QImage& image, const QPolygonF& corners) {
    QPainterPath shape;
    shape.addPolygon(corners);
    shape.closeSubpath();
    QPainterPathStroker edge;
    edge.setWidth(3);
    // A 3 px stroke adds 1.5 px on each side of the polygon, the tolerance for antialiasing.
    const QPainterPath allowed = shape.united(edge.createStroke(shape));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel is tested at its centre.
            if (!allowed.contains(QPointF(x + 0.5, y + 0.5)) &&
                image.pixelColor(x, y) != QColor(Qt::white)) {
                ++count;
            }
        }
    }
    return count;
}

TEST(ChartPaint, StackedMarksStayInTheirTextsBox) {
    // A letter carrying 63 combining acute accents, and a Tibetan letter carrying a tall stack of
    // vowel signs.
    const QString stacks[] = {u"a"_s + QString(63, QChar(0x0301)),
                              u"ཀ"_s + QString(20, QChar(0x0F72)) + u"ོོོ"_s};
    const QFont font = chartFont();
    const FontTextMetrics metrics(font);
    for (const QString& text : stacks) {
        for (const double rotation : {0.0, -45.0, -90.0}) {
            SCOPED_TRACE(::testing::Message() << text.size() << " units, turned " << rotation);
            ChartGeometry geometry;
            geometry.backdrop = QRectF(0, 0, 200, 200);
            // The box is exactly one line high and as wide as the text, so every stacked mark
            // above or below must be clipped or fitted into it.
            TextBox label{QRectF(80, 92, metrics.width(text), metrics.lineHeight()), text};
            label.rotationDegrees = rotation;
            geometry.bar.categoryLabels.push_back(label);
            QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            paintChart(painter, geometry, font);
            painter.end();
            EXPECT_EQ(inkOutside(image, drawnCorners(label)), 0);
            // At least some dark ink must appear, so a label that draws nothing cannot pass.
            EXPECT_GT(countPixels(image, QRectF(0, 0, 199, 199), 1, isDark), 0);
        }
    }
}

TEST(ChartPaint, EachLineOfALabelIsDrawnInItsShareOfTheBox) {
    const QFont font = chartFont();
    const FontTextMetrics metrics(font);
    const double line = metrics.lineHeight();
    for (const QString& text : {u" 東\n京\n都"_s, u" North\nAmerican\nstores"_s}) {
        SCOPED_TRACE(text.toStdString());
        ChartGeometry geometry;
        geometry.backdrop = QRectF(0, 0, 200, 200);
        // The box is as wide as the widest line and three lines high, top-aligned and centred.
        TextBox label{QRectF(60, 40, metrics.width(u"American"_s), 3 * line), text,
                      Qt::AlignHCenter | Qt::AlignTop, TextRole::Category};
        geometry.bar.categoryLabels.push_back(label);
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        paintChart(painter, geometry, font);
        painter.end();
        EXPECT_EQ(inkOutside(image, drawnCorners(label)), 0);
        for (int i = 0; i < 3; ++i) {
            // Line i owns the band from top + i × lineHeight, one line high.
            const QRectF share(label.box.left(), label.box.top() + i * line, label.box.width(),
                               line);
            EXPECT_GT(countPixels(image, share, 1, isDark), 3) << "line " << i;
        }
    }
}

TEST(ChartPaint, TextIsDrawnInThePixelSizedChartFont) {
    const QFont font = chartFont();
    // A pixel size, not a point size, keeps text the same in device-independent pixels.
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic"));
}

}  // namespace
}  // namespace ChartLib
