#pragma once

class QPainter;

namespace ChartLib {

struct OverlayGeometry;

// Draws what the window shows over a frame for the user's pointer and keys: two-tone outlines
// (dark outside light, seen on any fill, white and yellow included) and the readout box.
// Draws nothing for an empty overlay.
void paintOverlay(QPainter& painter, const OverlayGeometry& overlay);

}  // namespace ChartLib
