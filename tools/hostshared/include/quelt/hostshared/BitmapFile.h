#pragma once
// Bitmap files from the DIBs that BITMAP resources hold.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace hostshared {

// A DIB too short for what its header declares.
class BitmapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The DIB with a BITMAPFILEHEADER in front: "BM", the file size, and the
// offset of the pixels past the info header, any colour masks and the
// colour table.
std::vector<std::uint8_t> BitmapFileFromDib(std::span<const std::uint8_t> dib);

}  // namespace hostshared
