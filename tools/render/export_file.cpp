/*
 * Draws a Chart as PNG, SVG or PDF bytes in memory, then writes them through io::OutputFile to a
 * path or to standard output. exportChart picks a drawer by format, and every drawer paints
 * through paintChart. SVG and PDF are set to 96 logical pixels per inch, and a PNG has its size
 * multiplied by the device pixel ratio. Running out of memory while drawing or encoding a PNG
 * gives a DataError that names the path. Write failures give a Software failure, except a pipe
 * reader going away, which gives OutputClosed with no message.
 */
#include "render/export_file.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QThreadPool>

#include <cmath>
#include <new>
#include <variant>
#include <vector>

#include "chartlib/widget/chart.h"
#include "load/memory_budget.h"
#include "render/png_encoder.h"
#include "shared_io/output_file.h"
#include "translation/user_language.h"

namespace chartview {

using namespace Qt::StringLiterals;

namespace {

// One logical pixel is 1/96 inch on every device, so every format shows the same picture.
constexpr int kLogicalDpi = 96;
// Kept as a double so the division stays fractional until mebibytes rounds it.
constexpr double kMiB = 1024.0 * 1024.0;

// "-" is shown as the translated words for standard output. Other paths are encoded the way the
// file system receives them.
std::string pathText(const QString& path) {
    return path == kStandardOutputPath ? translate("ExportFile", "standard output").toStdString()
                                       : QFile::encodeName(path).toStdString();
}

// Rounds up, so any partial MiB counts as a whole one: 1 byte gives 1, and 4 MiB plus 1 byte gives
// 5.
long long mebibytes(double bytes) {
    return static_cast<long long>(std::ceil(bytes / kMiB));
}

// Four bytes per pixel, matching the 32-bit image that drawPng allocates. For example, 1000x500
// pixels is 2,000,000 bytes. Using double keeps huge sides from overflowing int.
double pngBytes(QSize pixels) {
    return 4.0 * pixels.width() * pixels.height();
}

// For example, 32768x32768 pixels is reported as needing 4096 MiB.
ProcessFailure tooLarge(const QString& path, QSize pixels) {
    return {ExitStatus::DataError,
            pathText(path) + ": " +
                translate("ExportFile", "too large for memory (a %1x%2 PNG needs %3 MiB)")
                    .arg(pixels.width())
                    .arg(pixels.height())
                    .arg(mebibytes(pngBytes(pixels)))
                    .toStdString()};
}

// Paints the chart onto `device`. When memory runs out the painter is left alive on purpose:
// destroyed while still active it would end again in its destructor, where a second throw
// ends the process.
void paintChart(const ChartLib::Chart& chart, QPaintDevice& device) {
    auto* painter = new QPainter(&device);
    chart.drawTo(*painter);
    painter->end();
    delete painter;
}

// Painted straight into an opaque format: a conversion afterwards would go through Qt's
// thread pool and cost a second copy of the picture.
std::variant<std::vector<QByteArray>, ProcessFailure> drawPng(const ChartLib::Chart& chart,
                                                              QSize size, double scale,
                                                              const QString& path) {
    // QImage gives a null image when it cannot allocate the buffer. That case is reported with the
    // same too-large line as the up-front check.
    QImage image(pngPixels(size, scale), QImage::Format_RGB32);
    if (image.isNull()) {
        return tooLarge(path, pngPixels(size, scale));
    }
    // With the ratio set, painting in logical coordinates fills the scaled pixels. For example,
    // 779x530 at scale 2 becomes a 1558x1060 image.
    image.setDevicePixelRatio(scale);
    // A new QImage's pixels are uninitialised, so the background is set before painting.
    image.fill(Qt::white);
    paintChart(chart, image);
    try {
        // Encodes with as many threads as the global pool allows, and returns the file as ordered
        // pieces.
        return encodePng(image, QThreadPool::globalInstance()->maxThreadCount());
    } catch (const std::bad_alloc&) {
        return ProcessFailure{
            ExitStatus::DataError,
            pathText(path) + ": " +
                translate("ExportFile", "too large for memory (ran out while encoding)")
                    .toStdString()};
    }
}

QByteArray drawSvg(const ChartLib::Chart& chart, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // A size and a view box of the same extent give an SVG whose user units equal logical pixels.
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kLogicalDpi);
    paintChart(chart, svg);
    return bytes;
}

QByteArray drawPdf(const ChartLib::Chart& chart, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kLogicalDpi);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // PDF sizes are in points, 72 per inch, against 96 logical pixels per inch. For example,
        // 779x530 becomes 584.25x397.5 points.
        pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / kLogicalDpi, QPageSize::Point));
        paintChart(chart, pdf);
    }
    return bytes;
}

}  // namespace

std::optional<ExportFormat> exportFormatNamed(const QString& name) {
    // Matches regardless of case: "PNG" and "Png" both match. Anything else, including an empty
    // name, gives nothing.
    const QString lower = name.toLower();
    if (lower == u"png"_s) {
        return ExportFormat::Png;
    }
    if (lower == u"svg"_s) {
        return ExportFormat::Svg;
    }
    if (lower == u"pdf"_s) {
        return ExportFormat::Pdf;
    }
    return std::nullopt;
}

QSize pngPixels(QSize size, double scale) {
    // Rounded up so a fractional result never loses a pixel: 779 at scale 1.5 is 1168.5, which
    // gives 1169.
    return {static_cast<int>(std::ceil(size.width() * scale)),
            static_cast<int>(std::ceil(size.height() * scale))};
}

std::optional<ProcessFailure> pngMemoryFailure(const QString& path, QSize pixels) {
    // When no bound is known, the check passes. It refuses only when the estimate exceeds the
    // bytes reported available.
    const std::optional<std::uint64_t> available = availableMemoryBytes();
    if (available && pngBytes(pixels) > static_cast<double>(*available)) {
        return tooLarge(path, pixels);
    }
    return std::nullopt;
}

std::optional<ProcessFailure> exportChart(const ChartLib::Chart& chart, QSize size, double scale,
                                          const QString& path, ExportFormat format) {
    std::vector<QByteArray> pieces;  // the file's bytes, in order
    if (format == ExportFormat::Png) {
        auto png = drawPng(chart, size, scale, path);
        if (auto* failure = std::get_if<ProcessFailure>(&png)) {
            return std::move(*failure);
        }
        pieces = std::move(std::get<std::vector<QByteArray>>(png));
    } else if (format == ExportFormat::Svg) {
        pieces.push_back(drawSvg(chart, size));
    } else {
        pieces.push_back(drawPdf(chart, size));
    }
    io::OutputFile file;
    // The file is opened only after drawing has succeeded, so a failed drawing never opens the
    // path.
    auto failure = file.open(QFile::encodeName(path).toStdString());
    // Stops at the first failed write, and commit runs only when every piece was written.
    for (auto piece = pieces.cbegin(); !failure && piece != pieces.cend(); ++piece) {
        failure = file.write(std::string_view(piece->constData(), piece->size()));
    }
    if (!failure) {
        failure = file.commit();
    }
    // A pipe reader that went away is not treated as an error, so no message goes with it.
    if (failure && failure->readerGone) {
        return ProcessFailure{ExitStatus::OutputClosed, {}};
    }
    if (failure) {
        const QString reason = QString::fromLocal8Bit(failure->reason);
        const QString message =
            path == kStandardOutputPath
                ? translate("ExportFile", "cannot write to standard output: %1").arg(reason)
                : translate("ExportFile", "cannot write %1: %2").arg(path, reason);
        return ProcessFailure{ExitStatus::Software, message.toStdString()};
    }
    return std::nullopt;
}

}  // namespace chartview
