#pragma once

#include <QIcon>

namespace chartview {

// The program's own icon, drawn from its SVG at the sizes window managers and task bars ask
// for (X11 sends them all as _NET_WM_ICON). Needs no icon theme and no image plugin.
QIcon chartviewIcon();

}  // namespace chartview
