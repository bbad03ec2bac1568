#pragma once
// Readers for the binary resource formats, written independently of the
// generator so that the tests check its output against the formats rather
// than against itself. Every read is bounds-checked and throws
// std::out_of_range past the end.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/packages/Resources.h"

namespace quelt::tests {

using ByteSpan = std::span<const std::uint8_t>;

std::optional<ByteSpan> FindResource(const vcl::ResourceTable& table, std::string_view type, std::string_view name);

std::uint8_t ReadUint8(ByteSpan data, std::size_t offset);
std::uint16_t ReadUint16(ByteSpan data, std::size_t offset);
std::uint32_t ReadUint32(ByteSpan data, std::size_t offset);
std::int32_t ReadInt32(ByteSpan data, std::size_t offset);

// A zero-terminated UTF-16LE text of ASCII characters; the terminator must be
// the last code unit of `data`.
std::string ReadUtf16z(ByteSpan data);

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

struct DecodedDib {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t headerHeight = 0;  // as stored: an icon's counts the mask too
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<Rgb> palette;
    int pictureHeight = 0;
    // Palette indices of the colour picture, top row first.
    std::vector<std::uint8_t> pixels;
    // Bytes after the colour picture: the icon's mask.
    ByteSpan trailer;

    std::uint8_t At(int row, int column) const { return pixels[static_cast<std::size_t>(row * width + column)]; }
};

// A 4-bit bottom-up DIB; `isIcon` halves the stored height to the picture's.
DecodedDib DecodeDib(ByteSpan data, bool isIcon);

// One node of a version-information block.
struct VersionNode {
    std::uint16_t length = 0;
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::string key;
    ByteSpan value;
    std::vector<VersionNode> children;

    const VersionNode* Child(std::string_view childKey) const;
};

VersionNode ParseVersionNode(ByteSpan data);

}  // namespace quelt::tests
