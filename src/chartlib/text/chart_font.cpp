/*
 * Picks the one font family every chart text uses and builds its font. findChartFamily tries each
 * listed Japanese Gothic face, then the family fontconfig matches to Japanese sans-serif, then the
 * first family Qt lists as writing Japanese, and last a generic "sans-serif". nameQtLists turns a
 * fontconfig name into the spelling QFontDatabase lists, because Qt lists each family under one
 * localized name. The search runs once per process through the static in chartFontFamily, and
 * chartFont puts that family at a fixed pixel size.
 */
#include "chartlib/text/chart_font.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace ChartLib {

using namespace Qt::StringLiterals;

namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The family fontconfig matches to "sans-serif" for the Japanese language; "" when none.
QString fontconfigJapaneseSans() {
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja")),
                         FcPatternDestroy);
    // FcConfigSubstitute applies the configuration's rules, such as aliases and language
    // preferences, before matching. FcDefaultSubstitute then fills the defaults still unset, which
    // is the order fontconfig's matching expects.
    if (!wanted || !FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern)) {
        return QString();
    }
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    // FcFontMatch returns the best installed font even when it has no Japanese, so the caller
    // checks the result with hasJapanese.
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) {
        return QString();
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

bool hasJapanese(const QString& family) {
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

// The name under which Qt lists the installed family that fontconfig knows as `family` in
// some language; empty when none is installed. Qt lists each family under one name, in the
// locale's language where the face has one ("IPA Pゴシック" under Japanese).
QString nameQtLists(const QString& family, const QStringList& installed) {
    // The given name is tried first, then each name fontconfig reports for that family. A face Qt
    // lists under its Japanese name is thus still found from its Latin one. Names compare ignoring
    // case.
    for (const QString& name : QStringList{family} + fontconfigFamilyNames(family)) {
        const auto listed = std::find_if(installed.begin(), installed.end(), [&](const QString& n) {
            return n.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (listed != installed.end()) {
            return *listed;
        }
    }
    return QString();
}

QString findChartFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : japaneseGothicFaces()) {
        if (QString listed = nameQtLists(face, installed); !listed.isEmpty()) {
            return listed;
        }
    }
    // This family is accepted here only when Qt says it writes Japanese. When it does not, it
    // stays the last fallback, ahead of the generic name.
    const QString sans = nameQtLists(fontconfigJapaneseSans(), installed);
    if (!sans.isEmpty() && hasJapanese(sans)) {
        return sans;
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty()) {
        return japanese.front();
    }
    return sans.isEmpty() ? u"sans-serif"_s : sans;
}

}  // namespace

QStringList fontconfigFamilyNames(const QString& family) {
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    // An empty name returns no names at once, rather than building an empty pattern, which
    // FcFontList would match against every installed font.
    if (!wanted || family.isEmpty() ||
        !FcPatternAddString(wanted.get(), FC_FAMILY,
                            reinterpret_cast<const FcChar8*>(family.toUtf8().constData()))) {
        return {};
    }
    using ObjectSet = std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)>;
    using FontSet = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;
    const ObjectSet objects(FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
    const FontSet fonts(FcFontList(nullptr, wanted.get(), objects.get()), FcFontSetDestroy);
    QStringList names;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        // A pattern can hold several family values, one per language the face names itself in. k
        // walks them until fontconfig reports no more, and a name already seen from another font
        // of the family is skipped.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &name) == FcResultMatch;
             ++k) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(name));
            if (!names.contains(text)) {
                names.append(text);
            }
        }
    }
    return names;
}

QStringList japaneseGothicFaces() {
    return {u"IPAPGothic"_s,           u"IPAGothic"_s,
            u"IPAexGothic"_s,          u"TakaoPGothic"_s,
            u"TakaoGothic"_s,          u"TakaoExGothic"_s,
            u"VL PGothic"_s,           u"VL Gothic"_s,
            u"Noto Sans CJK JP"_s,     u"Source Han Sans JP"_s,
            u"Noto Sans Mono CJK JP"_s};
}

QString chartFontFamily() {
    // A function-local static, so the search runs once and concurrent first calls wait on that one
    // initialization.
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
