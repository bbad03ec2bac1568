#pragma once
// The text that describes one build's resources, a command a line:
//
//   # comment
//   flags 0x4C000001                  package information flags
//   requires vcl40                    a required runtime package
//   contains Quelt 0x03               a contained unit and its flags
//   description Quelt Data Entry      the rest of the line; omit for none
//   bitmap NAME FILE.grid             a palette bitmap
//   icon NAME FILE.grid               the package icon
//   version 1.0.0.0                   file and product version
//   serves HEADER NAMESPACE::FUNCTION the resources are not a package's: the
//                                     source defines this function, declared
//                                     in HEADER, and holds no package
//                                     information
//
// Files are found relative to the script's own folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "vcl/packages/PackageInfo.h"

namespace quelt::rescomp {

struct NamedPicture {
    std::string name;
    std::filesystem::path grid;
};

// Whose resources they are, when not the package's.
struct ServedBy {
    std::string header;
    // Qualified by its namespace: vcl::StandardPaletteResources.
    std::string function;
};

struct ResourceScript {
    vcl::PackageInfo info;
    std::optional<std::string> description;
    std::vector<NamedPicture> bitmaps;
    std::optional<NamedPicture> icon;
    std::optional<std::string> version;
    std::optional<ServedBy> servedBy;
};

// Throws std::runtime_error naming the file and line of a fault.
ResourceScript ReadResourceScript(const std::filesystem::path& path);

}  // namespace quelt::rescomp
