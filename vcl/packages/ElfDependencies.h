#pragma once
// The shared libraries that a module file names as its dependencies, read
// from the file itself, so that a host can refuse a package built for another
// runtime package before any of its code runs.

#include <optional>
#include <string>
#include <vector>

namespace vcl {

// The names of the libraries the file depends on (its DT_NEEDED entries), or
// nothing when the file is not a 64-bit little-endian ELF shared object whose
// dynamic section can be read. Reads within the file's bounds only.
std::optional<std::vector<std::string>> NeededLibraries(const std::string& path);

}  // namespace vcl
