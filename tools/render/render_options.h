#pragma once

#include <QSize>
#include <QString>

#include <optional>
#include <string>
#include <variant>

#include "load/client_geometry.h"
#include "render/export_file.h"
#include "render/range_option.h"

namespace chartview {

// What chartview-render was asked to do.
struct RenderOptions {
    QString outputPath;                       // empty: no file; "-": standard output
    ExportFormat format = ExportFormat::Png;  // of the output: --format, else its extension
    QSize size = kStoredClientSize;           // client area, logical pixels
    double scale = 1.0;                       // device pixel ratio of a PNG
    bool describe = false;                    // print the chart as JSON
    std::string argumentText;                 // the remaining arguments joined by single spaces

    // The categories drawn (--range); none: every category.
    std::optional<CategoryRangeOption> range;
};

enum class RenderRequest { Help, Version };

// Why the options cannot be used (shown on stderr; exit status 64).
struct OptionError {
    std::string message;
};

// Reads `-o FILE`, `--format png|svg|pdf`, `--size WxH`, `--scale F`, `--describe`,
// `--range FIRST:LAST`, `--help`, `--version` and `--` (which ends the options); the
// arguments after them make the argument text. The format is --format's, else FILE's
// extension; `-o -` writes standard output (PNG unless --format says otherwise), so it
// cannot go with --describe. Whether a range fits the chart is known only from the data
// file (see rangeMisfit).
std::variant<RenderOptions, RenderRequest, OptionError> parseRenderOptions(int argc,
                                                                           const char* const* argv);

}  // namespace chartview
