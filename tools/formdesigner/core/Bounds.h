#pragma once
// A control's position and size, as its Left, Top, Width and Height
// properties hold them.

#include <cstdint>
#include <string_view>

namespace formdesigner {

inline constexpr std::string_view kBoundsProperties[] = {"Left", "Top", "Width", "Height"};

struct Bounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t Right() const { return left + width; }
    std::int32_t Bottom() const { return top + height; }
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < Right() && y >= top && y < Bottom(); }
    bool operator==(const Bounds&) const = default;
};

}  // namespace formdesigner
