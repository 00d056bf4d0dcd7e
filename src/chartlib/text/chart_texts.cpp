/*
 * Gathers, from a laid-out ChartGeometry, pointers to the texts a frame draws and the counts of
 * texts it left out. The pointers point into `geometry` and stay valid only while it lives
 * unchanged.
 */
#include "chartlib/text/chart_texts.h"

namespace ChartLib {

std::vector<const TextBox*> drawnTexts(const ChartGeometry& geometry) {
    std::vector<const TextBox*> texts;
    auto add = [&texts](const TextBox& text) {
        if (!text.text.isEmpty()) {
            texts.push_back(&text);
        }
    };
    for (const TextBox& text : geometry.bar.valueLabels) {
        add(text);
    }
    for (const TextBox& text : geometry.bar.categoryLabels) {
        add(text);
    }
    add(geometry.bar.nothingToDraw);
    for (const PieLabel& label : geometry.pie.labels) {
        add(label.text);
    }
    add(geometry.pie.caption);
    add(geometry.pie.more);
    add(geometry.pie.nothingToDraw);
    // Legend labels and the legend's note are skipped whenever the legend frame is empty, whatever
    // those texts hold.
    if (!geometry.legend.frame.isEmpty()) {
        for (const TextBox& text : geometry.legend.labels) {
            add(text);
        }
        add(geometry.legend.more);
    }
    return texts;
}

HiddenTexts hiddenTexts(const ChartGeometry& geometry) {
    return {geometry.bar.categoryLabelsLeftOut, geometry.pie.labelsLeftOut,
            geometry.legend.leftOut};
}

}  // namespace ChartLib
