#pragma once

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QString>

namespace ChartLib {

// The chart's tooltip: a tooltip window in the platform's tooltip colours, as Qt's own, but in
// the chart's face and at the place the chart gives, so that it reads like the chart and
// stands beside what it tells of.
class ChartToolTip {
public:
    explicit ChartToolTip(const QFont& font);

    // The size the tooltip takes to show `text`.
    QSize sizeFor(const QString& text);
    // Shows `text` with the tooltip's top left at `globalTopLeft` (screen coordinates).
    void show(const QString& text, QPoint globalTopLeft);
    void hide() { label_.hide(); }
    bool isVisible() const { return label_.isVisible(); }
    // The text shown; empty while hidden.
    QString text() const { return isVisible() ? label_.text() : QString(); }
    // Where it stands, in screen coordinates.
    QRect geometry() const { return label_.geometry(); }

private:
    QLabel label_;
};

}  // namespace ChartLib
