#pragma once
// Device-independent bitmaps as the host's BITMAP, ICON and GROUP_ICON
// resources hold them: 4 bits a pixel, the 16 standard colours as palette,
// no file header.

#include "ByteWriter.h"
#include "PixelGrid.h"

namespace quelt::rescomp {

// A BITMAP resource: header, palette, bottom-up rows padded to 32 bits.
Bytes EncodeBitmap(const PixelGrid& grid);

// An ICON resource image: as a bitmap, but the header counts the height of
// the colour picture and its transparency mask together, and the mask (all
// opaque) follows the picture.
Bytes EncodeIconImage(const PixelGrid& grid);

// A GROUP_ICON directory with one entry for the image with the given id.
Bytes EncodeIconGroup(const PixelGrid& grid, std::uint32_t imageSize, std::uint16_t imageId);

}  // namespace quelt::rescomp
