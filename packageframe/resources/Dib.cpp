/*
 * Turns a grid of palette indices into the bytes of a bitmap resource, an icon image or a
 * one-image icon directory. Bitmap and icon image share one sequence of header, palette and pixel
 * rows appended to a growing buffer; the icon adds a mask after them. The header's sizes are
 * computed before the rows exist, from the same row rule that later pads them, so the two must
 * change together. The directory holds no pixels: its caller passes in the image's byte size and
 * id.
 */
#include "Dib.h"

#include <stdexcept>

namespace quelt::rescomp {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint16_t kBitsPerPixel = 4;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::uint32_t kPaletteSize = static_cast<std::uint32_t>(kStandardColours.size());
constexpr std::uint32_t kRowAlignment = 4;
constexpr unsigned kBitsPerByte = 8;
constexpr unsigned kHighNibbleShift = 4;
// The icon header's height covers the picture and the mask stacked.
constexpr std::int32_t kIconHeightFactor = 2;
constexpr int kLargestDirectorySide = 255;

// Rounds up twice, from bits to bytes and then to a multiple of four: 10 pixels at 4 bits are 40
// bits, 5 bytes, 8 stored; at 1 bit they take 2 bytes, 4 stored.
std::uint32_t RowSize(int width, unsigned bitsPerPixel) {
    const std::uint32_t bits = static_cast<std::uint32_t>(width) * bitsPerPixel;
    const std::uint32_t bytes = (bits + kBitsPerByte - 1) / kBitsPerByte;
    return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

std::uint32_t PictureSize(const PixelGrid& grid) {
    return RowSize(grid.width, kBitsPerPixel) * static_cast<std::uint32_t>(grid.height);
}

std::uint32_t MaskSize(const PixelGrid& grid) {
    return RowSize(grid.width, 1) * static_cast<std::uint32_t>(grid.height);
}

void AppendInfoHeader(Bytes& out, const PixelGrid& grid, std::int32_t headerHeight, std::uint32_t imageSize) {
    AppendUint32(out, kInfoHeaderSize);
    AppendInt32(out, grid.width);
    AppendInt32(out, headerHeight);  // positive: rows stored bottom-up
    AppendUint16(out, kPlanes);
    AppendUint16(out, kBitsPerPixel);
    AppendUint32(out, kUncompressed);
    AppendUint32(out, imageSize);
    AppendInt32(out, 0);  // horizontal resolution: none given
    AppendInt32(out, 0);  // vertical resolution: none given
    AppendUint32(out, kPaletteSize);
    AppendUint32(out, 0);  // every colour is important
}

void AppendPalette(Bytes& out) {
    for (const auto& colour : kStandardColours) {
        // RGBQUAD stores blue first.
        AppendUint8(out, colour.blue);
        AppendUint8(out, colour.green);
        AppendUint8(out, colour.red);
        AppendUint8(out, 0);
    }
}

// Two pixels share a byte, the left one in the high nibble: indices 3 and 12 give 0x3C. An odd
// width leaves the last low nibble 0. Indices must stay within 0..15, since a larger right one
// would alter the left pixel's bits.
void AppendPicture(Bytes& out, const PixelGrid& grid) {
    const std::uint32_t rowSize = RowSize(grid.width, kBitsPerPixel);
    for (int row = grid.height - 1; row >= 0; --row) {
        const std::size_t rowStart = out.size();
        for (int column = 0; column < grid.width; column += 2) {
            const std::uint8_t left = grid.At(row, column);
            const std::uint8_t right = column + 1 < grid.width ? grid.At(row, column + 1) : 0;
            AppendUint8(out, static_cast<std::uint8_t>((left << kHighNibbleShift) | right));
        }
        out.resize(rowStart + rowSize, 0);
    }
}

}  // namespace

Bytes EncodeBitmap(const PixelGrid& grid) {
    Bytes out;
    AppendInfoHeader(out, grid, grid.height, PictureSize(grid));
    AppendPalette(out);
    AppendPicture(out, grid);
    return out;
}

Bytes EncodeIconImage(const PixelGrid& grid) {
    Bytes out;
    // A 16 by 16 icon gets height 32 here and an image size of 128 + 64 = 192 bytes.
    AppendInfoHeader(out, grid, grid.height * kIconHeightFactor, PictureSize(grid) + MaskSize(grid));
    AppendPalette(out);
    AppendPicture(out, grid);
    out.resize(out.size() + MaskSize(grid), 0);  // a clear mask bit is an opaque pixel
    return out;
}

Bytes EncodeIconGroup(const PixelGrid& grid, std::uint32_t imageSize, std::uint16_t imageId) {
    constexpr std::uint16_t kReserved = 0;
    constexpr std::uint16_t kTypeIcon = 1;
    constexpr std::uint16_t kImageCount = 1;
    // Each side is stored in one byte, so a larger one would lose its high bits in the casts
    // below.
    if (grid.width > kLargestDirectorySide || grid.height > kLargestDirectorySide) {
        throw std::runtime_error("icon larger than an icon directory entry can describe");
    }
    Bytes out;
    AppendUint16(out, kReserved);
    AppendUint16(out, kTypeIcon);
    AppendUint16(out, kImageCount);
    AppendUint8(out, static_cast<std::uint8_t>(grid.width));
    AppendUint8(out, static_cast<std::uint8_t>(grid.height));
    AppendUint8(out, static_cast<std::uint8_t>(kPaletteSize));
    AppendUint8(out, 0);  // reserved
    AppendUint16(out, kPlanes);
    AppendUint16(out, kBitsPerPixel);
    AppendUint32(out, imageSize);
    AppendUint16(out, imageId);
    return out;
}

}  // namespace quelt::rescomp
