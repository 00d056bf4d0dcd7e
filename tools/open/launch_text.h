#pragma once

#include <QString>

#include <optional>

namespace chartview::open {

// The chart the launcher asks the viewer for.
enum class ChartChoice { Bar, Pie };

// The launcher's own words in the viewer's text: its series names, translated by the caller.
struct SeriesNames {
    QString first;
    QString second;
};

// The viewer's argument text for `file`: "FILE|NAME|NAME|0|K|FIRST|SECOND|1", NAME being the
// file's base name and K 0 for a bar chart, 1 for a pie. Nothing when `file` holds the field
// separator, which would change the fields the viewer reads.
std::optional<QString> launchText(const QString& file, ChartChoice chart, const SeriesNames& names);

}  // namespace chartview::open
