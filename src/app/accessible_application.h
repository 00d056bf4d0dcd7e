#pragma once

#include <QString>

namespace chartview {

// Gives the application object that screen readers see (the AT-SPI root) the name `name`.
// Qt would name it by QCoreApplication::applicationName, which stays empty so that an empty
// caption leaves the title bar empty. Call before Qt starts its accessibility bridge.
void nameApplicationForScreenReaders(const QString& name);

}  // namespace chartview
