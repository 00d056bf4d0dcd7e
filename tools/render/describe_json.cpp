/*
 * Serialises a chart's model and its laid-out geometry into one JSON document through JsonWriter's
 * streaming calls. describeChart writes the top-level object in a fixed key order: header fields,
 * label arrays, axes, one object per series, then the drawn texts and the counts of hidden ones.
 * The pie disc and its leaders are added only for a 2D pie, and the view only when one is given.
 * Each helper writes either a key with its complete value or one whole array element, so every
 * begin is matched by its end before the next key.
 */
#include "render/describe_json.h"

#include <string>

#include "chartlib/model/chart_model.h"
#include "chartlib/text/chart_texts.h"
#include "render/json_writer.h"

namespace chartview {

namespace {

// Writes the colour under `name` as an array of three integers, [red, green, blue].
void writeRgb(JsonWriter& json, const char* name, ChartLib::Rgb color) {
    json.key(name);
    json.beginArray();
    json.integer(color.red);
    json.integer(color.green);
    json.integer(color.blue);
    json.endArray();
}

// `labelOf` is called once for each index from 0 to count-1, so a count of 0 gives an empty array.
// The callers' lambdas capture the model by reference.
void writeLabels(JsonWriter& json, const char* name, int count, auto labelOf) {
    json.key(name);
    json.beginArray();
    for (int i = 0; i < count; ++i) {
        json.string(labelOf(i));
    }
    json.endArray();
}

// An axis is keyed by its id's number.
void axisKey(JsonWriter& json, ChartLib::AxisId id) {
    // The temporary string lives only until this statement ends, so key() must use or copy it
    // during the call.
    json.key(std::to_string(ChartLib::codeOf(id)).c_str());
}

// Only the value axis's label format and the secondary value axis's hidden flag are written. Each
// sits in an object keyed by the axis's number.
void writeAxes(JsonWriter& json, const ChartLib::ChartModel& model) {
    using ChartLib::AxisId;
    json.key("axes");
    json.beginObject();
    axisKey(json, AxisId::Value);
    json.beginObject();
    json.key("labelFormat");
    json.string(model.axis(AxisId::Value).labelFormat);
    json.endObject();
    axisKey(json, AxisId::SecondaryValue);
    json.beginObject();
    json.key("hidden");
    json.boolean(model.axis(AxisId::SecondaryValue).hidden);
    json.endObject();
    json.endObject();
}

// The fill colour is taken from the model rather than the style. The style supplies the brush
// code, the pattern index and the pattern colour.
void writeBrush(JsonWriter& json, const ChartLib::ChartModel& model, int series) {
    const ChartLib::SeriesStyle& style = model.seriesStyle(series);
    json.key("brush");
    json.beginObject();
    json.key("style");
    json.integer(ChartLib::codeOf(style.brushStyle));
    json.key("index");
    json.integer(style.patternCode);
    writeRgb(json, "fill", model.fillColor(series));
    writeRgb(json, "pattern", style.patternColor);
    json.endObject();
}

// The location and the component are written as numeric codes from the series style. The percent
// format is asked of the model for this series.
void writePointLabel(JsonWriter& json, const ChartLib::ChartModel& model, int series) {
    const ChartLib::SeriesStyle& style = model.seriesStyle(series);
    json.key("pointLabel");
    json.beginObject();
    json.key("locationType");
    json.integer(ChartLib::codeOf(style.labelLocation));
    json.key("component");
    json.integer(ChartLib::codeOf(style.labelComponent));
    json.key("percentFormat");
    json.string(model.percentFormat(series));
    json.endObject();
}

// Values run over every row, so each series array has rowCount entries. A cell without a value
// becomes null, which keeps positions aligned with rowLabels.
void writeSeries(JsonWriter& json, const ChartLib::ChartModel& model, int series) {
    json.beginObject();
    json.key("label");
    json.string(model.seriesLabel(series));
    json.key("values");
    json.beginArray();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (const auto value = model.value(row, series)) {
            json.number(*value);
        } else {
            json.null();
        }
    }
    json.endArray();
    writeBrush(json, model, series);
    writePointLabel(json, model, series);
    json.endObject();
}

// The return after the switch is reached only by a value outside the listed enumerators.
const char* roleName(ChartLib::TextRole role) {
    switch (role) {
        case ChartLib::TextRole::PieLabel:
            return "pieLabel";
        case ChartLib::TextRole::ValueTick:
            return "valueTick";
        case ChartLib::TextRole::Category:
            return "category";
        case ChartLib::TextRole::Share:
            return "share";
        case ChartLib::TextRole::Legend:
            return "legend";
        case ChartLib::TextRole::Note:
            return "note";
    }
    return "note";
}

// A 0-based index as 1-based, or null for none.
void writeOrdinal(JsonWriter& json, const char* name, int index) {
    json.key(name);
    if (index >= 0) {
        // 1LL makes the sum 64-bit, so an index of INT_MAX cannot overflow. For example, index 0
        // is written as 1, and -1 is written as null.
        json.integer(index + 1LL);
    } else {
        json.null();
    }
}

void writePoint(JsonWriter& json, const QPointF& point) {
    json.beginArray();
    json.number(point.x());
    json.number(point.y());
    json.endArray();
}

void writeText(JsonWriter& json, const ChartLib::TextBox& text) {
    json.beginObject();
    json.key("role");
    // fromLatin1 suffices because the role names are plain ASCII literals.
    json.string(QString::fromLatin1(roleName(text.role)));
    json.key("text");
    json.string(text.text);
    writeOrdinal(json, "series", text.series);
    writeOrdinal(json, "row", text.row);
    json.key("corners");
    json.beginArray();
    // drawnCorners gives the box as drawn, so rotated text yields a rotated quadrilateral, not an
    // axis-aligned box.
    for (const QPointF& corner : ChartLib::drawnCorners(text)) {
        writePoint(json, corner);
    }
    json.endArray();
    json.endObject();
}

void writeTexts(JsonWriter& json, const ChartLib::ChartGeometry& geometry) {
    json.key("texts");
    json.beginArray();
    // drawnTexts yields pointers into `geometry`, so `geometry` must outlive this loop.
    for (const ChartLib::TextBox* text : ChartLib::drawnTexts(geometry)) {
        writeText(json, *text);
    }
    json.endArray();
    // Counts of texts that did not fit, e.g. "category": 3 when three category labels were
    // dropped.
    const ChartLib::HiddenTexts hidden = ChartLib::hiddenTexts(geometry);
    json.key("hidden");
    json.beginObject();
    json.key("category");
    json.integer(hidden.category);
    json.key("share");
    json.integer(hidden.share);
    json.key("legend");
    json.integer(hidden.legend);
    json.endObject();
}

// The circle and the leaders of a pie, as drawn.
void writePie(JsonWriter& json, const ChartLib::PieGeometry& pie) {
    json.key("disc");
    json.beginObject();
    json.key("center");
    writePoint(json, pie.center);
    json.key("radius");
    json.number(pie.radius);
    json.endObject();
    json.key("leaders");
    json.beginArray();
    for (const ChartLib::PieLabel& label : pie.labels) {
        // Labels without a leader line are skipped, so "leaders" may hold fewer entries than there
        // are pie labels. Each entry is tied back to its series by the series ordinal.
        if (label.leader.isEmpty()) {
            continue;
        }
        json.beginObject();
        writeOrdinal(json, "series", label.series);
        json.key("points");
        json.beginArray();
        for (const QPointF& point : label.leader) {
            writePoint(json, point);
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void writeView(JsonWriter& json, const ChartLib::ViewRange& view) {
    json.key("view");
    json.beginObject();
    json.key("first");
    // The view is stored 0-based and inclusive. The command line's 2:5 arrives here as 1..4 and is
    // written back as 2 and 5.
    json.integer(view.first + 1);
    json.key("last");
    json.integer(view.last + 1);
    json.endObject();
}

}  // namespace

std::string describeChart(const ChartLib::ChartModel& model,
                          const ChartLib::ChartGeometry& geometry, const QString& caption,
                          const std::optional<ChartLib::ViewRange>& view) {
    JsonWriter json;
    // A size guess from the grid's dimensions: 256 bytes plus 400 per series and 400 per row. For
    // example, 3 series and 10 rows reserve 256 + 1200 + 4000 = 5456 bytes.
    json.reserve(256 + static_cast<std::size_t>(model.seriesCount()) * 400 +
                 static_cast<std::size_t>(model.rowCount()) * 400);
    json.beginObject();
    json.key("caption");
    json.string(caption);
    json.key("chartType");
    json.integer(ChartLib::codeOf(model.chartType()));
    json.key("showLegend");
    json.boolean(model.showLegend());
    json.key("rowCount");
    json.integer(model.rowCount());
    json.key("columnCount");
    json.integer(model.seriesCount());
    writeLabels(json, "rowLabels", model.rowCount(), [&](int row) { return model.rowLabel(row); });
    writeLabels(json, "columnLabels", model.seriesCount(),
                [&](int series) { return model.seriesLabel(series); });
    writeAxes(json, model);
    json.key("series");
    json.beginArray();
    for (int series = 0; series < model.seriesCount(); ++series) {
        writeSeries(json, model, series);
    }
    json.endArray();
    writeTexts(json, geometry);
    // The geometry's type decides here, not the model's, so the pie block follows what was
    // actually laid out.
    if (geometry.type == ChartLib::ChartType::Pie2d) {
        writePie(json, geometry.pie);
    }
    if (view) {
        writeView(json, *view);
    }
    json.endObject();
    // The trailing newline ends the document's line when it is printed on stdout.
    return json.take() + '\n';
}

}  // namespace chartview
