/*
 * Picks one font family for all chart text, favouring faces that cover Japanese. The named gothic
 * faces come first, in list order. Then comes fontconfig's sans-serif match for Japanese if Qt
 * reports it covers Japanese, then Qt's first Japanese family. Last are fontconfig's match without
 * that check and then the generic "sans-serif". The choice is made once per process, and chartFont
 * wraps it at kChartFontPixels.
 */
#include "chartlib/layout/chart_font.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace ChartLib {

using namespace Qt::StringLiterals;

namespace {

// The family fontconfig matches to "sans-serif" for the Japanese language; "" when none.
QString fontconfigJapaneseSans() {
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    // The unique_ptr frees each pattern with FcPatternDestroy on every return; a null pointer
    // means the current configuration.
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja")),
                         FcPatternDestroy);
    if (!wanted || !FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern)) {
        return QString();
    }
    // Fills in defaults the pattern left unset before FcFontMatch runs.
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    FcChar8* family = nullptr;
    // The family string belongs to `match`, so it is copied into a QString before the pattern is
    // freed.
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) {
        return QString();
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

bool hasJapanese(const QString& family) {
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

QString findChartFamily() {
    const QStringList installed = QFontDatabase::families();
    // Names are compared without case; the list's own spelling is returned.
    for (const QString& face : japaneseGothicFaces()) {
        if (installed.contains(face, Qt::CaseInsensitive)) {
            return face;
        }
    }
    const QString sans = fontconfigJapaneseSans();
    if (!sans.isEmpty() && hasJapanese(sans)) {
        return sans;
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty()) {
        return japanese.front();
    }
    // As a last resort, fontconfig's pick is used even without Japanese coverage.
    return sans.isEmpty() ? u"sans-serif"_s : sans;
}

}  // namespace

QStringList japaneseGothicFaces() {
    return {u"IPAPGothic"_s,           u"IPAGothic"_s,
            u"IPAexGothic"_s,          u"TakaoPGothic"_s,
            u"TakaoGothic"_s,          u"TakaoExGothic"_s,
            u"VL PGothic"_s,           u"VL Gothic"_s,
            u"Noto Sans CJK JP"_s,     u"Source Han Sans JP"_s,
            u"Noto Sans Mono CJK JP"_s};
}

QString chartFontFamily() {
    // The function-local static runs the search once, on the first call; families installed later
    // are not seen.
    static const QString family = findChartFamily();
    return family;
}

QFont chartFont() {
    // No style hint: with one, fontconfig may put a Latin sans serif before the face.
    QFont font(chartFontFamily());
    font.setPixelSize(kChartFontPixels);
    return font;
}

}  // namespace ChartLib
