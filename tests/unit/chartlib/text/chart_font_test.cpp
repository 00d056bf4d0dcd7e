/*
 * Checks fontconfigFamilyNames, which returns every name a font family goes by, and chartFont,
 * whose matched face must belong to the proportional IPA family at kChartFontPixels. The IPA fonts
 * must be installed on the machine running these tests.
 */
#include <QFontInfo>

#include <gtest/gtest.h>

#include "chartlib/text/chart_font.h"

namespace ChartLib {
namespace {

using namespace Qt::StringLiterals;

// A Japanese locale gives a family its localised name first; either name finds all of them.
TEST(ChartFontTest, AFamilyIsFoundByAnyOfItsNames) {
    // The canonical, localised and lower-case spellings must all lead to the same list of names.
    for (const QString& name : {u"IPAPGothic"_s, u"IPA Pゴシック"_s, u"ipapgothic"_s}) {
        SCOPED_TRACE(name.toStdString());
        const QStringList names = fontconfigFamilyNames(name);
        EXPECT_TRUE(names.contains(u"IPAPGothic"_s)) << names.join(u", "_s).toStdString();
        EXPECT_TRUE(names.contains(u"IPA Pゴシック"_s)) << names.join(u", "_s).toStdString();
        EXPECT_FALSE(names.contains(u"IPAGothic"_s)) << "the fixed-width face is another family";
    }
    // An unknown family name and an empty name both give an empty list.
    EXPECT_TRUE(fontconfigFamilyNames(u"No Such Family 0x7f"_s).isEmpty());
    EXPECT_TRUE(fontconfigFamilyNames(QString()).isEmpty());
}

TEST(ChartFontTest, ChartTextsUseTheProportionalIpaFace) {
    // QFontInfo reports the face that was actually matched, so a fallback to some other family
    // would fail here.
    const QFontInfo used(chartFont());
    EXPECT_TRUE(fontconfigFamilyNames(u"IPAPGothic"_s).contains(used.family()))
        << used.family().toStdString();
    EXPECT_EQ(used.pixelSize(), kChartFontPixels);
}

}  // namespace
}  // namespace ChartLib
