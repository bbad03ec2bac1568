#pragma once
// A picture written as text, one character a pixel, with a legend that maps
// each character to one of the 16 standard colours.
//
//   # comment
//   colour . white
//   colour r red
//   pixels
//   ..r..
//   .r...
//
// Every line after "pixels" is one row, top row first; all rows have the
// same width.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace quelt::rescomp {

struct StandardColour {
    std::string_view name;
    std::uint8_t red, green, blue;
};

// The palette of every picture, in palette-index order.
inline constexpr std::array<StandardColour, 16> kStandardColours{{
    {"black", 0x00, 0x00, 0x00},
    {"maroon", 0x80, 0x00, 0x00},
    {"green", 0x00, 0x80, 0x00},
    {"olive", 0x80, 0x80, 0x00},
    {"navy", 0x00, 0x00, 0x80},
    {"purple", 0x80, 0x00, 0x80},
    {"teal", 0x00, 0x80, 0x80},
    {"grey", 0x80, 0x80, 0x80},
    {"silver", 0xC0, 0xC0, 0xC0},
    {"red", 0xFF, 0x00, 0x00},
    {"lime", 0x00, 0xFF, 0x00},
    {"yellow", 0xFF, 0xFF, 0x00},
    {"blue", 0x00, 0x00, 0xFF},
    {"fuchsia", 0xFF, 0x00, 0xFF},
    {"aqua", 0x00, 0xFF, 0xFF},
    {"white", 0xFF, 0xFF, 0xFF},
}};

struct PixelGrid {
    int width = 0;
    int height = 0;
    // Palette indices, top row first.
    std::vector<std::uint8_t> pixels;

    std::uint8_t At(int row, int column) const { return pixels[static_cast<std::size_t>(row * width + column)]; }
};

// Throws std::runtime_error naming the file and line of a fault.
PixelGrid ReadPixelGrid(const std::filesystem::path& path);

}  // namespace quelt::rescomp
