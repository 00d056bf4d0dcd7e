// Any bytes as the argument text: split into the eight fields, each shown as text, the
// caption chosen and the chart type read. When the text splits, the fields joined again with "|"
// are the text byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/launch_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fields = chartview::LaunchFields::split(text);
    if (!fields) {
        return 0;
    }
    std::string joined;
    for (int i = 0; i < chartview::LaunchFields::kCount; ++i) {
        const auto field = static_cast<chartview::LaunchField>(i);
        joined += (i > 0 ? "|" : "") + (*fields)[field];
        [[maybe_unused]] const QString shown = fields->text(field);
    }
    if (joined != text) {
        std::abort();
    }
    [[maybe_unused]] const QString caption = fields->chosenCaption();
    [[maybe_unused]] const ChartLib::ChartType type = fields->chartType();
    return 0;
}
