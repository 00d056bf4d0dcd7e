#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace ChartLib {

// Japanese Gothic faces Debian ships, best first: the proportional IPA face, then the other
// proportional and fixed ones.
QStringList japaneseGothicFaces();

// Every name fontconfig knows for the installed family called `family` in any of its
// languages ("IPAPGothic" and "IPA Pゴシック"), each once; empty when none is installed.
QStringList fontconfigFamilyNames(const QString& family);

// The face of every chart text: the first of japaneseGothicFaces() that is installed, else
// fontconfig's sans serif for Japanese (a face that has Japanese, when one is installed).
// Latin and Japanese come from that one face. A face is found by any of its names, so every
// locale gets the same face; the name returned is the one Qt lists it under in this locale.
// Looked up once per process.
QString chartFontFamily();

// The one font of every chart text: chartFontFamily() at 9 pt, given as a pixel size at 96 px
// per inch so that every device shows the same size.
QFont chartFont();

// 9 pt at 96 px per inch.
inline constexpr int kChartFontPixels = 12;

}  // namespace ChartLib
