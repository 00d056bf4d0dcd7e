/*
 * Turns the render tool's command line into RenderOptions, a help or version request, or an
 * OptionError with a translated message. Options are read left to right until "--" or the first
 * argument that is not an option. Each parse helper only writes its output when the text is valid.
 * After the loop, the options are checked against each other: there must be something to do,
 * --format needs -o, and standard output cannot carry both a file and --describe. Then the format
 * is settled from --format and the file's extension. Last, a PNG's device size is checked against
 * kMaxPngSide.
 */
#include "render/render_options.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <string_view>

#include "input/launch_fields.h"
#include "render/export_file.h"
#include "translation/user_language.h"

namespace chartview {

namespace {

constexpr int kMaxSide = 16384;
constexpr double kMaxScale = 8.0;

bool parseSize(std::string_view text, QSize& size) {
    // Splits at the first 'x', so "800x600x2" fails when the height's parse stops at the second
    // 'x'. "x600" fails because the empty width cannot parse.
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    int width = 0;
    int height = 0;
    const auto w = std::from_chars(text.data(), text.data() + x, width);
    const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    // from_chars accepts a leading '-' for int, but the check for at least 1 then rejects it.
    if (w.ec != std::errc{} || w.ptr != text.data() + x || h.ec != std::errc{} ||
        h.ptr != text.data() + text.size() || width < 1 || height < 1 || width > kMaxSide ||
        height > kMaxSide) {
        return false;
    }
    size = QSize(width, height);
    return true;
}

bool parseScale(std::string_view text, double& scale) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() ||
        !(value > 0 && value <= kMaxScale)) {
        return false;
    }
    scale = value;
    return true;
}

// The output's format from --format (`named`, empty when not given) and the output's name.
std::variant<ExportFormat, OptionError> outputFormat(const QString& path, const QString& named) {
    // Standard output has no name to take an extension from; it defaults to PNG unless --format
    // names another.
    const bool toStdout = path == kStandardOutputPath;
    const QString extension = toStdout ? QString() : QFileInfo(path).suffix();
    const std::optional<ExportFormat> byExtension = exportFormatNamed(extension);
    if (named.isEmpty()) {
        if (toStdout) {
            return ExportFormat::Png;
        }
        if (!byExtension) {
            return OptionError{
                translate("RenderOptions",
                          "-o: the file name must end in .png, .svg or .pdf, or give --format")
                    .toStdString()};
        }
        return *byExtension;
    }
    const std::optional<ExportFormat> format = exportFormatNamed(named);
    if (!format) {
        return OptionError{
            translate("RenderOptions", "--format: expected png, svg or pdf").toStdString()};
    }
    // An extension that names a format must agree: "out.svg" with --format pdf is refused. An
    // unknown extension, as in "out.dat" with --format png, is accepted.
    if (byExtension && *byExtension != *format) {
        return OptionError{
            translate("RenderOptions", "--format %1 differs from the file name's .%2")
                .arg(named, extension)
                .toStdString()};
    }
    return *format;
}

std::optional<OptionError> checkPngSize(const RenderOptions& options) {
    if (options.outputPath.isEmpty() || options.format != ExportFormat::Png) {
        return std::nullopt;
    }
    // The limit applies to the device pixels pngPixels derives from size and scale, not to the
    // logical --size alone.
    const QSize pixels = pngPixels(options.size, options.scale);
    if (pixels.width() <= kMaxPngSide && pixels.height() <= kMaxPngSide) {
        return std::nullopt;
    }
    return OptionError{
        translate("RenderOptions",
                  "--size and --scale: a PNG of %1x%2 device pixels is beyond %3 on a side")
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(kMaxPngSide)
            .toStdString()};
}

}  // namespace

std::variant<RenderOptions, RenderRequest, OptionError> parseRenderOptions(
    int argc, const char* const* argv) {
    RenderOptions options;
    QString formatName;
    // i outlives the loop. It ends at the first argument not read as an option, or at argc when
    // all were read.
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A value option given as the last argument has no value. It falls through to the "unknown
        // option or missing value" error.
        const bool hasValue = i + 1 < argc;
        if (arg == "--") {
            ++i;
            break;
        } else if (arg == "--help" || arg == "--version") {
            return arg == "--help" ? RenderRequest::Help : RenderRequest::Version;
        } else if (arg == "--describe") {
            options.describe = true;
        } else if (arg == "-o" && hasValue) {
            options.outputPath = QFile::decodeName(argv[++i]);
            if (options.outputPath.isEmpty()) {
                return OptionError{
                    translate("RenderOptions", "-o: the file name is empty").toStdString()};
            }
        } else if (arg == "--format" && hasValue) {
            // Kept as text and resolved after the loop, because -o may come after --format.
            formatName = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--size" && hasValue) {
            if (!parseSize(argv[++i], options.size)) {
                return OptionError{
                    translate("RenderOptions", "--size: expected WIDTHxHEIGHT, 1 to 16384 each")
                        .toStdString()};
            }
        } else if (arg == "--scale" && hasValue) {
            if (!parseScale(argv[++i], options.scale)) {
                return OptionError{
                    translate("RenderOptions", "--scale: expected a number above 0, at most 8")
                        .toStdString()};
            }
        } else if (arg == "--range" && hasValue) {
            options.range = parseCategoryRange(argv[++i]);
            if (!options.range) {
                return OptionError{
                    translate(
                        "RenderOptions",
                        "--range: expected FIRST:LAST, category numbers from 1, FIRST <= LAST")
                        .toStdString()};
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return OptionError{
                translate("RenderOptions", "unknown option or missing value: %1")
                    .arg(QString::fromLocal8Bit(arg.data(), static_cast<qsizetype>(arg.size())))
                    .toStdString()};
        } else {
            break;
        }
    }
    // These checks run in order, so the first failing one is the message shown.
    if (options.outputPath.isEmpty() && !options.describe) {
        return OptionError{
            translate("RenderOptions", "nothing to do: give -o FILE, --describe or both")
                .toStdString()};
    }
    if (options.outputPath.isEmpty() && !formatName.isEmpty()) {
        return OptionError{
            translate("RenderOptions", "--format: there is no -o FILE to write").toStdString()};
    }
    if (options.outputPath == kStandardOutputPath && options.describe) {
        return OptionError{
            translate("RenderOptions", "-o - and --describe would both write to standard output")
                .toStdString()};
    }
    if (!options.outputPath.isEmpty()) {
        auto format = outputFormat(options.outputPath, formatName);
        if (auto* error = std::get_if<OptionError>(&format)) {
            return std::move(*error);
        }
        options.format = std::get<ExportFormat>(format);
    }
    if (auto error = checkPngSize(options)) {
        return std::move(*error);
    }
    options.argumentText = joinArguments(argc - i + 1, argv + i - 1);
    return options;
}

}  // namespace chartview
