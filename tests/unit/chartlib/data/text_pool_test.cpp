#include "chartlib/data/text_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

using ChartLib::TextPool;

// A record label as the table stores it: a blank, the text, zero units up to 65 in all.
std::u16string labelCell(std::u16string text) {
    text.insert(0, 1, u' ');
    text.resize(65, u'\0');
    return text;
}

struct Case {
    const char* name;
    std::u16string text;
    std::size_t mostBytes;  // what the compact form may take, header included
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"empty", u"", 1},
        {"only zeros", std::u16string(64, u'\0'), 1},
        {"short Latin label", labelCell(u"Tokyo"), 7},
        {"Latin-1 beyond ASCII", labelCell(u"Zürich"), 8},
        {"Japanese label", labelCell(u"東京都"), 9},
        {"64 units, no zeros", std::u16string(1, u' ') + std::u16string(64, u'x'), 67},
        {"64 Japanese units", std::u16string(1, u' ') + std::u16string(64, u'語'), 132},
        {"zero units inside", labelCell(std::u16string(u"a\0\0b", 4)), 6},
        {"unpaired surrogates", labelCell(std::u16string{char16_t(0xDC00), u'x', char16_t(0xD800)}),
         10},
        {"byte-order mark first", labelCell(std::u16string{char16_t(0xFEFF), u'z'}), 8},
        {"ends in a non-zero after zeros", std::u16string(u"\0\0\0\0\0q", 6), 8},
        {"one wide unit among narrow ones", labelCell(u"abc\u0100"), 12},
        {"long text, two-byte header", std::u16string(300, u'y'), 302},
    };
    return table;
}

// Each case's text reads back exactly from where `pool` keeps it (places[i] for case i).
void expectEveryCaseAt(const TextPool& pool, const std::vector<std::uint64_t>& places) {
    for (std::size_t i = 0; i < cases().size(); ++i) {
        const Case& c = cases()[i];
        SCOPED_TRACE(c.name);
        std::u16string back(c.text.size(), u'\x7f');
        pool.copy(places[i], back.size(), back.data());
        EXPECT_EQ(back, c.text);
    }
}

TEST(TextPool, ReadsEveryTextBackExactlyAndKeepsItSmall) {
    TextPool pool;
    std::vector<std::uint64_t> places;
    for (const Case& c : cases()) {
        const std::size_t before = pool.byteSize();
        places.push_back(pool.add(c.text));
        SCOPED_TRACE(c.name);
        EXPECT_LE(pool.byteSize() - before, c.mostBytes);
    }
    // Read after every add, so that texts survive the pool growing past them.
    expectEveryCaseAt(pool, places);
}

// An entry encoded away from the pool (as the reading thread does) reads back the same, and is
// the very entry add() keeps.
TEST(TextPool, EncodedEntriesAddAsTheTextsThemselves) {
    TextPool direct;
    TextPool encoded;
    std::vector<std::uint64_t> places;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> entry(TextPool::worstBytes(1, c.text.size()) + 1, 0xAB);
        const std::size_t size = TextPool::encode(c.text, entry.data());
        EXPECT_EQ(entry[size], 0xAB) << "wrote past its size";
        EXPECT_EQ(TextPool::entrySize(entry.data()), size);
        const std::size_t before = direct.byteSize();
        EXPECT_EQ(direct.add(c.text), before);
        EXPECT_EQ(direct.byteSize() - before, size);
        places.push_back(encoded.addEncoded(std::span(entry).first(size)));
    }
    expectEveryCaseAt(encoded, places);
    EXPECT_EQ(encoded.byteSize(), direct.byteSize());
}

TEST(TextPool, WorstCaseCoversEveryTextOfThatLength) {
    // What a reservation promises must hold for any 65 units, the widest included.
    EXPECT_EQ(TextPool::worstBytes(1, 65), 132u);  // a two-byte header, two bytes a unit
    EXPECT_EQ(TextPool::worstBytes(1'000'000, 65), 132'000'000u);
    EXPECT_EQ(TextPool::worstBytes(1, 300), 602u);
    EXPECT_EQ(TextPool::worstBytes(0, 65), 0u);
    EXPECT_EQ(TextPool::worstBytes(std::numeric_limits<std::uint64_t>::max(), 2),
              std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(TextPool::worstBytes(1, std::numeric_limits<std::uint64_t>::max()),
              std::numeric_limits<std::size_t>::max());
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        TextPool pool;
        pool.add(c.text);
        EXPECT_LE(pool.byteSize(), TextPool::worstBytes(1, c.text.size()));
    }
}

}  // namespace

// Texts read eight and four units at a time: every significant length before every number of
// trailing zeros, ending in a narrow unit, a wide one or one whose low byte is zero.
TEST(TextPool, KeepsEverySignificantLengthBeforeAnyZeros) {
    for (const char16_t last : {u'x', u'語', char16_t(0x0100)}) {
        for (std::size_t significant = 0; significant <= 20; ++significant) {
            for (std::size_t zeros = 0; zeros <= 20; ++zeros) {
                std::u16string text(significant, u'a');
                if (significant > 0) {
                    text.back() = last;
                }
                text.resize(significant + zeros, u'\0');
                SCOPED_TRACE(testing::Message() << int(last) << ", " << significant << " units, "
                                                << zeros << " zeros");
                std::vector<std::uint8_t> entry(TextPool::worstBytes(1, text.size()) + 1);
                const std::size_t size = TextPool::encode(text, entry.data());
                const bool wide = significant > 0 && last > 0xFF;
                EXPECT_EQ(size, 1 + significant * (wide ? 2 : 1));
                TextPool pool;
                std::u16string back(text.size(), u'\x7f');
                pool.copy(pool.addEncoded(std::span(entry).first(size)), back.size(), back.data());
                EXPECT_EQ(back, text);
            }
        }
    }
}
