/*
 * Implements the handle methods that check their arguments before reaching the model. Series, row
 * and column numbers arrive 1-based, are range-checked against the model's current counts, and are
 * passed on 0-based. Any label level but 1 and any data point index but -1 throw ChartError. Every
 * check comes before the model call it guards, so a call that throws has changed nothing through
 * that call.
 */
#include "chartlib/model/object_model.h"

#include <string>

namespace ChartLib {

namespace {

void checkLabelLevel(int level) {
    if (level != 1) {
        throw ChartError("label level " + std::to_string(level) +
                         " is not supported: only level 1 is");
    }
}

// Series first..last (1-based), checked as the control reports them.
SeriesRun checkedRun(const ChartModel& model, int first, int last) {
    checkRange("series", first, 1, model.seriesCount());
    // The lower bound is first, so the run holds at least one series and never more than up to
    // seriesCount().
    checkRange("last series", last, first, model.seriesCount());
    // Converts to a 0-based start and a count: first 2, last 4 give SeriesRun(1, 3), series
    // indices 1, 2 and 3.
    return SeriesRun(first - 1, last - first + 1);
}

}  // namespace

void ColorRef::setAutomatic(bool automatic) {
    model_.checkSeries(series_);  // a handle may outlive its series: checked all the same
    if (!automatic) {
        return;  // the colour stays as it is until Set gives one
    }
    if (which_ == Which::Fill) {
        model_.resetFillColor(series_);
    } else {
        model_.resetPatternColor(series_);
    }
}

void ColorRef::Set(int red, int green, int blue) {
    model_.checkSeries(series_);
    checkRange("red", red, 0, 255);
    checkRange("green", green, 0, 255);
    checkRange("blue", blue, 0, 255);
    // The casts cannot truncate: each channel was checked to lie in 0 to 255 just above.
    const Rgb color{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
    if (which_ == Which::Fill) {
        model_.setFillColor(series_, color);
    } else {
        model_.setPatternColor(series_, color);
    }
}

DataPointRef DataPointsRef::Item(int index) {
    if (index != -1) {
        throw ChartError("data point " + std::to_string(index) +
                         " is not supported: only -1, the whole series, is");
    }
    model_.checkSeries(series_);
    return {model_, series_};
}

SeriesRef SeriesCollectionRef::Item(int i) {
    checkRange("series", i, 1, model_.seriesCount());
    return {model_, i - 1};
}

SeriesRef SeriesCollectionRef::Items(int first, int last) {
    return {model_, checkedRun(model_, first, last)};
}

void SeriesCollectionRef::Repeat(int first, int last) {
    model_.repeatSeriesStyles(checkedRun(model_, first, last));
}

LabelRef LabelsRef::Item(int level) {
    checkLabelLevel(level);
    // The returned axis is discarded; the call is made only so that any check the model's lookup
    // makes happens when the handle is made.
    model_.axis(axisId_);
    return {model_, axisId_};
}

AxisRef PlotRef::Axis(AxisId axisId) {
    model_.axis(axisId);
    return {model_, axisId};
}

QString DataGridRef::columnLabel(int column, int level) const {
    checkLabelLevel(level);
    checkRange("column", column, 1, model_.seriesCount());
    // Columns are the series: column c reads the label of series c - 1.
    return model_.seriesLabel(column - 1);
}

void DataGridRef::setColumnLabel(int column, int level, const QString& text) {
    checkLabelLevel(level);
    checkRange("column", column, 1, model_.seriesCount());
    model_.setSeriesLabel(column - 1, text);
}

QString DataGridRef::rowLabel(int row, int level) const {
    checkLabelLevel(level);
    checkRange("row", row, 1, model_.rowCount());
    return model_.rowLabel(row - 1);
}

void DataGridRef::setRowLabel(int row, int level, const QString& text) {
    checkLabelLevel(level);
    checkRange("row", row, 1, model_.rowCount());
    model_.setRowLabel(row - 1, text);
}

}  // namespace ChartLib
