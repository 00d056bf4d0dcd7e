#include "test_models.h"

#include <algorithm>
#include <cmath>

namespace ChartLib::testing {

using namespace Qt::StringLiterals;

ChartModel barModel(const std::vector<std::vector<std::optional<double>>>& rows) {
    const int seriesCount = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    DataArray data(static_cast<int>(rows.size()) + 1, seriesCount + 1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::u16string label = u"r" + std::u16string(1, char16_t(u'0' + row % 10));
        data.setText(static_cast<int>(row) + 1, 0, label);
        for (int s = 0; s < seriesCount; ++s) {
            if (const auto value = rows[row][static_cast<std::size_t>(s)]) {
                data.setNumber(static_cast<int>(row) + 1, s + 1, *value);
            }
        }
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setChartType(ChartType::Bar2d);
    model.setAxisLabelFormat(AxisId::Value, u"#,###"_s);
    return model;
}

ChartModel pieModel(const std::vector<double>& values) {
    const int count = static_cast<int>(values.size());
    DataArray data(2, count + 1);
    data.setText(1, 0, u" Pie");
    for (int s = 0; s < count; ++s) {
        data.setText(0, s + 1, u" slice");
        data.setNumber(1, s + 1, values[static_cast<std::size_t>(s)]);
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setShowLegend(true);
    model.setChartType(ChartType::Pie2d);
    for (int s = 0; s < count; ++s) {
        model.setLabelLocation(s, LabelLocation::Outside);
        model.setLabelComponent(s, LabelComponent::Percent);
        model.setPercentFormat(s, u"0%"_s);
    }
    return model;
}

namespace {

// The drawn box a hair smaller, so that boxes that only touch do not meet.
QPolygonF shrunk(const TextBox& text) {
    constexpr double kHair = 1e-3;
    TextBox inner = text;
    inner.box.adjust(kHair, kHair, -kHair, -kHair);
    return drawnCorners(inner);
}

}  // namespace

bool textsMeet(const TextBox& a, const TextBox& b) {
    if (a.rotationDegrees == 0 && b.rotationDegrees == 0) {
        return a.box.intersects(b.box);
    }
    return shrunk(a).intersects(shrunk(b));
}

bool textMeetsRect(const TextBox& text, const QRectF& rect) {
    if (text.rotationDegrees == 0) {
        return text.box.intersects(rect);
    }
    return shrunk(text).intersects(QPolygonF(rect));
}

ChartModel labelledBarModel(const std::vector<QString>& labels) {
    const int rows = static_cast<int>(labels.size());
    DataArray data(rows + 1, 2);
    data.setText(0, 1, u"Series");
    for (int row = 0; row < rows; ++row) {
        data.setText(row + 1, 0, labels[std::size_t(row)].toStdU16String());
        data.setNumber(row + 1, 1, row + 1);
    }
    ChartModel model;
    model.setChartData(std::move(data));
    model.setChartType(ChartType::Bar2d);
    model.setShowLegend(true);
    return model;
}

bool meetsDisc(const QRectF& rect, const QPointF& center, double radius) {
    const double dx = std::max({rect.left() - center.x(), 0.0, center.x() - rect.right()});
    const double dy = std::max({rect.top() - center.y(), 0.0, center.y() - rect.bottom()});
    // A hair of tolerance: boxes placed against the circle may touch it.
    return dx * dx + dy * dy < radius * radius - 1e-6;
}

}  // namespace ChartLib::testing
