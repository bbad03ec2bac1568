/*
 * Finds entries in a resource table and decodes their bytes: little-endian integers,
 * zero-terminated UTF-16 text, 4-bit DIBs and nested version nodes. The decoders fetch their bytes
 * through Slice, which throws std::out_of_range when a read would pass the end, so truncated data
 * ends in an exception. A DIB's trailer and a node's value are views into the caller's data, which
 * must outlive them.
 */
#include "ResourceReaders.h"

#include <algorithm>
#include <stdexcept>

namespace quelt::tests {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kPaletteOffset = kInfoHeaderSize;
constexpr std::size_t kRgbQuadSize = 4;
constexpr unsigned kBitsPerByte = 8;
constexpr std::size_t kAlignment = 4;
constexpr std::uint16_t kTextValue = 1;
constexpr std::size_t kNodeHeaderSize = 6;

// The size is compared with what remains after the offset, because offset + size could wrap
// around. With 10 bytes, 4 at offset 8 are refused since 2 remain, while 0 at offset 10 give an
// empty span.
ByteSpan Slice(ByteSpan data, std::size_t offset, std::size_t size) {
    if (offset > data.size() || size > data.size() - offset) {
        throw std::out_of_range("read of " + std::to_string(size) + " bytes at " + std::to_string(offset) + " beyond " +
                                std::to_string(data.size()));
    }
    return data.subspan(offset, size);
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t AlignUp(std::size_t offset) { return (offset + kAlignment - 1) / kAlignment * kAlignment; }

// Parses the node at `offset` of the whole block; alignment is counted from
// the block's start, as the format does.
VersionNode ParseNodeAt(ByteSpan block, std::size_t offset) {
    VersionNode node;
    node.length = ReadUint16(block, offset);
    node.valueLength = ReadUint16(block, offset + 2);
    node.type = ReadUint16(block, offset + 4);
    const std::size_t end = offset + node.length;
    // Called for its bounds check alone: the length a node claims must lie within the block.
    Slice(block, offset, node.length);
    std::size_t position = offset + kNodeHeaderSize;
    // Each unit is narrowed to a char, which keeps ASCII keys intact. A key without a terminator
    // runs to the end of the block, where the read throws.
    for (std::uint16_t unit; (unit = ReadUint16(block, position)) != 0; position += 2) {
        node.key.push_back(static_cast<char>(unit));
    }
    // Steps over the terminator, then pads. In a node at 0 with the key "abc", the terminator is
    // at 12, so the value starts at 16.
    position = AlignUp(position + 2);
    // A text value is counted in 16-bit units and any other in bytes, so a valueLength of 5 means
    // 10 bytes or 5.
    const std::size_t valueSize = node.type == kTextValue ? node.valueLength * 2U : node.valueLength;
    node.value = Slice(block, position, valueSize);
    position = AlignUp(position + valueSize);
    while (position < end) {
        node.children.push_back(ParseNodeAt(block, position));
        if (node.children.back().length == 0) {
            throw std::out_of_range("version node of length 0 under \"" + node.key + "\"");
        }
        position = AlignUp(position + node.children.back().length);
    }
    // Both sides are rounded because position already includes the padding: a node ending at 90 is
    // complete when position is 92.
    if (position != AlignUp(end)) {
        throw std::out_of_range("children of \"" + node.key + "\" overrun its length");
    }
    return node;
}

}  // namespace

// The match is exact, including case, and the first one wins. An empty optional means no such
// entry, which differs from an entry without bytes.
std::optional<ByteSpan> FindResource(const vcl::ResourceTable& table, std::string_view type, std::string_view name) {
    for (const auto& entry : table.entries) {
        if (entry.type == type && entry.name == name) {
            return entry.data;
        }
    }
    return std::nullopt;
}

std::uint8_t ReadUint8(ByteSpan data, std::size_t offset) { return Slice(data, offset, 1)[0]; }

// Puts the low byte first whatever the host's byte order: 0x34, 0x12 gives 0x1234.
std::uint16_t ReadUint16(ByteSpan data, std::size_t offset) {
    const auto bytes = Slice(data, offset, 2);
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << kBitsPerByte));
}

std::uint32_t ReadUint32(ByteSpan data, std::size_t offset) {
    return ReadUint16(data, offset) | (static_cast<std::uint32_t>(ReadUint16(data, offset + 2)) << 16U);
}

std::int32_t ReadInt32(ByteSpan data, std::size_t offset) {
    return static_cast<std::int32_t>(ReadUint32(data, offset));
}

std::string ReadUtf16z(ByteSpan data) {
    // Emptiness is tested before the last unit is read, as size - 2 would wrap around for empty
    // data.
    if (data.size() % 2 != 0 || data.empty() || ReadUint16(data, data.size() - 2) != 0) {
        throw std::out_of_range("not a zero-terminated UTF-16 text");
    }
    std::string text;
    // Stops short of the terminator: 6 bytes holding "Hi" and its zero give the units at 0 and 2.
    for (std::size_t offset = 0; offset + 2 < data.size(); offset += 2) {
        text.push_back(static_cast<char>(ReadUint16(data, offset)));
    }
    return text;
}

DecodedDib DecodeDib(ByteSpan data, bool isIcon) {
    DecodedDib dib;
    dib.headerSize = ReadUint32(data, 0);
    dib.width = ReadInt32(data, 4);
    dib.headerHeight = ReadInt32(data, 8);
    dib.planes = ReadUint16(data, 12);
    dib.bitCount = ReadUint16(data, 14);
    dib.compression = ReadUint32(data, 16);
    dib.colorsUsed = ReadUint32(data, 32);
    // Positive dimensions are needed before the conversions to size_t below, where a negative one
    // would become huge.
    if (dib.headerSize != kInfoHeaderSize || dib.bitCount != 4 || dib.width <= 0 || dib.headerHeight <= 0) {
        throw std::out_of_range("not a 4-bit bottom-up DIB with an info header");
    }
    for (std::uint32_t i = 0; i < dib.colorsUsed; ++i) {
        // A quad is stored as blue, green, red and a reserved byte, hence the reversed indices.
        const auto quad = Slice(data, kPaletteOffset + i * kRgbQuadSize, kRgbQuadSize);
        dib.palette.push_back(Rgb{quad[2], quad[1], quad[0]});
    }
    // An icon's header height counts the colour picture and its mask together, so 64 means a
    // picture 32 rows high; the mask ends up in the trailer.
    dib.pictureHeight = isIcon ? dib.headerHeight / 2 : dib.headerHeight;
    // Rows are rounded up to whole bytes, then to 4: 28 pixels of 4 bits take 14 bytes and are
    // stored in 16.
    const std::size_t rowSize = AlignUp((static_cast<std::size_t>(dib.width) * dib.bitCount + 7) / kBitsPerByte);
    const std::size_t pixelsOffset = kPaletteOffset + dib.colorsUsed * kRgbQuadSize;
    dib.pixels.resize(static_cast<std::size_t>(dib.width) * static_cast<std::size_t>(dib.pictureHeight));
    for (int row = 0; row < dib.pictureHeight; ++row) {
        // Stored bottom row first.
        const auto stored =
            Slice(data, pixelsOffset + static_cast<std::size_t>(dib.pictureHeight - 1 - row) * rowSize, rowSize);
        // The high half of a byte is the left pixel: 0x1F gives 1 at an even column and 15 at the
        // odd one after it.
        for (int column = 0; column < dib.width; ++column) {
            const std::uint8_t pair = stored[static_cast<std::size_t>(column / 2)];
            dib.pixels[static_cast<std::size_t>(row * dib.width + column)] =
                static_cast<std::uint8_t>(column % 2 == 0 ? pair >> 4U : pair & 0x0FU);
        }
    }
    const std::size_t pictureEnd = pixelsOffset + rowSize * static_cast<std::size_t>(dib.pictureHeight);
    // The minimum keeps the subtraction from wrapping when the data ends before the picture does;
    // Slice then throws because of the offset.
    dib.trailer = Slice(data, pictureEnd, data.size() - std::min(pictureEnd, data.size()));
    return dib;
}

// Looks at direct children only. The pointer refers into this node's own list, so it is valid
// while the node lives and the list is unchanged; it is null when no key matches.
const VersionNode* VersionNode::Child(std::string_view childKey) const {
    for (const auto& child : children) {
        if (child.key == childKey) {
            return &child;
        }
    }
    return nullptr;
}

VersionNode ParseVersionNode(ByteSpan data) { return ParseNodeAt(data, 0); }

}  // namespace quelt::tests
