#pragma once

#include <QPointF>
#include <QRectF>

#include <string>
#include <vector>

#include "chartlib/layout/chart_geometry.h"

namespace ChartLib::testing {

// Whether two texts' drawn boxes, turned as drawn, share any area (touching edges do not).
bool textsMeet(const TextBox& a, const TextBox& b);
// Whether a text's drawn box shares any area with `rect`.
bool textMeetsRect(const TextBox& text, const QRectF& rect);
// Whether `rect` shares any area with the disc of `radius` around `center`.
bool meetsDisc(const QRectF& rect, const QPointF& center, double radius);

// What every frame keeps to, checked over its drawn texts: no two meet, none leaves the
// backdrop, none covers a bar or the pie's disc. Returns one line per fault, none when the
// frame keeps to all. Free of any test framework, so that fuzz targets can use it too.
std::vector<std::string> textLayoutFaults(const ChartGeometry& geometry);

}  // namespace ChartLib::testing
