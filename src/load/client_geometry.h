#pragma once

#include <QSize>

namespace chartview {

// The window's stored client area in logical pixels (11685 x 7950 twips): the window opens
// at it, and chartview-render draws at it unless given another size.
inline constexpr QSize kStoredClientSize{779, 530};

}  // namespace chartview
