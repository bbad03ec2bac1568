/*
 * Fetches a class's bitmap resource as a QImage and recolours it for dark buttons. PaletteImage
 * has the resource turned into the bytes of a BMP file, which Qt's loader can read, and returns
 * nothing when a step on the way fails. ForPalette then works on such an image pixel by pixel.
 */
#include "PaletteIcon.h"

#include "quelt/hostshared/BitmapFile.h"
#include "vcl/packages/Module.h"

namespace formdesigner {

std::optional<QImage> PaletteImage(const vcl::PaletteEntry& entry) {
    const vcl::ResourceTable* resources = entry.module ? entry.module->resources : nullptr;
    if (!resources) return std::nullopt;
    auto dib = vcl::FindResource(*resources, vcl::ResourceType::Bitmap, vcl::PaletteBitmapName(entry.className));
    if (!dib) return std::nullopt;
    std::vector<std::uint8_t> file;
    try {
        file = hostshared::BitmapFileFromDib(*dib);
    } catch (const hostshared::BitmapError&) {
        return std::nullopt;
    }
    QImage image;
    if (!image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP")) return std::nullopt;
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage ForPalette(const QImage& bitmap, const QPalette& palette) {
    // On light buttons the bitmap reads as it is drawn.
    constexpr int kHalfLightness = 128;
    if (palette.color(QPalette::Button).lightness() >= kHalfLightness) return bitmap;
    // The transparent background needs an alpha channel, which the RGB32 image from PaletteImage
    // lacks.
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return image;
    // Taken before the loop, which overwrites this very pixel.
    const QRgb background = image.pixel(0, image.height() - 1);
    const QRgb lines = palette.color(QPalette::ButtonText).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The background is tested first, so black pixels on a black background become
            // transparent, not text coloured.
            const QRgb pixel = image.pixel(x, y);
            if (pixel == background)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
            else if (qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0)
                image.setPixel(x, y, lines);
        }
    return image;
}

}  // namespace formdesigner
