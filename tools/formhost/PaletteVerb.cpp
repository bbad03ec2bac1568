// palette: the pages and classes that a package's Register puts on the
// designer's palette, and, on request, their palette bitmaps as files.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "quelt/hostshared/BitmapFile.h"
#include "HostVerbs.h"
#include "HostPackages.h"
#include "vcl/packages/Palette.h"

namespace formhost {
namespace {
constexpr std::string_view kBitmapsOption = "--bitmaps";
constexpr const char* kBitmapExtension = ".bmp";

std::optional<std::filesystem::path> BitmapsFolder(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    if (args.size() == 2 && args[0] == kBitmapsOption) return std::filesystem::path(args[1]);
    throw UsageError("palette takes only --bitmaps DIR");
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw FileError("cannot write " + path.string());
}

// Writes the entry's bitmap; says why on stderr when there is none to write.
std::optional<std::filesystem::path> WriteBitmap(const vcl::PaletteEntry& entry, const std::filesystem::path& folder,
                                                 const std::string& program) {
    const vcl::ResourceTable* resources = entry.module ? entry.module->resources : nullptr;
    auto dib = resources ? vcl::FindResource(*resources, vcl::ResourceType::Bitmap, vcl::PaletteBitmapName(entry.className))
                         : std::nullopt;
    if (!dib) {
        Complain(program) << entry.className << " has no palette bitmap\n";
        return std::nullopt;
    }
    std::filesystem::path path = folder / (entry.className + kBitmapExtension);
    try {
        WriteFile(path, hostshared::BitmapFileFromDib(*dib));
    } catch (const hostshared::BitmapError& error) {
        Complain(program) << "the palette bitmap of " << entry.className << " is malformed: " << error.what() << '\n';
        return std::nullopt;
    }
    return path;
}

std::vector<std::string> PagesInOrder(const std::vector<vcl::PaletteEntry>& entries) {
    std::vector<std::string> pages;
    for (const vcl::PaletteEntry& entry : entries)
        if (std::find(pages.begin(), pages.end(), entry.page) == pages.end()) pages.push_back(entry.page);
    return pages;
}
}  // namespace

int RunPaletteCommand(const Invocation& invocation) {
    std::optional<std::filesystem::path> folder = BitmapsFolder(invocation.args);
    if (folder) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        if (error) throw FileError("cannot make the folder " + folder->string() + ": " + error.message());
    }
    const HostPackages packages(invocation.packagePaths, true);

    const std::vector<vcl::PaletteEntry>& entries = vcl::PaletteEntries();
    for (const std::string& page : PagesInOrder(entries)) {
        std::cout << page << '\n';
        for (const vcl::PaletteEntry& entry : entries) {
            if (entry.page != page) continue;
            std::cout << "  " << entry.className;
            if (folder)
                if (auto written = WriteBitmap(entry, *folder, invocation.program))
                    std::cout << " (bitmap " << written->string() << ")";
            std::cout << '\n';
        }
    }
    return kExitDone;
}

}  // namespace formhost
