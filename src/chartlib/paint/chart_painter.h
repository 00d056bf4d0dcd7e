#pragma once

#include <QRectF>

class QFont;
class QPainter;

namespace ChartLib {

class ChartModel;
struct ChartGeometry;
struct ChartValues;

// Draws a frame that layoutChart made, in `font` (the face its metrics measured). Decides
// nothing: every position, text and fill comes from `geometry`, so whatever reports the
// geometry (the window's hit tests, --describe) reports what is drawn.
void paintChart(QPainter& painter, const ChartGeometry& geometry, const QFont& font);

// Lays out and draws the whole chart (backdrop, plot, axes, labels, legend) into `area`, in
// logical pixels, in the chart font. For callers that keep no geometry (tests, benchmarks).
void paintChart(QPainter& painter, const ChartModel& model, const QRectF& area);
// The same, with the values' one pass made beforehand (scanChartValues), so that a frame costs
// what its pixels cost whatever the number of records.
void paintChart(QPainter& painter, const ChartModel& model, const ChartValues& values,
                const QRectF& area);

}  // namespace ChartLib
