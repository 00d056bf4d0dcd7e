// The programs' words in the user's language, with Qt's own for the same language: loaded
// before the application exists (as the programs do, for their help texts), and given to it.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "translation/user_language.h"

namespace chartview {
namespace {

using namespace Qt::StringLiterals;

TEST(UserLanguage, JapaneseReachesTheProgramsTheChartAndQtsOwnWords) {
    const char* reason = "too large for memory (ran out while reading it)";
    EXPECT_EQ(translate("TableLoader", reason), QString::fromUtf8(reason));

    loadUserLanguage(QLocale(QLocale::Japanese, QLocale::Japan),
                     QStringLiteral(CHARTVIEW_TRANSLATIONS_DIR));
    // Without the application, through the programs' own call.
    EXPECT_EQ(translate("TableLoader", reason),
              u"大きすぎてメモリーに収まりません (読み込み中に不足)"_s);

    installUserLanguage();
    // Through Qt's tr(), as the chart control asks, and Qt's own words for its dialogs.
    EXPECT_EQ(QCoreApplication::translate("PieLayout", "%1 share labels not shown"),
              u"割合ラベル %1 個を省略"_s);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"キャンセル"_s);
    // A text no catalogue holds stays as written.
    EXPECT_EQ(translate("TableLoader", "no such text"), u"no such text"_s);
}

}  // namespace
}  // namespace chartview
