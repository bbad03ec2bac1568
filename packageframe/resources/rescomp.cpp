// The resource compiler of the package build: reads a resource script and
// the picture grids it names, and writes a C++ source that holds the
// resources as byte arrays and serves them as a vcl::ResourceTable through
// quelt::package::PackageResources(), or the function the script names.
//
//   rescomp SCRIPT OUTPUT.cpp [IMAGE_DIR]
//
// With IMAGE_DIR it also writes each bitmap as NAME.bmp and the icon as
// NAME.ico there, as image files that ordinary image tools open.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Dib.h"
#include "ResourceScript.h"
#include "VersionBlock.h"
#include "vcl/packages/PackageInfo.h"
#include "vcl/packages/Resources.h"

namespace quelt::rescomp {
namespace {

// The ICON image is found through its group, by this numeric name.
constexpr std::uint16_t kIconImageId = 1;
// Windows looks up version information under the number 1.
constexpr const char* kVersionName = "1";
constexpr const char* kResourceTypeNamespace = "vcl::ResourceType::";
constexpr std::size_t kBytesPerSourceLine = 16;

struct Resource {
    const char* typeConstant;  // the name of a vcl::ResourceType constant
    std::string name;
    Bytes data;
};

// Low byte first: 118 in 4 bytes is 76 00 00 00 in hex. Higher bytes beyond the count are dropped,
// and the count must not exceed 4, as a 32-bit value cannot be shifted by 32.
void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    constexpr unsigned kByteBits = 8;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (kByteBits * i)));
}

// A bitmap file: the 14-byte file header, then the bitmap resource as it is.
Bytes BitmapFile(const Bytes& dib) {
    constexpr std::uint32_t kFileHeaderSize = 14;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kPaletteSize = 16 * 4;
    Bytes file{'B', 'M'};
    PutLittleEndian(file, static_cast<std::uint32_t>(kFileHeaderSize + dib.size()), 4);
    PutLittleEndian(file, 0, 4);  // reserved
    // Offset of the pixel rows from the start of the file: 14 + 40 + 64 = 118. It holds as long as
    // EncodeBitmap writes a 40-byte header and 16 palette entries of 4 bytes.
    PutLittleEndian(file, kFileHeaderSize + kInfoHeaderSize + kPaletteSize, 4);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// An icon file with one image: the directory, its one entry, then the image.
Bytes IconFile(const PixelGrid& grid, const Bytes& image) {
    constexpr std::uint32_t kDirectorySize = 6;
    constexpr std::uint32_t kEntrySize = 16;
    constexpr std::uint32_t kIconType = 1;
    constexpr std::uint32_t kColours = 16;
    constexpr std::uint32_t kBitsPerPixel = 4;
    Bytes file;
    PutLittleEndian(file, 0, 2);  // reserved
    PutLittleEndian(file, kIconType, 2);
    PutLittleEndian(file, 1, 2);  // one image
    // Width and height have one byte here; a side of 256 is stored as 0, which the icon format
    // reads as 256.
    file.push_back(static_cast<std::uint8_t>(grid.width));
    file.push_back(static_cast<std::uint8_t>(grid.height));
    file.push_back(static_cast<std::uint8_t>(kColours));
    file.push_back(0);            // reserved
    PutLittleEndian(file, 1, 2);  // planes
    PutLittleEndian(file, kBitsPerPixel, 2);
    PutLittleEndian(file, static_cast<std::uint32_t>(image.size()), 4);
    PutLittleEndian(file, kDirectorySize + kEntrySize, 4);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Binary mode keeps a 0x0A byte from becoming two on Windows. A failed open leaves the stream in a
// failed state, so the one check after flush covers opening, writing and flushing.
void WriteFile(const std::filesystem::path& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out.flush()) throw std::runtime_error(path.string() + ": cannot write");
}

// Reads the grids afresh instead of sharing those of CompileResources. Existing files of the same
// name are replaced; images of pictures since dropped from the script stay in the folder.
void WriteImages(const ResourceScript& script, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const NamedPicture& bitmap : script.bitmaps)
        WriteFile(folder / (bitmap.name + ".bmp"), BitmapFile(EncodeBitmap(ReadPixelGrid(bitmap.grid))));
    if (script.icon) {
        const PixelGrid grid = ReadPixelGrid(script.icon->grid);
        WriteFile(folder / (script.icon->name + ".ico"), IconFile(grid, EncodeIconImage(grid)));
    }
}

// The order of the resources here is their order in the generated table. Grids are read and the
// version is parsed here, so a fault in them throws before WriteOutput touches a file.
std::vector<Resource> CompileResources(const ResourceScript& script) {
    std::vector<Resource> resources;
    if (!script.servedBy) {
        resources.push_back({"RCData", "PACKAGEINFO", vcl::EncodePackageInfo(script.info)});
        vcl::PackageOptions options;
        options.block = vcl::OptionBlockForFlags(script.info.flags);
        // The options record is written with or without a description, hence the empty text; the
        // DESCRIPTION resource below exists only when the script gives one.
        options.description = script.description.value_or("");
        resources.push_back({"RCData", "PACKAGEOPTIONS", vcl::EncodePackageOptions(options)});
    }

    if (script.description) {
        Bytes text;
        AppendUtf16z(text, *script.description);
        resources.push_back({"RCData", "DESCRIPTION", std::move(text)});
    }
    for (const NamedPicture& bitmap : script.bitmaps) {
        resources.push_back({"Bitmap", bitmap.name, EncodeBitmap(ReadPixelGrid(bitmap.grid))});
    }
    if (script.icon) {
        const PixelGrid grid = ReadPixelGrid(script.icon->grid);
        // The image comes first because the group records its size, which has to be read before
        // the image is moved away. Both use the same id, or the group would point at no image.
        Bytes image = EncodeIconImage(grid);
        Bytes group = EncodeIconGroup(grid, static_cast<std::uint32_t>(image.size()), kIconImageId);
        resources.push_back({"Icon", std::to_string(kIconImageId), std::move(image)});
        resources.push_back({"GroupIcon", script.icon->name, std::move(group)});
    }
    if (script.version) {
        resources.push_back({"Version", kVersionName, EncodeVersionBlock(FourPartVersion::Parse(*script.version))});
    }
    return resources;
}

// Splits a byte into two hex digits: 0x4C gives 4 and 12, written '4' and 'C'. The data must not
// be empty, since C++ has no arrays of size 0; the comma after the last byte is allowed.
void WriteByteArray(std::ostream& out, const std::string& name, const Bytes& data) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    constexpr unsigned kNibbleBits = 4;
    constexpr unsigned kNibbleMask = 0x0F;
    out << "constexpr std::uint8_t " << name << "[] = {";
    for (std::size_t i = 0; i < data.size(); ++i) {
        out << (i % kBytesPerSourceLine == 0 ? "\n    " : " ") << "0x" << kHexDigits[data[i] >> kNibbleBits]
            << kHexDigits[data[i] & kNibbleMask] << ",";
    }
    out << "\n};\n\n";
}

void WriteSource(std::ostream& out, const std::filesystem::path& scriptPath, const ServedBy& served,
                 const std::vector<Resource>& resources) {
    // "vcl::StandardPaletteResources" splits at 3 into "vcl" and, past the two colons, the
    // function. With quelt::package::PackageResources the first part keeps its own "::" and opens
    // as a nested namespace.
    const std::size_t split = served.function.rfind("::");
    const std::string space = served.function.substr(0, split);
    const std::string function = served.function.substr(split + 2);
    out << "// Generated by rescomp from " << scriptPath.filename().string() << "; edit that file instead.\n\n"
        << "#include \"" << served.header << "\"\n\n"
        << "#include <cstdint>\n\n"
        << "namespace " << space << " {\n"
        << "namespace {\n\n";
    // Arrays are numbered rather than named after their resources: the icon image and the version
    // are both "1". The loop below counts the same way, which ties an entry to its data.
    for (std::size_t i = 0; i < resources.size(); ++i) {
        WriteByteArray(out, "kResource" + std::to_string(i), resources[i].data);
    }
    out << "constexpr vcl::ResourceEntry kEntries[] = {\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        out << "    {" << kResourceTypeNamespace << resources[i].typeConstant << ", \"" << resources[i].name
            << "\", kResource" << i << "},\n";
    }
    // The table has static storage, so the reference the function returns stays valid for the
    // whole run.
    out << "};\n\n"
        << "constexpr vcl::ResourceTable kTable{kEntries};\n\n"
        << "}  // namespace\n\n"
        << "const vcl::ResourceTable& " << function << "() { return kTable; }\n\n"
        << "}  // namespace " << space << "\n";
}

// Writes beside the output and renames, so that an interrupted run never
// leaves a half-written source that the build would take as up to date.
void WriteOutput(const std::filesystem::path& outputPath, const std::filesystem::path& scriptPath,
                 const ServedBy& served, const std::vector<Resource>& resources) {
    std::filesystem::path partial = outputPath;
    // Appended to the full name, so the file lies in the output's folder and the rename stays
    // within one file system.
    partial += ".partial";
    {
        // The inner scope closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        WriteSource(out, scriptPath, served, resources);
        if (!out.flush()) {
            throw std::runtime_error(partial.string() + ": cannot write");
        }
    }
    std::filesystem::rename(partial, outputPath);
}

}  // namespace
}  // namespace quelt::rescomp

// Returns 0 on success, 1 for a fault reported by exception and 2 for a wrong argument count. argc
// includes the program's name, so 3 means two arguments.
int main(int argc, char** argv) {
    constexpr int kSourceArguments = 3;
    constexpr int kImageArguments = 4;
    if (argc != kSourceArguments && argc != kImageArguments) {
        std::cerr << "usage: rescomp SCRIPT OUTPUT.cpp [IMAGE_DIR]\n";
        return 2;
    }
    try {
        const std::filesystem::path scriptPath = argv[1];
        const auto script = quelt::rescomp::ReadResourceScript(scriptPath);
        const quelt::rescomp::ServedBy packages{"resources/PackageResources.h", "quelt::package::PackageResources"};
        quelt::rescomp::WriteOutput(argv[2], scriptPath, script.servedBy.value_or(packages),
                                    quelt::rescomp::CompileResources(script));
        // Images follow the source, so a fault here returns 1 with the new source already in
        // place.
        if (argc == kImageArguments) quelt::rescomp::WriteImages(script, argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "rescomp: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
