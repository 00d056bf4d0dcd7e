#pragma once

#include <QSize>
#include <QString>

#include <optional>

#include "load/load_outcome.h"

namespace ChartLib {
class Chart;
}

namespace chartview {

// The picture formats chartview-render writes.
enum class ExportFormat { Png, Svg, Pdf };

// The format that `name` names ("png", "svg" or "pdf", any case), if any.
std::optional<ExportFormat> exportFormatNamed(const QString& name);

// The path that names standard output.
inline constexpr QStringView kStandardOutputPath = u"-";

// The largest PNG side in device pixels that chartview-render writes.
inline constexpr int kMaxPngSide = 32768;

// The device pixels of a PNG of `size` logical pixels at device pixel ratio `scale`.
QSize pngPixels(QSize size, double scale);

// Why a PNG of `pixels` cannot be drawn in the memory this process may still take (65), if
// it cannot; `path` names the file in the line.
std::optional<ProcessFailure> pngMemoryFailure(const QString& path, QSize pixels);

// Draws the chart, placed at `size` logical pixels, into `path` ("-": standard output) as
// `format`: a PNG at device pixel ratio `scale`, an SVG or a PDF. The picture is made in
// memory, then written by io::OutputFile (a regular file whole or not at all). Fails with 65
// when the picture does not fit in memory and 70 when the file cannot be written, each with
// its line; when the reader of a pipe or FIFO goes away, quietly with 141.
std::optional<ProcessFailure> exportChart(const ChartLib::Chart& chart, QSize size, double scale,
                                          const QString& path, ExportFormat format);

}  // namespace chartview
