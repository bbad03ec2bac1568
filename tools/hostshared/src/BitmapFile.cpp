/*
 * Turns an in-memory DIB into the bytes of a bitmap file by writing a 14-byte header and copying
 * the DIB unchanged behind it. The real work is finding where the pixels begin, which depends on
 * the info header's size, bit count, compression and colour count. Those fields go through one
 * bounds-checked reader, so a truncated header ends in BitmapError before output is built.
 */
#include "quelt/hostshared/BitmapFile.h"

#include <limits>

namespace hostshared {
namespace {
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // BITMAPCOREHEADER
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::size_t kCoreBitCountOffset = 10;
constexpr std::size_t kInfoBitCountOffset = 14;
constexpr std::size_t kCompressionOffset = 16;
constexpr std::size_t kColorsUsedOffset = 32;
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS: three colour masks follow a plain info header
constexpr std::size_t kBitFieldMasksSize = 12;
constexpr std::size_t kCoreColorSize = 3;  // RGBTRIPLE
constexpr std::size_t kInfoColorSize = 4;  // RGBQUAD
constexpr std::uint16_t kMaxIndexedBits = 8;
constexpr std::uint8_t kSignature[] = {'B', 'M'};
constexpr unsigned kByteBits = 8;

// Works from the last byte down, so 28 00 00 00 reads as 40 whatever the machine's byte order. The
// result holds at most 4 bytes.
std::uint32_t ReadLe(std::span<const std::uint8_t> data, std::size_t offset, std::size_t size) {
    if (offset + size > data.size()) throw BitmapError("the bitmap is shorter than its header");
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << kByteBits) | data[offset + i];
    return value;
}

void AppendLe(std::vector<std::uint8_t>& out, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (kByteBits * i)));
}

// The bytes between the info header and the pixels.
std::size_t ColorTableSize(std::span<const std::uint8_t> dib, std::uint32_t headerSize) {
    // The core header has no colour count, so its table is always full: 4 bits give 16 * 3 = 48
    // bytes.
    if (headerSize == kCoreHeaderSize) {
        auto bitCount = ReadLe(dib, kCoreBitCountOffset, 2);
        return bitCount <= kMaxIndexedBits ? (std::size_t{1} << bitCount) * kCoreColorSize : 0;
    }
    if (headerSize < kInfoHeaderSize) throw BitmapError("unknown bitmap header size " + std::to_string(headerSize));
    auto bitCount = ReadLe(dib, kInfoBitCountOffset, 2);
    auto compression = ReadLe(dib, kCompressionOffset, 4);
    std::size_t colors = ReadLe(dib, kColorsUsedOffset, 4);
    // A zero count means the full palette up to 8 bits, and no table above that.
    if (colors == 0 && bitCount <= kMaxIndexedBits) colors = std::size_t{1} << bitCount;
    // Larger headers hold the masks inside themselves, so only the 40-byte one adds 12 bytes.
    std::size_t masks = compression == kBitFields && headerSize == kInfoHeaderSize ? kBitFieldMasksSize : 0;
    return masks + colors * kInfoColorSize;
}
}  // namespace

std::vector<std::uint8_t> BitmapFileFromDib(std::span<const std::uint8_t> dib) {
    const std::uint32_t headerSize = ReadLe(dib, 0, 4);
    const std::size_t pixelsOffset = kFileHeaderSize + headerSize + ColorTableSize(dib, headerSize);
    const std::size_t fileSize = kFileHeaderSize + dib.size();
    // With a 40-byte header, 8 bits and a zero count, the pixels start at 14 + 40 + 1024 = 1078.
    if (pixelsOffset > fileSize) throw BitmapError("the bitmap is shorter than its colour table");
    // The header's size field has 32 bits. The offset is no larger than the file size by now, so
    // this check covers both casts below.
    if (fileSize > std::numeric_limits<std::uint32_t>::max()) throw BitmapError("the bitmap is too large");

    std::vector<std::uint8_t> file(std::begin(kSignature), std::end(kSignature));
    AppendLe(file, static_cast<std::uint32_t>(fileSize), 4);
    AppendLe(file, 0, 4);  // two reserved words
    AppendLe(file, static_cast<std::uint32_t>(pixelsOffset), 4);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

}  // namespace hostshared
