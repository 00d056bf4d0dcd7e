/*
 * Checks the label-shaping helpers against FakeTextMetrics. wrapAtWords breaks at blanks to fit a
 * width and a line cap, or gives nullopt. isCjkOnly and stackedText put a label one character per
 * line. cutMiddle and keepCutsApart make cut labels that would otherwise read alike differ from
 * one another.
 */
#include <gtest/gtest.h>

#include <optional>

#include "chartlib/text/cjk_stack.h"
#include "chartlib/text/display_text.h"
#include "chartlib/text/distinct_cuts.h"
#include "chartlib/text/text_lines.h"
#include "fake_text_metrics.h"

namespace ChartLib {
namespace {

using namespace Qt::StringLiterals;
using testing::FakeTextMetrics;

// Units are 7 px wide: a room of 70 px holds ten.
TEST(LabelForms, WrapBreaksAtBlanksOntoFewLines) {
    const struct {
        const char* name;
        QString text;
        double room;
        int maxLines;
        std::optional<QString> wrapped;
    } cases[] = {
        {"fits on one line", u" Latin America"_s, 98, 3, u" Latin America"_s},
        {"two lines", u" Latin America"_s, 70, 3, u" Latin\nAmerica"_s},
        {"breaks at the last blank that fits", u" one two three four"_s, 70, 3,
         u" one two\nthree four"_s},
        {"three lines", u" North American retail"_s, 70, 3, u" North\nAmerican\nretail"_s},
        {"more than three lines needed", u" a bb cc dd"_s, 21, 3, std::nullopt},
        {"four allowed", u" a bb cc dd"_s, 21, 4, u" a\nbb\ncc\ndd"_s},
        {"a word too wide", u" Supercalifragilistic x"_s, 70, 3, std::nullopt},
        {"the leading blank never breaks", u" Supercalifragilistic"_s, 70, 3, std::nullopt},
    };
    const FakeTextMetrics metrics;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> wrapped = wrapAtWords(c.text, c.room, c.maxLines, metrics);
        EXPECT_EQ(wrapped, c.wrapped);
        if (wrapped) {
            // blockWidth is measured on the widest line, so every line must fit the room.
            EXPECT_LE(blockWidth(*wrapped, metrics), c.room);
            EXPECT_LE(lineCount(*wrapped), c.maxLines);
        }
    }
}

TEST(LabelForms, OnlyHanKanaAndFullWidthLabelsStack) {
    const struct {
        const char* name;
        QString raw;
        bool cjk;
        QString stacked;
    } cases[] = {
        {"Han, the leading blank kept", u" 東京都"_s, true, u" 東\n京\n都"_s},
        {"katakana with the long mark", u"カレー"_s, true, u"カ\nレ\nー"_s},
        {"a voiced mark stays with its kana", u"か\u3099き"_s, true, u"か\u3099\nき"_s},
        {"full-width forms", u"ＡＢ１"_s, true, u"Ａ\nＢ\n１"_s},
        {"half-width katakana", u"ﾄｳｷｮｳ"_s, true, u"ﾄ\nｳ\nｷ\nｮ\nｳ"_s},
        {"a Han character past the first plane", u"𠮷野"_s, true, u"𠮷\n野"_s},
        {"what follows a zero unit is not drawn", u" 大阪\0abc"_s, true, u" 大\n阪"_s},
        {"a blank inside", u"東京 都"_s, false, {}},
        {"Latin", u" Tokyo"_s, false, {}},
        {"mixed", u"東京2"_s, false, {}},
        {"only blanks", u" "_s, false, {}},
        {"empty", u""_s, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each raw label goes through displayText first, so the text after the zero unit is gone
        // before the check.
        const QString text = displayText(c.raw);
        EXPECT_EQ(isCjkOnly(text), c.cjk);
        if (c.cjk) {
            EXPECT_EQ(stackedText(text), c.stacked);
        }
    }
}

TEST(LabelForms, CutsThatWouldReadAlikeKeepTheirDistinctEnds) {
    const FakeTextMetrics metrics;
    const QString division = u" Quarterly revenue of the consolidated company division %1"_s;
    const struct {
        const char* name;
        std::vector<QString> wholes;
        double room;
    } cases[] = {
        {"ends differ", {division.arg(1), division.arg(2), division.arg(3)}, 196},
        {"ends differ, little room", {division.arg(1), division.arg(2)}, 84},
        {"numbers of one and two digits",
         {u" Product line 1"_s, u" Product line 11"_s, u" Product line 21"_s},
         70},
        {"the middle differs",
         {u" Sales of region North in 2024"_s, u" Sales of region South in 2024"_s},
         98},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LabelCut> labels;
        for (const QString& whole : c.wholes) {
            // Each entry holds the whole label, its end-cut text, and the room it must fit.
            labels.push_back({whole, metrics.elided(whole, c.room), c.room});
        }
        keepCutsApart(labels, metrics);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // After keepCutsApart every text must still fit its room, still be cut, and differ
            // from all the others.
            EXPECT_LE(metrics.width(labels[i].text), c.room);
            EXPECT_TRUE(labels[i].text.contains(QChar(0x2026))) << labels[i].text.toStdString();
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_NE(labels[i].text, labels[j].text);
            }
        }
    }
}

TEST(LabelForms, MiddleCutKeepsWholeWordsAtBothEnds) {
    const FakeTextMetrics metrics;
    const QString whole = u" Quarterly revenue of the consolidated company division 3"_s;
    // The end grows by whole words to 40 % of the room; the start ends at a word's end.
    EXPECT_EQ(cutMiddle(whole, 1, 203, metrics), u" Quarterly revenue…division 3"_s);
    EXPECT_EQ(cutMiddle(whole, 1, 196, metrics), u" Quarterly…division 3"_s);
    EXPECT_EQ(cutMiddle(whole, 1, 14, metrics), u"…3"_s);
    EXPECT_EQ(cutMiddle(whole, 1, 7, metrics), QString());
}

TEST(LabelForms, SameLabelsAndUncutLabelsStayAsTheyAre) {
    const FakeTextMetrics metrics;
    const QString twice = u" The same long label, twice"_s;
    std::vector<LabelCut> labels = {
        {twice, metrics.elided(twice, 70), 70},
        {twice, metrics.elided(twice, 70), 70},
        {u" Short"_s, u" Short"_s, 70},
    };
    // Identical labels cannot be told apart, and a label that was never cut needs no change, so
    // keepCutsApart must leave all three as they were.
    const std::vector<LabelCut> before = labels;
    keepCutsApart(labels, metrics);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].text, before[i].text);
    }
}

}  // namespace
}  // namespace ChartLib
