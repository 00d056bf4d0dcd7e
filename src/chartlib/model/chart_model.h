#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "chartlib/data/data_array.h"
#include "chartlib/model/chart_error.h"
#include "chartlib/model/series_style.h"
#include "chartlib/model/series_styles.h"

namespace ChartLib {

struct AxisSettings {
    QString labelFormat;  // "" = general number format
    bool hidden = false;
};

// How the data grid reads a DataArray: column 0 holds row labels when none of its cells is a
// double and another column exists; row 0 holds column labels likewise; the rest are values.
struct GridShape {
    bool labelColumn = false;
    bool labelRow = false;
    int rows = 0;    // data rows
    int series = 0;  // series columns
};
GridShape readGridShape(const DataArray& data);

// Series `first` to `first + count - 1` (0-based, count >= 1). One series is a run of one.
struct SeriesRun {
    SeriesRun(int series) : first(series) {}  // NOLINT: converts implicitly, one series
    SeriesRun(int first, int count) : first(first), count(count) {}
    int first = 0;
    int count = 1;
};

// Everything the chart shows: its data (kept as handed over, not copied), the data grid's
// shape and labels, per-series settings and chart-wide settings. Plain data with checked
// mutators; indices here are 0-based (the object model in object_model.h counts from 1).
// Layout and painting read only this.
class ChartModel {
public:
    ChartModel() = default;

    // The whole data: replaces data, shape, labels and series settings.
    void setChartData(DataArray&& data);
    const DataArray& data() const { return data_; }
    const GridShape& shape() const { return shape_; }
    int rowCount() const { return shape_.rows; }
    int seriesCount() const { return shape_.series; }

    // The value of data row `row` in series `series`; nullopt for an empty (or text) cell.
    std::optional<double> value(int row, int series) const {
        const int r = row + shape_.labelRow;
        const int c = series + shape_.labelColumn;
        if (data_.kind(r, c) != CellKind::Number) {
            return std::nullopt;
        }
        return data_.number(r, c);
    }

    // Label level 1 of a data row / series column: the one set through the data grid, else
    // the label cell of the data, else "Row n" / "Series n" (n from 1).
    QString rowLabel(int row) const;
    QString seriesLabel(int series) const;
    void setRowLabel(int row, const QString& text);
    void setSeriesLabel(int series, const QString& text);

    bool showLegend() const { return showLegend_; }
    void setShowLegend(bool show) {
        showLegend_ = show;
        changed();
    }
    ChartType chartType() const { return chartType_; }
    void setChartType(ChartType type);  // Bar2d or Pie2d, else ChartError

    const AxisSettings& axis(AxisId id) const;
    void setAxisLabelFormat(AxisId id, const QString& format);
    void setAxisHidden(AxisId id, bool hidden);

    // Series settings, defaults applied for what was never set.
    const SeriesStyle& seriesStyle(int series) const;
    // Which series' settings satisfy `holds` (a flag for each series, from 0), for a pass over
    // a million series that asks each distinct settings once. Read it before settings change.
    template <class Predicate>
    SeriesFlags seriesWhere(Predicate&& holds) const {
        return series_.where(holds);
    }
    Rgb fillColor(int series) const;  // set, or the control's automatic colour
    const QString& percentFormat(int series) const;
    // Each setter makes its setting on every series of the run, as many calls for one series
    // each would, at a fraction of their cost.
    void setFillColor(SeriesRun series, Rgb color);
    void resetFillColor(SeriesRun series);  // back to the automatic colour
    void setBrushStyle(SeriesRun series, BrushStyle style);
    void setPatternCode(SeriesRun series, int code);
    void setPatternColor(SeriesRun series, Rgb color);
    void resetPatternColor(SeriesRun series);  // back to the default
    void setLabelLocation(SeriesRun series, LabelLocation location);
    void setLabelComponent(SeriesRun series, LabelComponent components);
    void setPercentFormat(SeriesRun series, const QString& format);
    // Gives every series after the run the settings of the series `cycle.count` before it, so
    // that the settings of the run repeat to the end.
    void repeatSeriesStyles(SeriesRun cycle);

    // Grows with every change through any setter (handles included), so that whatever is
    // made from the model (the values pass, a frame's geometry) knows when it is stale.
    std::uint64_t revision() const { return revision_; }
    // Called at every change, as the revision grows (a widget showing the model repaints,
    // whoever made the change). None at first; a copy or a move of the model leaves it behind,
    // as it belongs to whoever set it.
    void setChangeListener(std::function<void()> listener) { listener_.call = std::move(listener); }

    // Throws ChartError unless `series` is one of the data's series (reported 1-based, as the
    // control counts).
    void checkSeries(int series) const {
        checkRange("series", std::int64_t{series} + 1, 1, shape_.series);
    }
    void checkSeries(SeriesRun run) const {
        checkSeries(run.first);
        checkRange("last series", std::int64_t{run.first} + run.count, run.first + 1,
                   shape_.series);
    }

private:
    // Reported in the control's 1-based terms.
    void checkRow(int row) const { checkRange("row", std::int64_t{row} + 1, 1, shape_.rows); }
    // Counts a change and tells the listener.
    void changed() {
        ++revision_;
        if (listener_.call) {
            listener_.call();
        }
    }
    // Checks `series`, counts the change, and applies `change` (named by which setting it
    // makes and its value) to the settings of each series of the run.
    template <class Change>
    void changeStyle(SeriesRun series, std::uint32_t which, std::uint32_t value, Change&& change);

    DataArray data_;
    GridShape shape_;
    SeriesStyles series_;
    std::unordered_map<int, QString> rowLabels_;
    std::unordered_map<int, QString> seriesLabels_;
    std::vector<QString> formatTexts_{QString()};  // interned, id 0 = ""
    QHash<QString, std::uint32_t> formatIds_;
    std::uint32_t lastFormatId_ = 0;
    std::array<AxisSettings, kAxisCount> axes_{};
    bool showLegend_ = false;
    ChartType chartType_ = ChartType::Bar2d;
    std::uint64_t revision_ = 0;
    // Not taken along by a copy or a move: it belongs to whoever set it.
    struct Listener {
        Listener() = default;
        Listener(const Listener&) {}
        Listener& operator=(const Listener&) { return *this; }
        std::function<void()> call;
    } listener_;
};

// The control's automatic fill for a series whose fill was never set.
Rgb automaticFill(int series);

}  // namespace ChartLib
