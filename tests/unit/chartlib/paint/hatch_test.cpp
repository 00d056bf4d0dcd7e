/*
 * Checks the hatch tiles and brushes. Each pattern code from 0 up to kPatternCodeCount gives an
 * 8×8 one-bit tile, stored as eight row bytes with the leftmost pixel in the top bit. hatchBrush
 * paints that tile's set pixels in the given ink and leaves the others alone. The helpers read
 * tiles the same way the brush repeats them, so the tests can compare painted images bit for bit
 * against hatchBits.
 */
#include "chartlib/paint/hatch.h"

#include "chartlib/model/series_style.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <bit>
#include <climits>

namespace ChartLib {
namespace {

bool bitSet(const HatchBits& bits, int x, int y) {
    // Both coordinates wrap modulo 8, as the tiling repeats: x = 9 reads column 1, with mask 0x40.
    return (bits[y & 7] & (0x80 >> (x & 7))) != 0;
}

// The tile moved right by dx and down by dy, wrapping around as the tiling does.
HatchBits translated(const HatchBits& bits, int dx, int dy) {
    HatchBits moved{};
    for (int y = 0; y < 8; ++y) {
        // Row y of the moved tile comes from row y − dy; adding 8 keeps the index non-negative, so
        // dy = 2 at y = 0 reads row 6.
        const unsigned row = bits[(y - dy + 8) & 7];
        // Rotates the row right by dx within eight bits: with dx = 1, 0x81 becomes 0x40 | (0x4080
        // & 0xFF) = 0xC0.
        moved[y] = static_cast<std::uint8_t>(((row >> dx) | (row << (8 - dx))) & 0xFF);
    }
    return moved;
}

int coveredPixels(const HatchBits& bits) {
    int count = 0;
    for (const std::uint8_t row : bits) {
        count += std::popcount(row);
    }
    return count;
}

TEST(HatchBits, EveryCodeCoversAPartOfTheArea) {
    for (int code = 0; code < kPatternCodeCount; ++code) {
        SCOPED_TRACE(code);
        // A share from 0.10 to 0.40 of 64 pixels allows 7 to 25 set bits.
        const double share = coveredPixels(hatchBits(code)) / 64.0;
        EXPECT_GE(share, 0.10);
        EXPECT_LE(share, 0.40);
    }
}

TEST(HatchBits, NoCodeIsAnotherMoved) {
    for (int a = 0; a < kPatternCodeCount; ++a) {
        for (int b = a + 1; b < kPatternCodeCount; ++b) {
            // Shifts 0 to 63 give every dx and dy from 0 to 7; shift 0 also compares the two tiles
            // unmoved.
            for (int shift = 0; shift < 64; ++shift) {
                SCOPED_TRACE(testing::Message() << "codes " << a << " and " << b << ", shift "
                                                << shift % 8 << "," << shift / 8);
                EXPECT_NE(hatchBits(a), translated(hatchBits(b), shift % 8, shift / 8));
            }
        }
    }
}

TEST(HatchBits, CodesOutsideTheRangeHaveNoTileAndNoBrush) {
    for (const int code : {-1, kPatternCodeCount, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(hatchBits(code), HatchBits{});
        EXPECT_EQ(hatchBrush(code, Qt::black).style(), Qt::NoBrush);
    }
}

// Paints a red fill, then the hatch over it, as the chart does for a patterned series.
QImage paintOverRed(int code, const QColor& ink) {
    // The image is three tiles across and two down, so the check also sees the tile repeat from
    // the image origin.
    QImage image(24, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QPainter painter(&image);
    painter.fillRect(image.rect(), hatchBrush(code, ink));
    return image;
}

TEST(HatchBrush, DrawsTheTileInInkAndLetsTheFillShow) {
    for (int code = 0; code < kPatternCodeCount; ++code) {
        SCOPED_TRACE(code);
        const QImage image = paintOverRed(code, Qt::black);
        const HatchBits bits = hatchBits(code);
        int mismatches = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Colours must match exactly, so any blended edge pixel counts as a mismatch.
                const QColor expected = bitSet(bits, x, y) ? QColor(Qt::black) : QColor(Qt::red);
                mismatches += image.pixelColor(x, y) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(HatchBrush, UsesEachInkItIsGiven) {
    // Two inks for one code in a row: a cache keyed on the code alone would repeat the first.
    for (const QColor ink : {QColor(Qt::blue), QColor(0, 128, 0), QColor(Qt::blue)}) {
        SCOPED_TRACE(ink.name().toStdString());
        // Expects code 5's tile to have column 3 set in row 0 and clear in row 1.
        const QImage image = paintOverRed(5, ink);
        EXPECT_EQ(image.pixelColor(3, 0), ink);
        EXPECT_EQ(image.pixelColor(3, 1), QColor(Qt::red));
    }
}

TEST(HatchBrush, TranslucentInkBlendsWithTheFill) {
    // Code 6's tile must set pixel (0, 0) and leave (1, 0) clear; half-opaque blue over red keeps
    // both channels near half strength.
    const QImage image = paintOverRed(6, QColor(0, 0, 255, 128));
    const QColor blended = image.pixelColor(0, 0);
    EXPECT_GT(blended.red(), 100);
    EXPECT_GT(blended.blue(), 100);
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::red));
}

}  // namespace
}  // namespace ChartLib
