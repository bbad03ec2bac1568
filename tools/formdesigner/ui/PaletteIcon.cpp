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

}  // namespace formdesigner
