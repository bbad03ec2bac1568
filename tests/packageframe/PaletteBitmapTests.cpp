// The palette bitmap is the same in both profiles, so each profile's test
// program runs these against its own generated resources.

#include <gtest/gtest.h>

#include <algorithm>

#include "ResourceReaders.h"
#include "StandardColours.h"
#include "resources/PackageResources.h"

namespace quelt::tests {
namespace {

constexpr int kSide = 28;
// Rows of the field outline, counted from 1 at the top.
constexpr int kOutlineTopRow = 7;
constexpr int kOutlineBottomRow = 20;
constexpr std::size_t kHeaderAndPaletteSize = 40 + 16 * 4;
constexpr std::size_t kPaddedRowSize = 16;  // 28 pixels of 4 bits, padded to 32 bits

DecodedDib PaletteBitmap() {
    const auto data = FindResource(package::PackageResources(), vcl::ResourceType::Bitmap, "TQUELTDATAENTRY");
    if (!data) {
        throw std::runtime_error("no bitmap TQUELTDATAENTRY");
    }
    EXPECT_EQ(data->size(), kHeaderAndPaletteSize + kPaddedRowSize * kSide);
    return DecodeDib(*data, false);
}

// Pixel at a row and column counted from 1, the row from the top.
std::uint8_t Pixel(const DecodedDib& dib, int row, int column) { return dib.At(row - 1, column - 1); }

TEST(PaletteBitmap, HeaderDescribesA28By28SixteenColourBottomUpDib) {
    const DecodedDib dib = PaletteBitmap();
    EXPECT_EQ(dib.width, kSide);
    EXPECT_EQ(dib.headerHeight, kSide);
    EXPECT_EQ(dib.planes, 1);
    EXPECT_EQ(dib.bitCount, 4);
    EXPECT_EQ(dib.compression, 0U);
    EXPECT_EQ(dib.colorsUsed, 16U);
    EXPECT_TRUE(dib.trailer.empty());
}

TEST(PaletteBitmap, PaletteHoldsTheStandardColoursInOrder) {
    const DecodedDib dib = PaletteBitmap();
    ASSERT_EQ(dib.palette.size(), kExpectedPalette.size());
    for (std::size_t i = 0; i < kExpectedPalette.size(); ++i) {
        EXPECT_EQ(dib.palette[i], kExpectedPalette[i]) << "palette entry " << i;
    }
}

TEST(PaletteBitmap, FieldIsWhiteAroundABlackOutlineAcrossTheFullWidth) {
    const DecodedDib dib = PaletteBitmap();
    for (int row = 1; row <= kSide; ++row) {
        for (int column = 1; column <= kSide; ++column) {
            const bool outside = row < kOutlineTopRow || row > kOutlineBottomRow;
            const bool onOutline =
                !outside && (row == kOutlineTopRow || row == kOutlineBottomRow || column == 1 || column == kSide);
            const std::uint8_t pixel = Pixel(dib, row, column);
            if (outside) {
                EXPECT_EQ(pixel, kWhite) << "row " << row << " column " << column;
            } else if (onOutline) {
                EXPECT_EQ(pixel, kBlack) << "row " << row << " column " << column;
            } else {
                EXPECT_TRUE(pixel == kWhite || pixel == kRed) << "row " << row << " column " << column;
            }
        }
    }
}

TEST(PaletteBitmap, TickInsideTheOutlineFallsShortlyThenRisesFarToTheRight) {
    const DecodedDib dib = PaletteBitmap();
    struct Point {
        int row, column;
    };
    std::vector<Point> red;
    for (int row = kOutlineTopRow + 1; row < kOutlineBottomRow; ++row) {
        for (int column = 2; column < kSide; ++column) {
            if (Pixel(dib, row, column) == kRed) {
                red.push_back({row, column});
            }
        }
    }
    ASSERT_FALSE(red.empty());
    const auto byColumn = [](const Point& a, const Point& b) { return a.column < b.column; };
    const Point leftEnd = *std::min_element(red.begin(), red.end(), byColumn);
    const Point rightEnd = *std::max_element(red.begin(), red.end(), byColumn);
    const Point bottom =
        *std::max_element(red.begin(), red.end(), [](const Point& a, const Point& b) { return a.row < b.row; });
    // The low point lies between the ends, nearer the left: a short stroke
    // down, then a longer one up that ends higher than the first began.
    EXPECT_GT(bottom.column, leftEnd.column);
    EXPECT_LT(bottom.column, rightEnd.column);
    EXPECT_LT(bottom.column - leftEnd.column, rightEnd.column - bottom.column);
    EXPECT_GT(bottom.row, leftEnd.row);
    EXPECT_LT(rightEnd.row, leftEnd.row);
}

}  // namespace
}  // namespace quelt::tests
