// The chart's notes read in the user's language, and the rules every text keeps hold in each:
// Japanese notes are narrower or wider than the English ones they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chartlib/layout/chart_layout.h"
#include "chartlib/text/chart_font.h"
#include "chartlib/text/font_text_metrics.h"
#include "chartlib/text/text_fit.h"
#include "support/installed_language.h"
#include "test_models.h"

namespace ChartLib {
namespace {

using namespace Qt::StringLiterals;
using chartview::testing::InstalledLanguage;

std::vector<double> ramp(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(1000.0 / (i + 1));
    }
    return values;
}

// The note a case's chart shows, and what it must say in each language.
struct NoteCase {
    const char* name;
    ChartModel model;
    const TextBox& (*note)(const ChartGeometry&);
    QString english;
    QString japanese;
};

std::vector<NoteCase> noteCases() {
    const auto pieMore = [](const ChartGeometry& g) -> const TextBox& { return g.pie.more; };
    const auto legendMore = [](const ChartGeometry& g) -> const TextBox& { return g.legend.more; };
    const auto pieNothing = [](const ChartGeometry& g) -> const TextBox& {
        return g.pie.nothingToDraw;
    };
    const auto barNothing = [](const ChartGeometry& g) -> const TextBox& {
        return g.bar.nothingToDraw;
    };
    std::vector<NoteCase> cases;
    cases.push_back({"share labels left out", testing::pieModel(ramp(500)), pieMore,
                     u"%1 share labels not shown"_s, u"割合ラベル %1 個を省略"_s});
    cases.push_back({"legend entries left out", testing::pieModel(ramp(500)), legendMore,
                     u"+%1 more"_s, u"ほか %1 件"_s});
    cases.push_back({"no positive slice", testing::pieModel({0, -1}), pieNothing,
                     u"Nothing to draw: no slice has a positive value"_s,
                     u"表示できる扇形がありません: 正の値なし"_s});
    cases.push_back({"no finite bar", testing::barModel({{0.0}, {std::nan("")}}), barNothing,
                     u"Nothing to draw: no bar has a finite non-zero value"_s,
                     u"表示できる棒がありません: 有限でゼロ以外の値なし"_s});
    return cases;
}

// `shown` is `words` (with its count where it has one), or the start of it cut with "…".
bool readsAs(const QString& shown, const QString& words, int count) {
    const QString full = words.contains(u"%1"_s) ? words.arg(countText(count)) : words;
    return shown == full || (shown.endsWith(QChar(0x2026)) && full.startsWith(shown.chopped(1)));
}

TEST(TranslatedNotes, EachLanguageSaysItsOwnWordsAndKeepsTheTextRules) {
    const FontTextMetrics metrics(chartFont());
    for (const bool japanese : {false, true}) {
        const InstalledLanguage language(japanese ? chartview::testing::kJapanese
                                                  : chartview::testing::kEnglish);
        ASSERT_EQ(language.loaded(), japanese);
        for (const NoteCase& c : noteCases()) {
            for (const QSizeF size : {QSizeF(779, 530), QSizeF(320, 240)}) {
                SCOPED_TRACE(::testing::Message()
                             << c.name << (japanese ? ", Japanese" : "") << " at " << size.width());
                const ChartGeometry geometry =
                    layoutChart(c.model, QRectF(QPointF(0, 0), size), metrics);
                const TextBox& note = c.note(geometry);
                const int count = &note == &geometry.pie.more ? geometry.pie.labelsLeftOut
                                                              : geometry.legend.leftOut;
                // Where the note has no room, its count stays in the geometry alone.
                if (!note.text.isEmpty()) {
                    EXPECT_TRUE(readsAs(note.text, japanese ? c.japanese : c.english, count))
                        << note.text.toStdString();
                    EXPECT_LE(metrics.width(note.text), note.box.width() + 1e-9);
                } else {
                    EXPECT_LT(size.width(), 779);
                }
                for (const std::string& fault : testing::textLayoutFaults(geometry)) {
                    ADD_FAILURE() << fault;
                }
            }
        }
    }
}

}  // namespace
}  // namespace ChartLib
