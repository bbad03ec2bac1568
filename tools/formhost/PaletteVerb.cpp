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
constexpr std::string_view kBitmapsOption = "bitmaps";
constexpr const char* kBitmapExtension = ".bmp";

// The folder the bitmaps go to, which must be there: a mistyped name makes
// no folders where nobody looks for them.
std::optional<std::filesystem::path> BitmapsFolder(const hostshared::ParsedCommandLine& words) {
    if (!words.operands.empty()) throw UsageError("palette takes only --bitmaps DIR");
    const std::optional<std::string> given = words.Value(kBitmapsOption);
    if (!given) return std::nullopt;
    const std::filesystem::path folder(*given);
    std::error_code error;
    const bool isFolder = std::filesystem::is_directory(folder, error);
    if (error) throw FileError("cannot write the bitmaps to " + folder.string() + ": " + error.message());
    if (!isFolder) throw FileError("cannot write the bitmaps to " + folder.string() + ": not a folder");
    return folder;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // A failed open isn't tested here: it leaves the stream in a failed state, the write then does
    // nothing, and the test at the end reports it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test because buffered bytes may reach the disk only now; testing earlier
    // would miss a write that fails on the flush.
    out.close();
    if (!out) throw FileError("cannot write " + path.string());
}

// Writes the entry's bitmap; says why on stderr when there is none to write.
std::optional<std::filesystem::path> WriteBitmap(const vcl::PaletteEntry& entry, const std::filesystem::path& folder,
                                                 const std::string& program) {
    // An entry without a module, or a module without resources, ends in the same message as a
    // bitmap that isn't found.
    const vcl::ResourceTable* resources = entry.module ? entry.module->resources : nullptr;
    auto dib = resources ? vcl::FindResource(*resources, vcl::ResourceType::Bitmap, vcl::PaletteBitmapName(entry.className))
                         : std::nullopt;
    if (!dib) {
        Complain(program) << entry.className << " has no palette bitmap\n";
        return std::nullopt;
    }
    std::filesystem::path path = folder / (entry.className + kBitmapExtension);
    // Only a malformed bitmap is caught, which costs this entry its file while the listing goes
    // on. A FileError from WriteFile passes through and ends the command.
    try {
        WriteFile(path, hostshared::BitmapFileFromDib(*dib));
    } catch (const hostshared::BitmapError& error) {
        Complain(program) << "the palette bitmap of " << entry.className << " is malformed: " << error.what() << '\n';
        return std::nullopt;
    }
    return path;
}

// Gives each page once, in the order the entries first name it: entries on pages A, B, A give A,
// B.
std::vector<std::string> PagesInOrder(const std::vector<vcl::PaletteEntry>& entries) {
    std::vector<std::string> pages;
    for (const vcl::PaletteEntry& entry : entries)
        if (std::find(pages.begin(), pages.end(), entry.page) == pages.end()) pages.push_back(entry.page);
    return pages;
}
}  // namespace

int RunPaletteCommand(const Invocation& invocation) {
    const std::optional<std::filesystem::path> folder = BitmapsFolder(invocation.words);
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
