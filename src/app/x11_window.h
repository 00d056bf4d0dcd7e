#pragma once

#include <QWidget>

namespace chartview {

// On X11, before `window` is first shown: gives it the class "chartview" (WM_CLASS), so that
// window managers match it with the desktop entry, and ends the run with status 70 and one
// line "`program`: window destroyed" when another client destroys it. Nothing elsewhere.
void prepareX11Window(QWidget& window, const char* program);

}  // namespace chartview
